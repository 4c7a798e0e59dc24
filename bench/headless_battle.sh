#!/usr/bin/env bash
# Headless battle speed and memory: the first 60 s of a battle, and a 10-minute battle steered by a
# script (a drag every 5 s). The pod is invulnerable, so both battles last their whole time (with a
# fresh save the pod has no ammunition and would die within the first half minute). Prints table rows: simulated seconds per wall second, and peak memory.
# The memory curve: the same steered script cut after 1, 2, 5 and 10 minutes, each run's peak memory
# (a run's peak is the most it held up to that minute, so a flat curve means nothing grows).
# Each run is cut off after LIMIT seconds of wall time (default 120), so the table always comes.
# Usage: bench/headless_battle.sh PODSTORM [LIMIT]
set -euo pipefail
podstorm=$1
limit=${2:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The user's settings stay out of it.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
write_script() {  # file seconds steer
  { echo "seconds 4"; echo "tap 800 480"; echo "set vulnerable false"
    if [ "$3" = steer ]; then
      for ((i = 0; i < $2 / 5; i++)); do echo "drag 800 480 $((200 + i % 7 * 80)) $((150 + i % 5 * 60)) 30"; echo "seconds 4.5"; done
    else echo "seconds $2"; fi; } >"$1"
}
run() {  # name seconds steer
  local script=$work/$1.script
  write_script "$script" "$2" "$3"
  if ! /usr/bin/time -f "%e %M" -o "$work/$1.time" timeout "$limit" "$podstorm" --headless \
    --save "$work/$1.sqlite" --start battle --script "$script" >/dev/null; then
    echo "| headless, $1 | did not finish in $limit s (< $((($2 + 4) / limit)) x) | 1 x | | >= 300 x |"
    return
  fi
  read -r wall kb < <(tail -n 1 "$work/$1.time")
  echo "| headless, $1 | $(echo "($2 + 4) / $wall" | bc -l | xargs printf '%.0f') x real time | 1 x | | >= 300 x |"
  echo "| headless, $1, peak memory | $((kb / 1024)) MB | | | <= 120 MB |"
}
peak_after() {  # minutes: peak memory in MB of the steered battle cut after that many minutes
  write_script "$work/cut.script" $(($1 * 60)) steer
  rm -f "$work/cut.sqlite"
  /usr/bin/time -f "%M" -o "$work/cut.time" timeout "$limit" "$podstorm" --headless --save "$work/cut.sqlite" \
    --start battle --script "$work/cut.script" >/dev/null || { echo "?"; return; }
  echo "$(($(tail -n 1 "$work/cut.time") / 1024))"
}
run "first 60 s of a battle" 60 plain
run "10-minute steered battle" 600 steer
curve=""
for minutes in 1 2 5 10; do curve="$curve${curve:+ / }$(peak_after $minutes)"; done
echo "| headless, steered battle, peak memory after 1 / 2 / 5 / 10 minutes | $curve MB | | | flat after the first minute |"
