#!/bin/sh
# Kills the program while its result screen shows and checks that the run was banked anyway.
#   killed_after_result.sh PROGRAM SCRIPT FOLDER
set -eu
program=$1
script=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
mkfifo result.fifo hold.fifo
"$program" --headless --start battle --save save.sqlite --script "$script" &
pid=$!
# Reading the first FIFO to its end waits for the result; the program then blocks on the second.
cat result.fifo >result.json
kill -KILL "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 137 ]; then
    echo "FAILED: the program was to be killed (status 137), it ended with $status"
    exit 1
fi
grep -q '"resultShown": true' result.json || { echo "FAILED: the result was not showing"; exit 1; }
crystals=$("$program" store get crystals --save save.sqlite)
best=$("$program" store get best_score --save save.sqlite)
if [ "$crystals" != 900 ] || [ "$best" != 900 ]; then
    echo "FAILED: after the kill the save holds crystals $crystals and best_score $best, expected 900 and 900"
    exit 1
fi
echo "killed_after_result: the banked run survived the kill"
