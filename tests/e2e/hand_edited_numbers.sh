#!/usr/bin/env bash
# Numbers at the ends of int from a hand-edited save (`podstorm store set`) or a script's `set`:
# each screen reads them into its tables and saturates its sums, so the run ends normally (the
# sanitizers abort on a signed overflow) and shows no wrapped or negative number.
#   hand_edited_numbers.sh <podstorm> <folder>
set -uo pipefail
podstorm=$1 dir=$2
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
max=2147483647 min=-2147483648

# case  start screen  "KEY=VALUE ..." for the save  script  checks (python over the snapshot `d`)
run_case() {
    local name=$1 start=$2 stored=$3 script=$4 checks=$5 kv
    for kv in $stored; do
        "$podstorm" store set "${kv%%=*}" "${kv#*=}" --save "$name.sqlite" >/dev/null ||
            { fail "$name: store set $kv"; return; }
    done
    printf '%b' "$script" >"$name.script"
    "$podstorm" --headless --start "$start" --script "$name.script" --save "$name.sqlite" --dump "$name.json" \
        >"$name.out" 2>&1
    local code=$?
    if [[ $code != 0 ]]; then
        fail "$name: exit code $code: $(grep -m1 'runtime error' "$name.out" || tail -c 300 "$name.out")"
        return
    fi
    python3 - "$name" "$checks" <<'PY' || failures=$((failures + 1))
import json, re, sys
name, checks = sys.argv[1], sys.argv[2]
d = json.load(open(name + ".json"))
s = d["state"]
texts = []
def walk(n):
    if isinstance(n, dict):
        if n.get("visible") is False: return
        if isinstance(n.get("text"), str): texts.append(n["text"])
        for c in n.get("children", []): walk(c)
    elif isinstance(n, list):
        for c in n: walk(c)
walk(d["nodes"])
# Saturated sums may show the top of int; a wrapped (negative) number, a count past it or a zone
# beyond the map may not.
bad = [t for t in texts if re.search(r"-\d|2147483648|ZONE \d{2,}", t)]
ok = True
if bad:
    print(f"FAIL: {name}: shows {bad}"); ok = False
for check in filter(None, checks.split(";")):
    if not eval(check):
        print(f"FAIL: {name}: {check.strip()} does not hold (state {json.dumps(s)[:600]})"); ok = False
sys.exit(0 if ok else 1)
PY
}

limits="mg_rank=$max laser_rank=$min rocket_rank=$max weapon1=$max weapon2=$min weapon3=$min equip1=$max \
equip2=$min podVersion=$max crystals=$min spentCrystals=-7"

run_case map_zone map "accomplishedZone=$min" 'frames 30\n' \
    "s['accomplishedZone'] == 0; s['openZones'] == 1"
run_case hangar_limits hangar "$limits" \
    'frames 30\npress arrow_right.png\nframes 30\npress arrow_right.png\nframes 30\npress arrow_right.png\nframes 30\n' \
    "s['mgRank'] == 19; s['laserRank'] == 0; s['rocketRank'] == 19; s['podVersion'] == 4; s['balance'] == 0; s['spent'] == 0"
run_case battle_limits battle "$limits current_zone=$max bonusCrystal=$max" 'frames 30\ntap 700 400\nseconds 3\n' \
    "s['zoneNumber'] == 5; s['podVersion'] == 4; s['equip1'] == 3; s['equip2'] == 0; s['runScore'] == $max"
run_case continues battle "" \
    "ad downloadCompleted\ntap 700 500\nframes 2\nset waveNumber 10\nset continuesOffered $max\nseconds 20\n" \
    "s['continuesOffered'] == $max; s['continueCost'] == $max"
run_case hangar_set hangar "crystals=1000" \
    "frames 30\nset selector $max\nset price $min\nset balance $max\nset spent $max\npress UPGRADE\nframes 30\n" \
    "s['balance'] >= 0; s['spent'] == $max; 0 <= s['selector'] <= 3"
run_case bonus_set bonus "" \
    "frames 30\nset secondsElapsed $min\nset crystalsCollected $max\nset reward $max\nseconds 2\nset secondsElapsed $max\nseconds 3\n" \
    "s['crystalsCollected'] == $max; s['reward'] == $max; s['secondsElapsed'] == $max"

exit $((failures > 0))
