#!/usr/bin/env bash
# Installs puppeteer-core for the browser test into build/web-test (never in git). It drives
# Debian's Chromium; no browser of its own is downloaded.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build/web-test
cd build/web-test
[ -f package.json ] || npm init -y >/dev/null
[ -d node_modules/puppeteer-core ] ||
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent puppeteer-core@21
