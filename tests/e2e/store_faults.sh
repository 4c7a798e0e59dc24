#!/usr/bin/env bash
# The store tool and the game against saves that cannot be written or are not saves at all.
#   store_faults.sh <podstorm> <folder>
set -uo pipefail
podstorm=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A full disk, as root too: writes past 1 KiB fail (EFBIG) and the save is already larger.
on_full_disk() { bash -c "trap '' XFSZ; ulimit -f 1; exec \"\$@\"" full-disk "$@"; }

# --- an edit that was not saved says so and exits non-zero ---
"$podstorm" --save full.sqlite store set crystals 5 >/dev/null 2>&1 || fail "setting up full.sqlite"
echo '{"crystals": 9, "FirstGame": true}' >edit.json
for edit in "set crystals 7" "import edit.json"; do
    # shellcheck disable=SC2086
    if err=$(on_full_disk "$podstorm" --save full.sqlite store $edit 2>&1); then
        fail "'store $edit' on a full disk exited 0: $err"
    elif [[ $err != *"nothing was saved"* ]]; then
        fail "'store $edit' on a full disk does not say nothing was saved: $err"
    fi
    got=$("$podstorm" --save full.sqlite store get crystals 2>&1)
    [[ $got == 5 ]] || fail "after 'store $edit' on a full disk crystals reads '$got', not 5"
done

# A folder in which no journal can be made (only where permissions hold: not as root).
mkdir locked && "$podstorm" --save locked/save.sqlite store set crystals 5 >/dev/null 2>&1
chmod a-w locked
if [[ $(id -u) != 0 ]]; then
    if on_err=$("$podstorm" --save locked/save.sqlite store set crystals 7 2>&1); then
        fail "'store set' in a read-only folder exited 0: $on_err"
    fi
fi
chmod u+w locked

# --- the game keeps playing on a full disk and says once that progress is not being saved ---
"$podstorm" --save game.sqlite store set crystals 5 >/dev/null 2>&1
# The snapshot goes through a pipe, which the file size limit does not stop.
on_full_disk "$podstorm" --headless --start map --frames 120 --save game.sqlite --dump /dev/stdout 2>&1 | cat >game.log
[[ ${PIPESTATUS[0]} == 0 ]] || fail "the game on a full disk failed: $(tail -3 game.log)"
count=$(grep -c "progress is not being saved" game.log)
[[ $count == 1 ]] || fail "the game on a full disk said $count times that progress is not being saved"

# --- another program's database is never written into ---
if command -v sqlite3 >/dev/null; then
    for verb in list "get crystals" export; do
        rm -f foreign.sqlite*
        sqlite3 foreign.sqlite "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes(text) VALUES('mine');"
        before=$(cksum <foreign.sqlite)
        # shellcheck disable=SC2086
        "$podstorm" --save foreign.sqlite store $verb >/dev/null 2>&1 && fail "'store $verb' read a foreign database as a save"
        [[ $(cksum <foreign.sqlite) == "$before" ]] || fail "'store $verb' changed a foreign database"
        [[ ! -e foreign.sqlite.corrupt-1 ]] || fail "'store $verb' moved a foreign database aside"
    done
    "$podstorm" --headless --start map --frames 10 --save foreign.sqlite --dump foreign.log >/dev/null 2>&1 ||
        fail "the game on a foreign database exited $?"
    [[ $(cksum <foreign.sqlite.corrupt-1 2>/dev/null) == "$before" ]] ||
        fail "the foreign database was not moved aside untouched: $(ls foreign.sqlite*)"
    grep -q "moved it to 'foreign.sqlite.corrupt-1'" foreign.log || fail "the move is not logged"
    [[ $(sqlite3 foreign.sqlite "SELECT name FROM sqlite_master WHERE type = 'table'") == kv ]] ||
        fail "the new save is not a save of its own"

    # --- a save holding what this version does not know is played from what it can read ---
    rm -f known.sqlite*
    "$podstorm" --save known.sqlite store set crystals 250 >/dev/null 2>&1
    "$podstorm" --save known.sqlite store set mg_rank 3 >/dev/null 2>&1
    sqlite3 known.sqlite "CREATE TABLE notes(text TEXT); ALTER TABLE kv ADD COLUMN note TEXT;
                          CREATE INDEX by_value ON kv(value); INSERT INTO kv VALUES('pilot', 0, 'ace', NULL);
                          INSERT INTO kv VALUES('big', 0, 4294967296, NULL);"
    "$podstorm" --headless --start map --frames 10 --save known.sqlite --dump known.json >/dev/null 2>&1 ||
        fail "the game on a save with unknown parts exited $?"
    [[ ! -e known.sqlite.corrupt-1 ]] || fail "a save with an extra table, column and index was moved aside"
    [[ $("$podstorm" --save known.sqlite store get crystals 2>/dev/null) == 250 ]] ||
        fail "a save with unknown parts lost its crystals"
    grep -q '"mg_rank": 3' known.json || fail "the game did not play from the save's mg_rank"
    grep -q "holds 2 entries it cannot read" known.json ||
        fail "the values that cannot be read are not named in the log"
    [[ $(sqlite3 known.sqlite "SELECT value FROM kv WHERE key = 'big'") == 4294967296 ]] ||
        fail "a value the game cannot read was not left in the file"

    # --- a newer version's save: played from, never written, and the log says so ---
    sqlite3 known.sqlite "PRAGMA user_version = 2"
    before=$(cksum <known.sqlite)
    "$podstorm" --headless --start battle --frames 10 --save known.sqlite --dump newer.json >/dev/null 2>&1 ||
        fail "the game on a newer version's save exited $?"
    [[ $(cksum <known.sqlite) == "$before" ]] || fail "a newer version's save was written"
    grep -q "this save was written by a newer version; progress is not being saved" newer.json ||
        fail "the game did not say the save is a newer version's"
    grep -q '"mg_rank": 3' newer.json || fail "the game did not play from a newer version's save"
    if err=$("$podstorm" --save known.sqlite store set crystals 9 2>&1); then
        fail "'store set' wrote a newer version's save"
    elif [[ $err != *"written by a newer version"* ]]; then
        fail "'store set' on a newer version's save does not say why: $err"
    fi
else
    echo "sqlite3 is not installed: the foreign-database cases are skipped"
fi

# --- looking at a save that does not exist creates nothing ---
for verb in list "get crystals" export; do
    # shellcheck disable=SC2086
    "$podstorm" --save absent/save.sqlite store $verb >/dev/null 2>&1
    [[ ! -e absent ]] || fail "'store $verb' created files for an absent save"
    rm -rf absent
done

exit $((failures > 0))
