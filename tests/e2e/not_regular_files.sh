#!/usr/bin/env bash
# Paths that are not regular files, and files far too large, where the program reads outside
# input: each is refused at once, naming the file and the reason, never waited on or read without
# end. Every run is cut off after 20 s, so a read that blocks fails instead of hanging.
#   not_regular_files.sh PODSTORM FOLDER
set -uo pipefail
podstorm=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir/config/podstorm" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=$dir/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { timeout 20 "$@"; }

mkfifo pipe
mkdir folder
settings=config/podstorm/settings.json

# --- refused with exit code 1 and the reason ---
expect_refused() {  # what, reason, then the command
    local what=$1 reason=$2 out status
    shift 2
    out=$(run "$@" 2>&1)
    status=$?
    [ $status = 124 ] && { fail "$what blocked"; return; }
    [ $status = 1 ] || fail "$what exited $status, not 1: $out"
    [[ $out == *"$reason"* ]] || fail "$what does not say '$reason': $out"
}
expect_refused "store list of a FIFO save" "cannot read the save 'pipe': not a regular file" \
    "$podstorm" --save pipe store list
expect_refused "store get of a FIFO save" "not a regular file" "$podstorm" --save pipe store get crystals
expect_refused "store import of a FIFO" "cannot read 'pipe': not a regular file" \
    "$podstorm" --save save.sqlite store import pipe
expect_refused "store import of /dev/zero" "cannot read '/dev/zero': not a regular file" \
    "$podstorm" --save save.sqlite store import /dev/zero
expect_refused "--script of a folder" "cannot read 'folder': a folder, not a regular file" \
    "$podstorm" --headless --save :memory: --script folder
expect_refused "--script of /dev/zero" "cannot read '/dev/zero': not a regular file" \
    "$podstorm" --headless --save :memory: --script /dev/zero
expect_refused "--script of a FIFO" "cannot read 'pipe': not a regular file" \
    "$podstorm" --headless --save :memory: --script pipe
expect_refused "--replay of a FIFO" "cannot read 'pipe': not a regular file" "$podstorm" --replay pipe
head -c $((17 << 20)) /dev/zero | tr '\0' '#' >huge.script
expect_refused "a 17 MB script" "cannot read 'huge.script': larger than 16777216 bytes" \
    "$podstorm" --headless --save :memory: --script huge.script

# --- the game starts anyway, with one log line naming the file and the reason ---
expect_logged() {  # what, line, then extra arguments
    local what=$1 line=$2 status
    shift 2
    run "$podstorm" --headless --start menu --frames 1 --dump end.json "$@" >/dev/null 2>&1
    status=$?
    [ $status = 124 ] && { fail "$what blocked the start"; return; }
    [ $status = 0 ] || fail "$what: the game exited $status"
    [ "$(grep -c -F "$line" end.json)" = 1 ] || fail "$what is not logged once as '$line': $(grep -o '"[a-z]*: [^"]*"' end.json)"
}
mkfifo "$settings"
expect_logged "a FIFO settings file" "settings: cannot read '$dir/$settings': not a regular file; using the defaults" --save :memory:
rm "$settings" && ln -s /dev/zero "$settings"
expect_logged "settings linked to /dev/zero" "settings: cannot read '$dir/$settings': not a regular file" --save :memory:
rm "$settings" && ln -s settings.json "$settings"
expect_logged "a settings link loop" "settings: cannot read '$dir/$settings': Too many levels of symbolic links" --save :memory:
rm "$settings" && head -c 100000 /dev/zero | tr '\0' ' ' >"$settings"
expect_logged "a 100 kB settings file" "settings: cannot read '$dir/$settings': larger than 65536 bytes" --save :memory:
rm "$settings"
# A settings file the player cannot read: as root, permissions do not stop reads, so the game
# runs as nobody.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    echo '{"musicVolume": 0.5}' >"$settings" && chmod 000 "$settings" && chmod a+rwx "$dir"
    run setpriv --reuid=65534 --regid=65534 --clear-groups \
        "$podstorm" --headless --start menu --frames 1 --save :memory: --dump "$dir/unreadable.json" >/dev/null 2>&1 ||
        fail "an unreadable settings file: the game exited $?"
    grep -q -F "settings: cannot read '$dir/$settings': Permission denied; using the defaults" unreadable.json ||
        fail "an unreadable settings file is not logged: $(grep -o '"[a-z]*: [^"]*"' unreadable.json)"
    rm -f "$settings"
fi
expect_logged "a FIFO save" "store: cannot save to 'pipe' (not a regular file); progress is kept in memory only" --save pipe

[ $failures = 0 ] && echo "paths that are not regular files and oversized files: refused at once, named, with the reason"
exit $((failures > 0))
