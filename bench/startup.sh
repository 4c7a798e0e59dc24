#!/usr/bin/env bash
# Start-up to the first drawn frame, as whole processes under Xvfb (960 x 640 window on a
# 1280 x 800 x 24 screen): `podstorm --frames 1` (the splash's first frame presented, then quit)
# against bench's bare_present (SDL video, a window, a renderer of the kind the game chose, one
# present, quit). Each is started RUNS times (default 7); the median wall time from fork to exit
# counts. Prints one table row. Usage: bench/startup.sh PODSTORM BARE_PRESENT [RUNS]
set -euo pipefail
podstorm=$1 bare=$2 runs=${3:-7}
work=$(mktemp -d)
fifo=$work/fifo && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
export DISPLAY=:$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
median_ms() {  # command...: the median of RUNS wall times in ms
  local times=()
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >>"$work/log" 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p" | xargs -I{} echo "scale=1; {} / 1000" | bc
}
# The first run's log says which renderer the game chose; the bare program opens the same kind.
"$podstorm" --save "$work/first.sqlite" --frames 1 >"$work/game.log" 2>&1
if grep -q "drawing in software" "$work/game.log"; then
  export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
  kind=software
else
  kind=$(grep -o 'renderer [a-z0-9_]*' "$work/game.log" | head -n 1 | cut -d' ' -f2)
fi
game=$(median_ms "$podstorm" --save "$work/a.sqlite" --frames 1)
anchor=$(median_ms "$bare")
ratio=$(echo "$game / $anchor" | bc -l | xargs printf '%.2f')
echo "| start-up to the first drawn frame ($kind renderer) | $game ms | $anchor ms (bare SDL present) | $ratio x the anchor | <= 2 x |"
