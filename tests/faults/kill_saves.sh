#!/usr/bin/env bash
# Kills commit-heavy play with SIGKILL at random moments, COUNT times, and checks after each kill
# that the save opens (and was not moved aside as corrupt) and holds every value whose commit had
# returned. Kills 1, 5, 9... hit store_commit_writer (rounds of several keys in one commit,
# acknowledged once committed); kills 2, 6, 10... hit the game itself, headless in the hangar,
# buying and committing `store set` values whose snapshots (written after the commit) acknowledge
# them; kills 3, 7, 11... hit store_commit_writer committing through the store's writer thread
# (the window's way: commits do not wait; every third round is waited for, then acknowledged);
# kills 4, 8, 12... hit store_commit_writer writing each round in a frame, a commit asked for
# at every key and made once as the frame ends (acknowledged after the frame). A writer that ends
# before its kill failed: a commit did not return, or a frame made other than one commit.
#   kill_saves.sh PODSTORM WRITER FOLDER COUNT [SEED]
# Prints: kills (and how many landed inside a commit), values lost, saves that did not open.
set -uo pipefail
podstorm=$1 writer=$2 dir=$3 count=$4
RANDOM=${5:-1}
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
lost=0 unopened=0 kills=0 mid_commit=0 acked_runs=0
problem() { echo "kill $i: $*"; }

# Sleeps a random time below $1 milliseconds.
random_pause() { sleep "$(printf '0.%03d' $((RANDOM % $1)))"; }

hangar_script() {
    echo "frames 1"
    for n in $(seq 1 400); do
        echo "set balance 20000"
        echo "store set probe_$1 $n"
        echo "dump /dev/stdout"
        echo "press UPGRADE"
        echo "frames 1"
        [ $((n % 7)) = 0 ] && echo "press resetStatsPanel.png" && echo "frames 1"
    done
}

for i in $(seq 1 "$count"); do
    kind=$((i % 4))
    if [ "$kind" != 2 ]; then
        mode=write
        [ "$kind" = 3 ] && mode=background
        [ "$kind" = 0 ] && mode=frames
        "$writer" "$mode" writer.sqlite >acks.txt 2>/dev/null &
        pid=$!
        random_pause 150
    else
        hangar_script "$i" >play.script
        "$podstorm" --headless --start hangar --save game.sqlite --script play.script >acks.txt 2>/dev/null &
        pid=$!
        random_pause 600
    fi
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=$?
    kills=$((kills + 1))
    ls ./*-journal >/dev/null 2>&1 && mid_commit=$((mid_commit + 1))
    if [ "$kind" != 2 ]; then
        if [ "$status" != 137 ]; then
            problem "the writer ($mode) ended by itself with status $status before the kill"
            lost=$((lost + 1))
        fi
        acked=$(grep -E '^[0-9]+$' acks.txt | tail -n 1)
        if ! out=$("$writer" check writer.sqlite "${acked:-0}"); then
            problem "$out"
            case $out in *"does not open"*) unopened=$((unopened + 1)) ;; *) lost=$((lost + 1)) ;; esac
        fi
    else
        acked=$(grep -o "\"probe_$i\": [0-9]*" acks.txt | tail -n 1 | grep -o '[0-9]*$')
        [ -n "$acked" ] && acked_runs=$((acked_runs + 1))
        if ! "$podstorm" --save game.sqlite store list >/dev/null 2>list.err; then
            problem "the game's save does not open: $(cat list.err)"
            unopened=$((unopened + 1))
        elif [ -n "$acked" ]; then
            got=$("$podstorm" --save game.sqlite store get "probe_$i" 2>/dev/null)
            if [ "${got:-0}" -lt "$acked" ]; then
                problem "probe_$i: $acked was committed, the save holds ${got:-nothing}"
                lost=$((lost + 1))
            fi
        fi
    fi
    if ls ./*.corrupt-* >/dev/null 2>&1; then
        problem "a save was moved aside as corrupt: $(ls ./*.corrupt-*)"
        unopened=$((unopened + 1))
        rm -f ./*.corrupt-*
    fi
done
echo "kills: $kills (inside a commit: $mid_commit; game runs killed after a commit returned: $acked_runs)," \
    "values lost: $lost, saves that did not open: $unopened"
[ "$lost" = 0 ] && [ "$unopened" = 0 ]
