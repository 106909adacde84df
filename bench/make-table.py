#!/usr/bin/env python3
"""Turns the benchmarks' JSON output into the Markdown tables of bench/README.md.

Usage: make-table.py load.json lookup.json
Uses the fastest of the repetitions when there are several ("min"; the
median when there is no min): on a shared machine, the least disturbed run.
"""
import json
import sys

READERS = ["fretlore", "inih-parse", "inireader", "simpleini", "gkeyfile", "qsettings"]


def runs(path):
    with open(path) as f:
        data = json.load(f)
    found = {}
    rank = {"min": 0, "median": 1, None: 2}
    for run in data["benchmarks"]:
        aggregate = run.get("aggregate_name")
        if aggregate not in rank:
            continue
        name = run["run_name"] if "run_name" in run else run["name"]
        name = name.replace("/real_time", "")
        if name in found and rank[found[name].get("aggregate_name")] <= rank[aggregate]:
            continue
        found[name] = run
    return found


def milliseconds(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def load_tables(found):
    lines = []
    shapes = sorted({name.split("/")[1] for name in found if name.startswith("Load/")}, reverse=True)
    summary = ["| shape | entries | MB | " + " | ".join(READERS) + " |",
               "|---|---:|---:|" + "---:|" * len(READERS)]
    detail = ["| shape | entries | reader | ms | MB/s | ns/entry | time / ours | peak B/entry |",
              "|---|---:|---|---:|---:|---:|---:|---:|"]
    targets = []
    for shape in shapes:
        sizes = sorted({int(name.split("/")[2]) for name in found if name.startswith("Load/" + shape + "/")})
        per_entry = {}
        for size in sizes:
            ours = found.get(f"Load/{shape}/{size}/fretlore")
            if ours is None:
                continue
            ours_ms = milliseconds(ours)
            per_entry[size] = ours_ms * 1e6 / size
            megabytes = ours["file_bytes"] / 1e6
            cells = []
            for reader in READERS:
                run = found.get(f"Load/{shape}/{size}/{reader}")
                if run is None or run.get("error_occurred"):
                    cells.append("n/a")
                    continue
                ms = milliseconds(run)
                cells.append(f"{ms:.3g} ms ({ms / ours_ms:.2f}×)")
                peak = run.get("peak_B_per_entry")
                detail.append(
                    f"| {shape} | {size:,} | {reader} | {ms:.3g} | {run['file_bytes'] / ms / 1e3:.1f} | "
                    f"{ms * 1e6 / size:.0f} | {ms / ours_ms:.2f} | "
                    + (f"{peak:.0f}" if peak is not None else "n/a") + " |")
            summary.append(f"| {shape} | {size:,} | {megabytes:.1f} | " + " | ".join(cells) + " |")
            floor = found.get(f"Load/{shape}/{size}/inih-parse")
            if floor is not None:
                ratio = milliseconds(floor) / ours_ms
                targets.append(f"- {shape}, {size:,} entries: inih parse-only takes {ratio:.2f}× our time "
                               + ("(met)" if ratio >= 1.0 else f"(missed: ours is {1 / ratio:.2f}× the floor)"))
        if 1000 in per_entry and 1000000 in per_entry:
            growth = per_entry[1000000] / per_entry[1000]
            targets.append(f"- {shape}: ns/entry at 1,000,000 is {growth:.2f}× that at 1,000 "
                           + ("(met, limit 1.5×)" if growth <= 1.5 else "(missed, limit 1.5×)"))
    lines.append("Load time, fastest of the repetitions (in brackets: the reader's time / ours):\n")
    lines += summary
    lines.append("\nEvery load in detail:\n")
    lines += detail
    lines.append("\nTargets:\n")
    lines += targets
    return lines


def lookup_table(found):
    lines = ["| store | hit ns | miss ns |", "|---|---:|---:|"]
    stores = []
    for name in found:
        if name.startswith("GetEntry/"):
            store = "/".join(name.split("/")[1:3])
            if store not in stores:
                stores.append(store)
    for store in stores:
        cells = []
        for kind in ("hit", "miss"):
            run = found.get(f"GetEntry/{store}/{kind}")
            cells.append("n/a" if run is None else f"{milliseconds(run) * 1e6:.0f}")
        shape, size = store.split("/")
        label = f"{int(size):,} entries, {shape}" if size.isdigit() else f"{shape} ({size})"
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    return lines


def main():
    load = runs(sys.argv[1])
    lookup = runs(sys.argv[2])
    print("\n".join(load_tables(load)))
    print("\nGetEntry, one lookup (names asked for in shuffled order):\n")
    print("\n".join(lookup_table(lookup)))


if __name__ == "__main__":
    main()
