#!/usr/bin/env bash
# Runs the game in a window on Xvfb for a few seconds and checks the screenshot it takes at the end.
set -euo pipefail
podstorm=$1 png_check=$2 out=$3
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
# 240 frames: past the splash and its cross-fade, onto the main menu.
xvfb-run -a -s "-noreset -screen 0 1280x800x24" \
  "$podstorm" --frames 240 --save "$out/save.sqlite" --screenshot "$out/window.png" >"$out/log.txt" 2>&1 || {
  cat "$out/log.txt"; exit 1; }
"$png_check" "$out/window.png" 960 640
