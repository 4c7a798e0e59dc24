#!/usr/bin/env bash
# Runs a program under a virtual X server with no window manager.
set -euo pipefail
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
exec xvfb-run -a -s "-noreset -screen 0 1280x800x24" "$@"
