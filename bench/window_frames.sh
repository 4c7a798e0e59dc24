#!/usr/bin/env bash
# Frame pacing in a 960 x 640 window under one Xvfb (-noreset, 1280 x 800 x 24): the time between
# presents, which the game writes one a line with PODSTORM_FRAME_LOG. The zone map for MAP_SECONDS
# (nothing done: a frame interval over 25 ms is a dropped frame at 60 fps), and a battle for
# BATTLE_SECONDS steered by a click every 2 s (a save with the tutorials done, the machine gun at
# rank 10 and the rocket launcher equipped, so the pod fights; the pod made invulnerable with
# `--set vulnerable=false`, so the battle runs to the end: blind clicks alone lose it in a minute or
# two, and the rest would time the continue offer). Prints table rows: median and 99th
# percentile interval, dropped frames, stalls over 50 ms, the longest interval; the load is printed
# beside each run (stderr).
# With SHOTS=DIR each run leaves a picture of its last moment there.
# Usage: bench/window_frames.sh PODSTORM [MAP_SECONDS] [BATTLE_SECONDS]
set -euo pipefail
podstorm=$1 mapSecs=${2:-60} battleSecs=${3:-300}
source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy

shot() { if [ -n "${SHOTS:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$1.png" || true; fi; }
row() {  # label log: the intervals after the first 2 s (start-up and loading are not pacing)
  sort -n <(awk 'NR > 120' "$2") >"$work/sorted"
  local n median p99 longest dropped stalls
  n=$(wc -l <"$work/sorted")
  median=$(sed -n "$(((n + 1) / 2))p" "$work/sorted")
  p99=$(sed -n "$(((n * 99 + 99) / 100))p" "$work/sorted")
  longest=$(tail -n 1 "$work/sorted")
  dropped=$(awk '$1 > 25' "$work/sorted" | wc -l)
  stalls=$(awk '$1 > 50' "$work/sorted" | wc -l)
  echo "| window frame interval, $1 ($n frames) | median $median ms, p99 $p99 ms, longest $longest ms | | $dropped over 25 ms, $stalls over 50 ms | p99 < 17.5 ms, none over 50 ms |"
}

"$podstorm" --save "$work/map.sqlite" store set FirstGame 0 >/dev/null
PODSTORM_FRAME_LOG=$work/map.log "$podstorm" --save "$work/map.sqlite" --start map >/dev/null 2>&1 &
pid=$!
sleep "$((mapSecs + 2))"
shot map
echo "map run done (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
kill "$pid" && wait "$pid" || true
row "zone map, ${mapSecs} s" "$work/map.log"

save=$work/battle.sqlite
for kv in "FirstGame 0" "tutorial1 1" "tutorial2 1" "tutorial3 1" "mg_rank 10" "equip1 1" "equip2 3"; do
  # shellcheck disable=SC2086
  "$podstorm" --save "$save" store set $kv >/dev/null
done
PODSTORM_FRAME_LOG=$work/battle.log "$podstorm" --save "$save" --start battle --set vulnerable=false \
    >/dev/null 2>&1 &
pid=$!
sleep 4
for ((i = 0; i < battleSecs / 2; i++)); do
  xdotool mousemove $((300 + i % 7 * 100)) $((200 + i % 5 * 100)) click 1 || true
  sleep 2
done
shot battle
echo "battle run done (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
kill "$pid" && wait "$pid" || true
row "battle steered by clicks, ${battleSecs} s" "$work/battle.log"
