#!/usr/bin/env bash
# CPU time per second of wall time in a 960 x 640 window under one Xvfb (-noreset, 1280 x 800 x 24)
# for all runs, at 60 frames a second on both sides, against Kobo Deluxe (Debian's kobodeluxe,
# `kobodl -maxfps 60`) doing the same work: Podstorm's main menu and zone map against kobodl's
# title, a running battle against kobodl's game. The rounds interleave the programs; each sample is
# printed with the machine's load (/proc/loadavg) beside it, and with SHOTS=DIR each run leaves a
# picture of its last moment there (to check it showed what it claims). Prints table rows of the
# medians. Needs xvfb, xdotool, kobodeluxe, x11-apps and netpbm (xwd, pamcut: checking kobodl's
# game started; pictures for SHOTS), python3.
# Usage: bench/window_cpu.sh PODSTORM [ROUNDS] [SECONDS]
set -euo pipefail
podstorm=$1 rounds=${2:-3} secs=${3:-5}
work=$(mktemp -d)
fifo=$work/fifo && mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
read -r display <"$fifo"
# The runs keep their settings and data in the work folder, not the user's.
export DISPLAY=:$display SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
sample() {  # pid name round: prints the CPU % over SECS and the load beside it
  local a b t0 t1 cpu
  a=$(ticks "$1") && t0=$(date +%s.%N)
  sleep "$secs"
  b=$(ticks "$1") && t1=$(date +%s.%N)
  cpu=$(echo "($b - $a) / $(getconf CLK_TCK) / ($t1 - $t0) * 100" | bc -l | xargs printf '%.1f')
  if [ -n "${SHOTS:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$2.$3.png" || true; fi
  echo "$cpu" >>"$work/$2"
  echo "round $3 $2: $cpu % (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
}
stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }
# kobodl's game is running (or counting down to it) when its play field is dark (its menus and
# title pages are brighter) and moves (a paused game stands still): two pictures 0.3 s apart.
field() { xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left 220 -top 150 -width 560 -height 480; }
kobo_playing() {
  field >"$work/a.ppm" && sleep 0.3 && field >"$work/b.ppm"
  python3 - "$work/a.ppm" "$work/b.ppm" <<'PY'
import sys
def pixels(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)  # P6 width height maxval pixels
    return parts[4]
a, b = pixels(sys.argv[1]), pixels(sys.argv[2])
bright = sum(1 for i in range(0, len(a), 3) if a[i] + a[i + 1] + a[i + 2] > 240) / (len(a) / 3)
moved = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]) / (len(a) / 3)
sys.exit(0 if bright < 0.045 and moved > 0.02 else 1)
PY
}
kobo() {  # name round game|title
  local home=$work/kobo.$2 && mkdir -p "$home"
  HOME=$home /usr/games/kobodl -width 960 -height 640 -maxfps 60 -nosound >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  if [ "$3" = game ]; then
    # The title, the main menu and the skill level (and a fresh profile's name) lead to the game's
    # countdown; a key sooner than the screens answer is lost, so keys go until the play field is
    # dark and moving. A key during the countdown pauses the game: one more goes on.
    for ((try = 0; try < 10; try++)); do
      kobo_playing && break
      xdotool key Return && sleep 2.5
    done
    sleep 6
    kobo_playing || { xdotool key Return && sleep 1; }
    kobo_playing || echo "round $2: kobodl's game did not start" >&2
  fi
  sample "$pid" "$1" "$2"
  stop "$pid"
}
game() {  # name round screen
  local save=$work/$1.$2.sqlite
  "$podstorm" --save "$save" --start "$3" >/dev/null 2>&1 &
  local pid=$!
  sleep 4
  if [ "$3" = battle ]; then
    # A fresh save's first battle waits for a tap, then its first hint card for another.
    xdotool mousemove 640 400 click 1 && sleep 3
    xdotool mousemove 640 400 click 1 && sleep 1
    xdotool mousemove 800 300 click 1
  fi
  sample "$pid" "$1" "$2"
  stop "$pid"
}
for ((r = 1; r <= rounds; r++)); do
  kobo kobo_title "$r" title
  game menu "$r" menu
  game map "$r" map
  kobo kobo_game "$r" game
  game battle "$r" battle
done
median() { sort -n "$work/$1" | sed -n "$(((rounds + 1) / 2))p"; }
ratio() { echo "$1 / $2" | bc -l | xargs printf '%.2f'; }
row() {  # label ours anchor anchor-label goal
  local a b && a=$(median "$2") b=$(median "$3")
  echo "| window at 60 fps, $1, CPU (median of $rounds) | $a % | $b % ($4) | $(ratio "$a" "$b") x the anchor | $5 |"
}
row "main menu" menu kobo_title "kobodl title" "<= 0.5 x"
row "zone map" map kobo_title "kobodl title" "<= 0.5 x"
row "running battle" battle kobo_game "kobodl game" "<= 2 x"
