#!/usr/bin/env bash
# Two games on one save: the second plays from what the save holds, says in one line that the save
# is in use, and writes nothing, so the first one's progress stands and no purchase comes free;
# `store set` against the save in use refuses at once instead of waiting.
#   two_games_one_save.sh PODSTORM SCRIPTS FOLDER
set -uo pipefail
podstorm=$1 scripts=$2 dir=$3
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=$dir/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$podstorm" --save save.sqlite store set crystals 10000 >/dev/null 2>&1 || fail "setting up"
mkfifo ready.fifo held.fifo
"$podstorm" --headless --start map --save save.sqlite --script "$scripts/holds_the_save.script" \
    --dump first.json 2>first.err &
first=$!
# Once its first snapshot is read, the first game is running and blocked on the second FIFO,
# holding the save until the test reads that one.
cat ready.fifo >/dev/null

"$podstorm" --headless --start hangar --save save.sqlite --script "$scripts/buys_meanwhile.script" \
    --dump second.json >second.out 2>&1 || fail "the second game exited $?: $(tail -3 second.out)"
count=$(grep -c "store: the save 'save.sqlite' is in use by Podstorm (process $first); progress is not being saved" bought.json)
[ "$count" = 1 ] || fail "the second game did not say once that the save is in use: $(grep -o '"store: [^"]*"' bought.json)"
grep -q '"mg_rank": 2' bought.json || fail "the second game did not play from the save (no ranks bought)"

start=$(date +%s)
if err=$("$podstorm" --save save.sqlite store set crystals 5 2>&1); then
    fail "'store set' wrote a save in use"
elif [[ $err != *"it is in use by Podstorm (process $first)"* ]]; then
    fail "'store set' on a save in use does not say so: $err"
fi
(($(date +%s) - start < 10)) || fail "'store set' on a save in use waited $(($(date +%s) - start)) s"
[ "$("$podstorm" --save save.sqlite store get crystals 2>&1)" = 10000 ] || fail "'store get' does not read a save in use"

cat held.fifo >/dev/null
wait "$first" || fail "the first game exited $?: $(tail -3 first.err)"

[ "$("$podstorm" --save save.sqlite store get crystals 2>&1)" = 11010 ] ||
    fail "the first game's crystals did not stand: $("$podstorm" --save save.sqlite store list 2>&1)"
for key in mg_rank spentCrystals; do
    "$podstorm" --save save.sqlite store get $key >/dev/null 2>&1 &&
        fail "the second game's $key reached the save: $("$podstorm" --save save.sqlite store list 2>&1)"
done
"$podstorm" --save save.sqlite store set crystals 12 >/dev/null 2>&1 || fail "the save is still held after both games ended"
[ $failures = 0 ] && echo "two games on one save: the second wrote nothing and said so; the first one's progress stands"
exit $((failures > 0))
