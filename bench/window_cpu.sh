#!/usr/bin/env bash
# CPU time per second of wall time of a program in a window under Xvfb (960 x 640 window on a
# 1280 x 800 x 24 screen): sampled from /proc/PID/stat over SECONDS after WARMUP, optionally after a
# click in the window (to start a battle). Usage: bench/window_cpu.sh WARMUP SECONDS click|none CMD...
set -euo pipefail
warm=$1 secs=$2 click=$3
shift 3
fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
export DISPLAY=:$display
"$@" >/dev/null 2>&1 &
pid=$!
sleep "$warm"
if [ "$click" = click ]; then
  xdotool mousemove 700 300 click 1 || true
  sleep 1
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
a=$(ticks); t0=$(date +%s.%N)
sleep "$secs"
b=$(ticks); t1=$(date +%s.%N)
echo "($b - $a) / $(getconf CLK_TCK) / ($t1 - $t0) * 100" | bc -l | xargs printf '%.1f\n'
kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
