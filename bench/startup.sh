#!/usr/bin/env bash
# Start-up under Xvfb (960 x 640 window on a 1280 x 800 x 24 screen): `podstorm --frames 1` (the
# splash's first frame presented, then quit) against bench's bare_present (SDL video, a window, a
# renderer of the kind the game chose, one present, quit). Both are started by first_frame_timer,
# which reads the steady clock (CLOCK_MONOTONIC), spawns the program and reads the program's own
# steady-clock reading from its line "first frame presented (steady clock T ms)", logged just after
# its first present; it also times spawn to exit. Each program is started RUNS times (default 7);
# the medians count. Prints two table rows: to the first drawn frame (the goal), and to exit.
# Usage: bench/startup.sh PODSTORM BARE_PRESENT [RUNS]   (first_frame_timer beside BARE_PRESENT)
set -euo pipefail
podstorm=$1 bare=$2 runs=${3:-7}
timer=$(dirname "$bare")/first_frame_timer
work=$(mktemp -d)
fifo=$work/fifo && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=:$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
median() {  # the median of the numbers on stdin
  sort -n | sed -n "$((runs / 2 + 1))p" | xargs printf '%.1f'
}
measure() {  # name command...: RUNS timed starts; sets first_<name> and exit_<name> (medians, ms)
  local name=$1 && shift
  : >"$work/$name.times"
  for ((i = 0; i < runs; i++)); do
    "$timer" "$@" 2>>"$work/log" >>"$work/$name.times"
  done
  printf -v "first_$name" '%s' "$(awk '{print $2}' "$work/$name.times" | median)"
  printf -v "exit_$name" '%s' "$(awk '{print $4}' "$work/$name.times" | median)"
}
ratio() { echo "$1 / $2" | bc -l | xargs printf '%.2f'; }
# The first run's log says which renderer the game chose; the bare program opens the same kind.
"$podstorm" --save "$work/first.sqlite" --frames 1 >"$work/game.log" 2>&1
if grep -q "drawing in software" "$work/game.log"; then
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  kind=software
else
  kind=$(grep -o 'renderer [a-z0-9_]*' "$work/game.log" | head -n 1 | cut -d' ' -f2)
fi
measure game "$podstorm" --save "$work/a.sqlite" --frames 1
measure bare "$bare"
echo "| start-up to the first drawn frame ($kind renderer) | $first_game ms | $first_bare ms (bare SDL present) | $(ratio "$first_game" "$first_bare") x the anchor | <= 2 x |"
echo "| start-up, whole process to exit ($kind renderer) | $exit_game ms | $exit_bare ms (bare SDL present) | $(ratio "$exit_game" "$exit_bare") x the anchor | |"
