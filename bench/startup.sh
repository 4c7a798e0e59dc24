#!/usr/bin/env bash
# Start-up under one Xvfb for every run (-noreset: no server reset after each client), a 960 x 640
# window on a 1280 x 800 x 24 screen: `podstorm --frames 1` (the splash's first frame presented,
# then quit) with no environment variables at all, and again with SDL_AUDIODRIVER=dummy
# SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0, against bench's bare_present (SDL video,
# a window, a software renderer through those variables, one present, quit). All are started by
# first_frame_timer, which reads the steady clock (CLOCK_MONOTONIC), spawns the program and reads
# the program's own steady-clock reading from its line "first frame presented (steady clock T ms)",
# logged just after its first present; it also times spawn to exit. RUNS rounds (default 7) start
# the three in turn, the load printed beside each round (stderr); the medians count. Prints table
# rows: to the first drawn frame (the goal), and to exit.
# Usage: bench/startup.sh PODSTORM BARE_PRESENT [RUNS]   (first_frame_timer beside BARE_PRESENT)
set -euo pipefail
podstorm=$1 bare=$2 runs=${3:-7}
timer=$(dirname "$bare")/first_frame_timer
source "$(dirname "$0")/xvfb_session.sh"
median() {  # the median of the numbers on stdin
  sort -n | sed -n "$((runs / 2 + 1))p" | xargs printf '%.1f'
}
ratio() { echo "$1 / $2" | bc -l | xargs printf '%.2f'; }
# The game once with no help at all: its log says which renderer it chose; the bare program opens
# a software renderer (what the game draws with on a CPU rasteriser) through the variables.
env -u SDL_AUDIODRIVER -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION \
  "$podstorm" --save "$work/first.sqlite" --frames 1 >"$work/game.log" 2>&1
kind=$(grep -o 'renderer [a-z0-9_]*' "$work/game.log" | head -n 1 | cut -d' ' -f2)
helped=(env SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
plain=(env -u SDL_AUDIODRIVER -u SDL_RENDER_DRIVER -u SDL_FRAMEBUFFER_ACCELERATION)
# Interleaved: each round starts the three programs in turn; the load is printed beside each round.
for ((i = 0; i < runs; i++)); do
  "$timer" "${plain[@]}" "$podstorm" --save "$work/a.sqlite" --frames 1 2>>"$work/log" >>"$work/plain.times"
  "$timer" "${helped[@]}" "$podstorm" --save "$work/b.sqlite" --frames 1 2>>"$work/log" >>"$work/helped.times"
  "$timer" "${helped[@]}" "$bare" 2>>"$work/log" >>"$work/bare.times"
  echo "startup round $((i + 1)): game $(tail -n 1 "$work/plain.times" | awk '{print $2}') ms, with variables" \
    "$(tail -n 1 "$work/helped.times" | awk '{print $2}') ms, bare $(tail -n 1 "$work/bare.times" | awk '{print $2}') ms" \
    "(load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
done
for name in plain helped bare; do
  printf -v "first_$name" '%s' "$(awk '{print $2}' "$work/$name.times" | median)"
  printf -v "exit_$name" '%s' "$(awk '{print $4}' "$work/$name.times" | median)"
done
echo "| start-up to the first drawn frame, no environment variables ($kind renderer chosen) | $first_plain ms | $first_bare ms (bare SDL software present) | $(ratio "$first_plain" "$first_bare") x the anchor | <= 2 x |"
echo "| start-up to the first drawn frame, SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software | $first_helped ms | $first_bare ms (bare SDL software present) | $(ratio "$first_helped" "$first_bare") x the anchor | <= 2 x |"
echo "| start-up, whole process to exit, no environment variables | $exit_plain ms | $exit_bare ms (bare SDL software present) | $(ratio "$exit_plain" "$exit_bare") x the anchor | |"
