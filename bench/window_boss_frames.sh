#!/usr/bin/env bash
# Frame intervals of a window battle opened at wave WAVE (default 9: the carrier boss comes a few
# seconds in), the pod invulnerable and steered by a click every 2 s, for SECONDS, under one Xvfb
# (see window_frames.sh). Leaves one interval a line (ms, PODSTORM_FRAME_LOG) in LOG; the load is
# printed at the end (stderr).
# Usage: bench/window_boss_frames.sh PODSTORM SECONDS LOG
set -euo pipefail
podstorm=$1 secs=$2 log=$3
source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy
save=$work/battle.sqlite
for kv in "FirstGame 0" "tutorial1 1" "tutorial2 1" "tutorial3 1" "mg_rank 10" "equip1 1" "equip2 3"; do
  # shellcheck disable=SC2086
  "$podstorm" --save "$save" store set $kv >/dev/null
done
PODSTORM_FRAME_LOG=$log "$podstorm" --save "$save" --start battle --set vulnerable=false \
    --set "waveNumber=${WAVE:-9}" >/dev/null 2>&1 &
pid=$!
for ((i = 0; i < secs / 2; i++)); do
  xdotool mousemove $((300 + i % 7 * 100)) $((200 + i % 5 * 100)) click 1 || true
  sleep 2
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
kill "$pid" && wait "$pid" || true
