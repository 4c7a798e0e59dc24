#!/usr/bin/env bash
# Two builds' headless battle speed in the same rounds: the 10-minute steered battle (a drag every
# 5 s) and the 10-minute pile-up (the pod holding still), both with the pod invulnerable. Each round
# runs both scenarios with both builds, the order of the builds swapping every round, so neither
# always runs first. Prints every run (CPU time from perf's task-clock, the load average at its
# start), then per scenario each build's median and range, in seconds and times real time, and the
# median of the per-round ratios AFTER / BEFORE. Needs perf and python3.
# Usage: bench/headless_rounds.sh BEFORE_PODSTORM AFTER_PODSTORM [ROUNDS]
set -euo pipefail
before=$1
after=$2
rounds=${3:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  echo "seconds 4"; echo "tap 800 480"; echo "set vulnerable false"
  for ((i = 0; i < 120; i++)); do echo "drag 800 480 $((200 + i % 7 * 80)) $((150 + i % 5 * 60)) 30"; echo "seconds 4.5"; done
} >"$work/steered.script"
printf 'seconds 4\ntap 800 480\nset vulnerable false\nseconds 600\n' >"$work/pile-up.script"
cpu_seconds() {  # podstorm script
  local run=$work/run
  rm -rf "$run" && mkdir -p "$run"
  XDG_CONFIG_HOME=$run/config XDG_DATA_HOME=$run/data perf stat -x, -e task-clock -o "$run/perf" \
    "$1" --headless --save "$run/save.sqlite" --start battle --script "$2" >/dev/null 2>&1
  awk -F, '/task-clock/ { printf "%.3f\n", $1 / 1000 }' "$run/perf"
}
{
  echo "round,scenario,build,cpu_s,load"
  for ((r = 1; r <= rounds; r++)); do
    for scenario in steered pile-up; do
      if ((r % 2)); then order="before after"; else order="after before"; fi
      for build in $order; do
        if [ "$build" = before ]; then bin=$before; else bin=$after; fi
        load=$(cut -d' ' -f1 /proc/loadavg)
        echo "$r,$scenario,$build,$(cpu_seconds "$bin" "$work/$scenario.script"),$load"
      done
    done
  done
} | tee "$work/runs.csv"
python3 - "$work/runs.csv" <<'EOF'
import csv, statistics, sys
rows = list(csv.DictReader(open(sys.argv[1])))
game_seconds = 604  # 4 s before the tap, then 600
for scenario in ("steered", "pile-up"):
    runs = {b: {int(r["round"]): float(r["cpu_s"]) for r in rows if r["scenario"] == scenario and r["build"] == b}
            for b in ("before", "after")}
    loads = [float(r["load"]) for r in rows if r["scenario"] == scenario]
    for b in ("before", "after"):
        t = list(runs[b].values())
        m = statistics.median(t)
        print(f"{scenario}, {b}: median {m:.2f} s, {game_seconds / m:.0f} x real time ({min(t):.2f}-{max(t):.2f} s)")
    ratios = [runs["after"][r] / runs["before"][r] for r in runs["before"]]
    print(f"{scenario}: after / before per round, median {statistics.median(ratios):.3f}"
          f" ({min(ratios):.2f}-{max(ratios):.2f}); load {min(loads):.1f}-{max(loads):.1f}")
EOF
