#!/usr/bin/env bash
# A windowed run under Xvfb, clicked and typed into by xdotool while recording, then replayed
# headless: the replay's snapshot must be the window's own, byte for byte.
set -uo pipefail
podstorm=$1 out=$2
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit 77; }
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$out/config"
unset SDL_VIDEODRIVER

cat >"$out/play.sh" <<'PLAY'
"$@" &
pid=$!
sleep 2
# Past the splash onto the menu, then clicks and drags across the window and a few keys.
for at in "480 400" "480 330" "300 200" "700 500" "480 320" "120 600"; do
    xdotool mousemove $at click 1
    sleep 0.3
done
xdotool mousemove 200 200 mousedown 1 mousemove 400 300 mousemove 600 350 mouseup 1
xdotool key Down key Return key Escape
wait $pid
PLAY
xvfb-run -a -s "-noreset -screen 0 1280x800x24" bash "$out/play.sh" "$podstorm" --frames 420 --save "$out/save.sqlite" \
    --record "$out/window.replay" --dump "$out/window.json" >"$out/log.txt" 2>&1 || {
    cat "$out/log.txt"
    exit 1
}
grep -q '^touch began' "$out/window.replay" || { echo "FAIL: the clicks were not recorded"; exit 1; }
"$podstorm" --replay "$out/window.replay" --dump "$out/replay.json" || exit 1
cmp "$out/window.json" "$out/replay.json" || {
    diff "$out/window.json" "$out/replay.json" | head -20
    exit 1
}
echo "the windowed run's replay gives its snapshot: $(grep -c '^touch\|^key' "$out/window.replay") inputs"
