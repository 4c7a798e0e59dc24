#!/usr/bin/env bash
# Memory of the game in a 960 x 640 window under one Xvfb (-noreset, 1280 x 800 x 24): VmRSS and
# VmHWM from /proc/PID/status 5 s into the main menu, and 5 s into a fresh save's battle (after its
# two taps, as bench/window_cpu.sh reaches it; the pod made invulnerable with --set), started
# directly (battle) or as a player reaches it, by the zone map's first planet and its loading
# picture (map_battle). Each program given is run in
# turn, ROUNDS times, so a change is measured beside what it changed. Prints one line a run.
# With SHOTS=DIR each run leaves a picture of its last moment there.
# Usage: bench/window_memory.sh ROUNDS PODSTORM...
set -euo pipefail
rounds=$1
shift
source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy

status() { awk '/^(VmRSS|VmHWM)/ {printf "%s %.1f MiB  ", $1, $2 / 1024}' "/proc/$1/status"; }
run() {  # program screen round
  local save=$work/$2.$3.$RANDOM.sqlite
  local start=$2
  if [ "$2" = map_battle ]; then start=map; fi
  # The pod cannot die (a fresh save has no ammunition): the battle is still running 5 s in.
  local sets=()
  if [ "$2" != menu ]; then sets=(--set vulnerable=false); fi
  "$1" --save "$save" --start "$start" "${sets[@]}" >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  if [ "$2" = map_battle ]; then
    # Zone 1's planet (the window is centred on the 1280 x 800 screen), then its loading picture.
    xdotool mousemove 355 525 click 1 && sleep 5
  fi
  if [ "$2" != menu ]; then
    xdotool mousemove 640 400 click 1 && sleep 3
    xdotool mousemove 640 400 click 1 && sleep 1
    xdotool mousemove 800 300 click 1
  fi
  sleep 5
  echo "round $3 $2 $1: $(status "$pid")(load $(cut -d' ' -f1 /proc/loadavg))"
  if [ -n "${SHOTS:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$2.$3.$RANDOM.png" || true; fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
}
for ((r = 1; r <= rounds; r++)); do
  for screen in menu battle map_battle; do
    for program in "$@"; do run "$program" "$screen" "$r"; done
  done
done
