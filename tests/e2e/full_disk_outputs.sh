#!/usr/bin/env bash
# Every file the program writes for someone else, written to a full disk (/dev/full): each run
# must exit non-zero and say "cannot write 'FILE': No space left on device", never exit 0 with an
# empty file.
#   full_disk_outputs.sh PODSTORM FOLDER
set -uo pipefail
podstorm=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=$dir/config
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
full="cannot write '/dev/full': No space left on device"

expect_full() {  # what, then the command
    local what=$1 out
    shift
    if out=$("$@" 2>&1); then
        fail "$what on a full disk exited 0"
    elif [[ $out != *"$full"* && $out != *"No space left on device"* ]]; then
        fail "$what on a full disk does not say so: $out"
    fi
}

"$podstorm" --save save.sqlite store set crystals 250 >/dev/null 2>&1 || fail "setting up"
printf 'frames 1\ndump /dev/full\n' >dump.script
printf 'frames 1\nscreenshot /dev/full\n' >screenshot.script
run=("$podstorm" --headless --save save.sqlite --start menu)

expect_full "store export FILE" "$podstorm" --save save.sqlite store export /dev/full
expect_full "store export to standard output" sh -c "\"$podstorm\" --save save.sqlite store export >/dev/full"
expect_full "--dump" "${run[@]}" --frames 2 --dump /dev/full
expect_full "--screenshot" "${run[@]}" --frames 2 --screenshot /dev/full
expect_full "--record" "${run[@]}" --frames 2 --record /dev/full
expect_full "a script's dump" "${run[@]}" --script dump.script
expect_full "a script's screenshot" "${run[@]}" --script screenshot.script
"${run[@]}" --frames 30 --record run.replay >/dev/null 2>&1 || fail "recording a replay"
expect_full "--replay --dump" "$podstorm" --replay run.replay --dump /dev/full
expect_full "--replay --screenshot" "$podstorm" --replay run.replay --screenshot /dev/full
# Each message names the file (the store tool's standard output has no name).
out=$("${run[@]}" --script dump.script 2>&1)
[[ $out == *"dump.script:2: $full"* ]] || fail "a script's dump does not name its line and file: $out"
[ $failures = 0 ] && echo "every output on a full disk: refused with the reason, exit code not 0"
exit $((failures > 0))
