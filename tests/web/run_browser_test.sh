#!/usr/bin/env bash
# Runs the browser test when everything it needs is there; otherwise says what is missing and
# exits 77, which CTest reports as skipped. `scripts/web --test`, or `PODSTORM_WEB_TEST=1
# scripts/test`, builds and installs all of it.
#   run_browser_test.sh NODE_MODULES PAGE_DIR NATIVE_PODSTORM SCRIPT WORK_DIR
set -uo pipefail
modules=$1 page=$2 native=$3 script=$4 work=$5
chromium=${PODSTORM_CHROMIUM:-/usr/bin/chromium}
skip() {
  echo "browser test skipped: $1 (scripts/web --test builds and installs what it needs)"
  exit 77
}
[ -x "$chromium" ] || skip "no Chromium at $chromium"
command -v node >/dev/null || skip "no node"
[ -f "$page/podstorm.wasm" ] && [ -f "$page/podstorm.html" ] || skip "no browser build in $page"
[ -d "$modules/puppeteer-core" ] || skip "no puppeteer-core in $modules"
mkdir -p "$work"
exec node --no-experimental-fetch "$(dirname "$0")/browser_test.mjs" "$modules" "$page" "$native" "$script" "$work"
