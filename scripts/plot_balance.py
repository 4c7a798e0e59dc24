#!/usr/bin/python3
"""Draws the balance plots from the CSV files of `podstorm sim` (one per zone).

    scripts/plot_balance.py OUT_DIR sim-zone1.csv sim-zone2.csv ...
    scripts/plot_balance.py --campaign OUT_DIR sim-campaign-seed1.csv sim-campaign-seed2.csv ...

Writes waves.png (waves reached), rates.png (score and crystals per minute), causes.png (what ended
the runs) and spending.png (crystals spent in the hangar after a run) into OUT_DIR. With --campaign it reads the
CSV files of `podstorm sim --campaign` (one per seed) and writes campaign_zones.png (zones
completed against game minutes, a curve a seed) and campaign_runs.png (the runs each zone took),
and prints a table a zone over the seeds. Needs Debian's
python3-matplotlib; nothing else in the build or the tests does.
"""
import collections
import csv
import os
import statistics
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def summary(paths):
    """A table a zone over the seeds: how many completed it, the runs and game minutes it took,
    the machine gun's rank and the pod version when it was completed, and how its runs ended."""
    zones = collections.defaultdict(lambda: {"runs": [], "minutes": [], "mg": [], "pod": [], "ends": collections.Counter(),
                                             "crystals": 0.0, "seconds": 0.0, "stalled": 0})
    for path in paths:
        rows = read(path)
        done_at, runs_in_zone, completed = 0.0, collections.Counter(), set()
        for r in rows:
            z = int(r["zone"])
            if z in completed:
                continue
            runs_in_zone[z] += 1
            zones[z]["ends"][r["end"]] += 1
            zones[z]["crystals"] += float(r["crystals"])
            zones[z]["seconds"] += float(r["seconds"])
            if r["zone_completed"] == "1":
                completed.add(z)
                zones[z]["runs"].append(runs_in_zone[z])
                zones[z]["minutes"].append(float(r["minute"]) - done_at)
                done_at = float(r["minute"])
                zones[z]["mg"].append(f'{r["mg_form"]} {r["mg_rank"]}')
                zones[z]["pod"].append(int(r["pod_version"]))
        for z in range(1, 5):
            if z not in completed and runs_in_zone[z]:
                zones[z]["stalled"] += 1
    print(f"| zone | seeds completing (of {len(paths)}) | runs to complete: median (min-max) | "
          "game minutes: median (min-max) | machine gun at completion (most seen) | pod version (median) | "
          "crystals a battle minute | how its runs ended |")
    print("|---|---|---|---|---|---|---|---|")
    for z in sorted(zones):
        d = zones[z]
        med = lambda v: statistics.median(v) if v else float("nan")
        ends = ", ".join(f"{k} {v}" for k, v in sorted(d["ends"].items()))
        mg = collections.Counter(d["mg"]).most_common(1)[0][0] if d["mg"] else "-"
        rate = d["crystals"] * 60 / d["seconds"] if d["seconds"] else 0
        runs = f'{med(d["runs"]):g} ({min(d["runs"])}-{max(d["runs"])})' if d["runs"] else "-"
        minutes = f'{med(d["minutes"]):.0f} ({min(d["minutes"]):.0f}-{max(d["minutes"]):.0f})' if d["minutes"] else "-"
        print(f'| {z} | {len(d["runs"])} | {runs} | {minutes} | {mg} | {med(d["pod"]):g} | {rate:.0f} | {ends} |')


def campaign(out, paths):
    os.makedirs(out, exist_ok=True)
    fig, ax = plt.subplots(figsize=(8, 4))
    per_zone = collections.defaultdict(list)
    for path in paths:
        rows = read(path)
        if not rows:
            continue
        seed = os.path.basename(path).rsplit(".", 1)[0]
        minutes, zones, done = [0.0], [0], 0
        runs_in_zone = collections.Counter()
        for r in rows:
            runs_in_zone[int(r["zone"])] += 1
            if r["zone_completed"] == "1":
                done += 1
                per_zone[int(r["zone"])].append(runs_in_zone[int(r["zone"])])
            minutes.append(float(r["minute"]))
            zones.append(done)
        ax.step(minutes, zones, where="post", label=seed)
    ax.set_xlabel("game minutes")
    ax.set_ylabel("zones completed")
    ax.set_yticks(range(5))
    ax.set_title("Campaign: zones completed over time, a curve a seed")
    ax.legend(fontsize="small", loc="center left", bbox_to_anchor=(1, 0.5))
    fig.tight_layout()
    fig.savefig(os.path.join(out, "campaign_zones.png"), dpi=90)

    summary(paths)
    fig, ax = plt.subplots(figsize=(7, 4))
    zones = sorted(per_zone)
    if zones:
        ax.boxplot([per_zone[z] for z in zones], labels=[f"zone {z}" for z in zones])
    ax.set_ylabel("runs to complete")
    ax.set_title("Campaign: runs each zone took (seeds that completed it)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "campaign_runs.png"), dpi=90)


def main():
    if sys.argv[1] == "--campaign":
        campaign(sys.argv[2], sys.argv[3:])
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    zones = {}
    for path in sys.argv[2:]:
        rows = read(path)
        if rows:
            zones[int(rows[0]["zone"])] = rows
    names = [f"zone {z}" for z in sorted(zones)]
    ordered = [zones[z] for z in sorted(zones)]

    def column(rows, key):
        return [float(r[key]) for r in rows]

    fig, ax = plt.subplots(figsize=(7, 4))
    ax.boxplot([column(rows, "waves_reached") for rows in ordered], labels=names)
    ax.set_ylabel("waves reached")
    ax.set_title("Waves reached per run")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "waves.png"), dpi=90)

    fig, axes = plt.subplots(1, 2, figsize=(10, 4))
    for ax, key, title in ((axes[0], "score_per_minute", "Score per minute"),
                           (axes[1], "crystals_per_minute", "Crystals per minute")):
        ax.boxplot([column(rows, key) for rows in ordered], labels=names)
        ax.set_title(title)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "rates.png"), dpi=90)

    causes = sorted({r["death_cause"] for rows in ordered for r in rows})
    fig, ax = plt.subplots(figsize=(8, 4))
    bottom = [0] * len(ordered)
    for cause in causes:
        counts = [collections.Counter(r["death_cause"] for r in rows)[cause] / len(rows) * 100 for rows in ordered]
        ax.bar(names, counts, bottom=bottom, label=cause)
        bottom = [b + c for b, c in zip(bottom, counts)]
    ax.set_ylabel("% of runs")
    ax.set_title("What ended the runs")
    ax.legend(fontsize="small", loc="center left", bbox_to_anchor=(1, 0.5))
    fig.tight_layout()
    fig.savefig(os.path.join(out, "causes.png"), dpi=90)

    fig, ax = plt.subplots(figsize=(7, 4))
    ax.bar(names, [sum(column(rows, "hangar_spending")) / len(rows) for rows in ordered], color="tab:purple")
    ax.set_ylabel("crystals")
    ax.set_title("Hangar spending after a run (mean)")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "spending.png"), dpi=90)


if __name__ == "__main__":
    main()
