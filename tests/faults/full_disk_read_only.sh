#!/usr/bin/env bash
# The game on a save it cannot write: a full disk, a read-only file, a read-only file with the
# journal of a killed commit beside it, a file another program holds locked inside a transaction.
# Each run must play on from what the save holds, say so in one clear log line, and the next start
# must find the save as it was last committed (it opens, nothing is moved aside, nothing committed
# is lost).
#   full_disk_read_only.sh PODSTORM FOLDER SAVE_HOLDER
set -uo pipefail
podstorm=$1 dir=$2 holder=$3
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A full disk, as root too: writes past 1 KiB fail (EFBIG) and the save is already larger.
on_full_disk() { bash -c "trap '' XFSZ; ulimit -f 1; exec \"\$@\"" full-disk "$@"; }
# A read-only file: as root, permissions do not stop writes, so the game runs as nobody.
as_reader() {
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else
        "$@"
    fi
}

cat >play.script <<'SCRIPT'
frames 1
set balance 20000
press UPGRADE
frames 1
store set crystals 999
frames 30
SCRIPT

check_next_start() {  # $1: the case, $2: the save
    local got
    got=$("$podstorm" --save "$2" store get crystals 2>&1) || fail "$1: the save does not open after: $got"
    [ "$got" = 5 ] || fail "$1: after the run the save holds crystals '$got', not the 5 committed before"
    [ "$("$podstorm" --save "$2" store get sound_checked 2>&1)" = true ] || fail "$1: a committed value was lost"
    ls "$2".corrupt-* >/dev/null 2>&1 && fail "$1: the save was moved aside as corrupt"
    # The next start (writable again) plays on the same save and keeps it.
    "$podstorm" --headless --start map --frames 10 --save "$2" >/dev/null 2>&1 || fail "$1: the next start failed"
    got=$("$podstorm" --save "$2" store get crystals 2>&1)
    [ "$got" = 5 ] || fail "$1: after the next start crystals read '$got'"
}

for case in full_disk read_only read_only_journal locked; do
    mkdir -p "$case"
    save=$case/save.sqlite
    "$podstorm" --save "$save" store set crystals 5 >/dev/null 2>&1 || fail "$case: setting up"
    "$podstorm" --save "$save" store set sound_checked true >/dev/null 2>&1 || fail "$case: setting up"
    if [ "$case" = full_disk ]; then
        expected="progress is not being saved"
        # The snapshot goes through a pipe, which the size limit does not stop.
        on_full_disk "$podstorm" --headless --start hangar --script play.script --save "$save" --dump /dev/stdout \
            2>&1 | cat >"$case/run.log"
        status=${PIPESTATUS[0]}
    elif [ "$case" = locked ]; then
        expected="(database is locked); progress is kept in memory only and is not being saved"
        coproc HOLDER { "$holder" hold "$save"; }
        read -r held <&"${HOLDER[0]}"
        [ "$held" = held ] || fail "$case: the holder did not take the lock"
        "$podstorm" --headless --start hangar --script play.script --save "$save" --dump "$case/end.json" \
            >"$case/run.log" 2>&1
        status=$?
        cat "$case/end.json" >>"$case/run.log"
        exec {HOLDER[1]}>&-
        wait "$HOLDER_PID"
    else
        expected="progress is kept in memory only and is not being saved"
        # A commit killed half-way leaves its journal, which a read-only save cannot roll back.
        if [ "$case" = read_only_journal ]; then
            "$holder" interrupt "$save"
            [ -e "$save-journal" ] || fail "$case: no journal was left behind"
            chmod a-w "$save-journal" "$case"
        fi
        chmod a-w "$save"
        chmod a+rx "$dir" "$case"
        mkdir -m 777 "$case/out" 2>/dev/null || { chmod u+w "$case"; mkdir -m 777 "$case/out"; chmod a-w "$case"; }
        as_reader "$podstorm" --headless --start hangar --script play.script --save "$save" \
            --dump "$case/out/end.json" >"$case/run.log" 2>&1
        status=$?
        cat "$case/out/end.json" >>"$case/run.log"
    fi
    [ $status = 0 ] || fail "$case: the game exited $status: $(tail -3 "$case/run.log")"
    count=$(grep -c -F "$expected" "$case/run.log")
    [ "$count" = 1 ] || fail "$case: the log says '$expected' $count times, not once: $(grep store: "$case/run.log")"
    # The session played from the save, not from an empty profile (the script bought a rank with
    # the balance it was given, so the save's own crystals show in the hangar's first snapshot).
    if [ "$case" != full_disk ]; then
        grep -q '"sound_checked": true' "$case/run.log" || fail "$case: the session did not play from the save"
    fi
    chmod u+w "$save" "$case"
    [ -e "$save-journal" ] && chmod u+w "$save-journal"
    check_next_start "$case" "$save"
done
[ $failures = 0 ] && echo "full disk, read-only file, read-only file with a journal, locked file: the game played on, said so once, and lost nothing committed"
exit $((failures > 0))
