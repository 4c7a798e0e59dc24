#!/usr/bin/env bash
# CPU time per second of wall time in a 960 x 640 window under one Xvfb (-noreset, 1280 x 800 x 24)
# for all runs, at 60 frames a second on both sides, against Kobo Deluxe (Debian's kobodeluxe,
# `kobodl -maxfps 60`) doing the same work: Podstorm's main menu and zone map against kobodl's
# title, a running battle against kobodl's game. The rounds interleave the programs; each sample is
# printed with the machine's load (/proc/loadavg) beside it, and with SHOTS=DIR each run leaves a
# picture of its last moment there (to check it showed what it claims). Prints table rows of the
# medians. Needs xvfb, xdotool, kobodeluxe, x11-apps and netpbm (xwd, pamcut: checking kobodl's
# game started; pictures for SHOTS), python3. With BEFORE=OTHER_PODSTORM every round also runs
# that build's menu, map and battle, interleaved with these (a change measured under the same load),
# and the rows of both are printed.
# Usage: bench/window_cpu.sh PODSTORM [ROUNDS] [SECONDS]
set -euo pipefail
podstorm=$1 rounds=${2:-3} secs=${3:-5} before=${BEFORE:-}
source "$(dirname "$0")/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy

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
# title pages are brighter) and the band where it writes "PAUSED" shows no text.
kobo_playing() {
  xwd -root -silent | xwdtopnm 2>/dev/null >"$work/screen.ppm" || return 1
  pamcut -left 220 -top 150 -width 560 -height 480 "$work/screen.ppm" >"$work/field.ppm" &&
    pamcut -left 300 -top 245 -width 170 -height 45 "$work/screen.ppm" >"$work/band.ppm" || return 1
  python3 - "$work/field.ppm" "$work/band.ppm" <<'PY'
import sys
def bright(path):
    data = open(path, "rb").read().split(maxsplit=4)[4]  # P6 width height maxval pixels
    n = len(data) // 3
    return sum(1 for i in range(0, 3 * n, 3) if data[i] + data[i + 1] + data[i + 2] > 240) / max(n, 1)
sys.exit(0 if bright(sys.argv[1]) < 0.045 and bright(sys.argv[2]) < 0.05 else 1)
PY
}
kobo() {  # name round game|title
  local home=$work/kobo.$2 && mkdir -p "$home"
  HOME=$home /usr/games/kobodl -width 960 -height 640 -maxfps 60 -nosound >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  if [ "$3" = game ]; then
    # With no window manager the keyboard goes where the focus was left: give it to kobodl.
    xdotool search --onlyvisible --name "Kobo" windowfocus --sync >/dev/null 2>&1 || true
    # The title, the main menu and the skill level lead to the game's countdown (a fourth key
    # would pause it); then the picture is checked.
    for _ in 1 2 3; do xdotool key Return && sleep 2.5; done
    sleep 6
  fi
  local name=$1
  if [ "$3" = game ] && ! kobo_playing; then
    # Counted apart: a title or a paused game is not the work being compared.
    echo "round $2: kobodl's game did not start; this sample is left out" >&2
    name=${1}_not_started
  fi
  sample "$pid" "$name" "$2"
  stop "$pid"
}
game() {  # name round screen [program]
  local save=$work/$1.$2.sqlite
  "${4:-$podstorm}" --save "$save" --start "$3" >/dev/null 2>&1 &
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
  if [ -n "$before" ]; then game menu_before "$r" menu "$before"; fi
  game menu "$r" menu
  if [ -n "$before" ]; then game map_before "$r" map "$before"; fi
  game map "$r" map
  kobo kobo_game "$r" game
  if [ -n "$before" ]; then game battle_before "$r" battle "$before"; fi
  game battle "$r" battle
done
median() { [ -s "$work/$1" ] && sort -n "$work/$1" | sed -n "$((($(wc -l <"$work/$1") + 1) / 2))p" || echo "?"; }
ratio() { [ "$2" != "?" ] && echo "$1 / $2" | bc -l | xargs printf '%.2f' || echo "?"; }
row() {  # label ours anchor anchor-label goal
  local a b && a=$(median "$2") b=$(median "$3")
  local n && n=$(wc -l <"$work/$3" 2>/dev/null || echo 0)
  echo "| window at 60 fps, $1, CPU (median of $rounds; anchor of $n) | $a % | $b % ($4) | $(ratio "$a" "$b") x the anchor | $5 |"
}
if [ -n "$before" ]; then
  row "main menu, BEFORE" menu_before kobo_title "kobodl title" "<= 0.5 x"
  row "zone map, BEFORE" map_before kobo_title "kobodl title" "<= 0.5 x"
  row "running battle, BEFORE" battle_before kobo_game "kobodl game" "<= 2 x"
fi
row "main menu" menu kobo_title "kobodl title" "<= 0.5 x"
row "zone map" map kobo_title "kobodl title" "<= 0.5 x"
row "running battle" battle kobo_game "kobodl game" "<= 2 x"
