#!/usr/bin/env bash
# Headless battle speed and memory: the first 60 s of a battle, and a 10-minute battle steered by a
# script (a drag every 5 s). Prints table rows: simulated seconds per wall second, and peak memory.
# Usage: bench/headless_battle.sh PODSTORM
set -euo pipefail
podstorm=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # name seconds steer
  local script=$work/$1.script
  { echo "seconds 4"; echo "tap 800 480"
    if [ "$3" = steer ]; then
      for ((i = 0; i < $2 / 5; i++)); do echo "drag 800 480 $((200 + i % 7 * 80)) $((150 + i % 5 * 60)) 30"; echo "seconds 4.5"; done
    else echo "seconds $2"; fi; } >"$script"
  /usr/bin/time -f "%e %M" -o "$work/$1.time" "$podstorm" --headless --save "$work/$1.sqlite" --start battle \
    --script "$script" >/dev/null
  read -r wall kb <"$work/$1.time"
  echo "| headless, $1 | $(echo "($2 + 4) / $wall" | bc -l | xargs printf '%.0f') x real time | 1 x | | >= 300 x |"
  echo "| headless, $1, peak memory | $((kb / 1024)) MB | | | <= 120 MB |"
}
run "first 60 s of a battle" 60 plain
run "10-minute steered battle" 600 steer
