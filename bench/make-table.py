#!/usr/bin/env python3
"""Writes the measured part of bench/README.md from one run's own output.

Usage: make-table.py RESULTS_DIR README
RESULTS_DIR holds load.json, lookup.json and finder.json (Google Benchmark, in-process),
fresh.json (one load a fresh process), machine.txt and, when perf could
profile, profile.txt; and for the start-up, startup-machine.txt,
startup-linux.json and, when Wine ran, startup-wine.json
(bench/startup/run-startup.py). Every figure comes from those files: the part
of the README between the two markers is replaced, the rest is left as it is.
"""
import json
import os
import statistics
import sys

READERS = ["fretlore", "inih-parse", "inireader", "simpleini", "gkeyfile", "qsettings"]
BEGIN = "<!-- written by tools/run-benchmarks: begin -->"
END = "<!-- written by tools/run-benchmarks: end -->"


def medians_in_process(path):
    """name -> median run, from Google Benchmark's aggregates."""
    with open(path) as f:
        data = json.load(f)
    found = {}
    for run in data["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        found[run["run_name"].replace("/real_time", "")] = run
    return found


def in_process_ms(run):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
    return run["real_time"] * scale


def fresh_loads(path):
    """(shape, entries, reader) -> (median ms, spread ms, median peak bytes above the baseline)."""
    with open(path) as f:
        data = json.load(f)
    by_key = {(l["shape"], l["entries"], l["reader"]): l for l in data["loads"]}
    found = {}
    for (shape, entries, reader), load in by_key.items():
        if reader == "none":
            continue
        baseline = by_key[(shape, entries, "none")]["peak_bytes"]
        above = [max(0, p - b) for p, b in zip(load["peak_bytes"], baseline)]
        ms = [ns / 1e6 for ns in load["ns"]]
        found[(shape, entries, reader)] = {
            "ms": statistics.median(ms), "low": min(ms), "high": max(ms),
            "peak": statistics.median(above), "file_bytes": load["file_bytes"]}
    return found, data["rounds"]


def shapes_and_sizes(keys):
    shapes = sorted({k[0] for k in keys}, reverse=True)
    sizes = sorted({k[1] for k in keys})
    return shapes, sizes


def ms_text(ms):
    return f"{ms:,.3g}" if ms < 1000 else f"{ms:,.0f}"


def reader_table(fresh, shapes, sizes, cell):
    """A table of one row per shape and size and one column per reader, each
    cell `cell(measurement, size)`, "n/a" where a reader was not measured."""
    rows = ["| shape | entries | " + " | ".join(READERS) + " |", "|---|---:|" + "---:|" * len(READERS)]
    for shape in shapes:
        for size in sizes:
            cells = []
            for reader in READERS:
                v = fresh.get((shape, size, reader))
                cells.append("n/a" if v is None else cell(v, size))
            rows.append(f"| {shape} | {size:,} | " + " | ".join(cells) + " |")
    return rows


def load_table(times, shapes, sizes):
    lines = ["| shape | entries | MB | " + " | ".join(READERS) + " |",
             "|---|---:|---:|" + "---:|" * len(READERS)]
    for shape in shapes:
        for size in sizes:
            ours = times.get((shape, size, "fretlore"))
            if ours is None:
                continue
            cells = []
            for reader in READERS:
                t = times.get((shape, size, reader))
                cells.append("n/a" if t is None else f"{ms_text(t)} ({t / ours:.2f}×)")
            lines.append(f"| {shape} | {size:,} | {sizes_mb[(shape, size)]:.2f} | " + " | ".join(cells) + " |")
    return lines


def verdict(met):
    return "**met**" if met else "**missed**"


# Each platform's label, its bare dialog, and how far the program's start-up
# time and peak memory with the bundled file may be above that dialog's.
STARTUP_PLATFORMS = [("linux", "Linux, Qt 6", "the bare Qt 6 dialog", 1.03),
                     ("wine", "Windows under Wine", "the bare Win32 dialog", 1.05)]


def spread(values):
    return {"median": statistics.median(values), "low": min(values), "high": max(values)}


# The bare dialogs a run may hold, the one the targets are judged against
# first: where there is one with the program's own application manifest, the
# two start under the same terms; the plain one shows what the manifest costs.
BARE_KINDS = [("bare_manifest", "with Fretlore.EXE's manifest"), ("bare", "plain")]
BARE_DESCRIPTIONS = {"bare_manifest": "{bare} with Fretlore.EXE's manifest", "bare": "{bare} without a manifest"}


def bare_kinds(data):
    return [(kind, name) for kind, name in BARE_KINDS if kind in data["runs"]]


def startup_figures(data):
    """file name -> spreads of Fretlore's and each bare dialog's start-up ms and peak MiB, and the load ms."""
    runs = data["runs"]

    def figures_of(kind, name):
        return {"ms": spread([r["map_ns"] / 1e6 for r in runs[kind][name]]),
                "mib": spread([r["peak_bytes"] / 2**20 for r in runs[kind][name]])}

    found = {}
    for f in data["files"]:
        name = f["name"]
        found[name] = {
            "file": f,
            **figures_of("fretlore", name),
            "bares": {kind: figures_of(kind, name) for kind, _ in bare_kinds(data)},
            "load_ms": spread([ns / 1e6 for ns in runs["load_ns"][name]]),
        }
    return found


def with_range(s, digits=1):
    return f"{s['median']:,.{digits}f} ({s['low']:,.{digits}f}–{s['high']:,.{digits}f})"


def startup_table(figures, kinds):
    """One row a file and bare dialog; a column names the bare dialog where there are two."""
    named = len(kinds) > 1
    rows = ["| chords.ini | lines | MB |" + (" bare dialog |" if named else "")
            + " Fretlore ms | bare ms | time / bare | Fretlore MiB | bare MiB | memory / bare | reader's load ms |",
            "|---|---:|---:|" + ("---|" if named else "") + "---:|---:|---:|---:|---:|---:|---:|"]
    for name, v in figures.items():
        f = v["file"]
        for kind, kind_name in kinds:
            bare = v["bares"][kind]
            rows.append(f"| {name} | {f['lines']:,} | {f['bytes'] / 1e6:.2f} |"
                        + (f" {kind_name} |" if named else "")
                        + f" {with_range(v['ms'])} "
                        f"| {with_range(bare['ms'])} | {v['ms']['median'] / bare['ms']['median']:.2f}× "
                        f"| {with_range(v['mib'])} | {with_range(bare['mib'])} "
                        f"| {v['mib']['median'] / bare['mib']['median']:.2f}× | {with_range(v['load_ms'], 2)} |")
    return rows


def turn_ratios(data, kind, field):
    """The program's start-ups with the bundled file, each against the bare dialog's of the same turn."""
    ours, floors = data["runs"]["fretlore"]["bundled"], data["runs"][kind]["bundled"]
    return [a[field] / b[field] for a, b in zip(ours, floors)]


def bundled_against(data, base, kind, label, bare, limit):
    """The bundled file's start-up time and memory against one bare dialog, with the verdicts."""
    out = []
    for what, key, field, unit in (("time", "ms", "map_ns", "ms"), ("peak memory", "mib", "peak_bytes", "MiB")):
        ours, floor = base[key]["median"], base["bares"][kind][key]["median"]
        ratio = ours / floor
        met = ratio <= limit
        turns = turn_ratios(data, kind, field)
        out.append(f"- {label}, bundled file: start-up {what} ≤ {limit:.2f}× that of {bare}: {ratio:.2f}× "
                   f"({ours:,.1f} against {floor:,.1f} {unit}), {verdict(met)}"
                   + ("" if met else f": {ours - floor:,.1f} {unit} over the bare dialog, "
                      f"{ours - limit * floor:,.1f} {unit} beyond the limit")
                   + f"; each start-up against the bare dialog's of the same turn, the median of "
                   f"{len(turns)}: {statistics.median(turns):.3f}×")
    return out


def libraries_target(data, kind, label, bare):
    """The shared libraries mapped once the window is painted: the program's are the bare dialog's
    and no more. Nothing where the run did not list them."""
    libraries = data.get("libraries")
    if not libraries or kind not in libraries:
        return []
    ours, floor = set(libraries["fretlore"]), set(libraries[kind])
    extra, missing = sorted(ours - floor), sorted(floor - ours)
    met = not extra
    return [f"- {label}, bundled file: the shared libraries mapped at start-up are those of {bare} and no "
            f"more: {len(ours)} against {len(floor)}, {verdict(met)}; only in Fretlore: "
            + (", ".join(f"`{name}`" for name in extra) if extra else "none")
            + "; only in the bare dialog: "
            + (", ".join(f"`{name}`" for name in missing) if missing else "none")]


def startup_targets(data, figures, kinds, label, bare, limit):
    """The verdicts: the bundled file against the like-for-like bare dialog (the other one for
    comparison only), and what a larger file adds."""
    base = figures["bundled"]
    judged = kinds[0][0]
    judged_bare = bare if len(kinds) == 1 else BARE_DESCRIPTIONS[judged].format(bare=bare)
    out = bundled_against(data, base, judged, label, judged_bare, limit)
    out += libraries_target(data, judged, label, judged_bare)
    for kind, _ in kinds[1:]:
        bare_ms = base["bares"][kind]["ms"]["median"]
        bare_mib = base["bares"][kind]["mib"]["median"]
        out.append(f"- For comparison, not a target: against {BARE_DESCRIPTIONS[kind].format(bare=bare)}, "
                   f"{base['ms']['median'] / bare_ms:.2f}× the time ({bare_ms:,.1f} ms) and "
                   f"{base['mib']['median'] / bare_mib:.2f}× the peak memory ({bare_mib:,.1f} MiB); "
                   f"the manifest alone costs the bare dialog "
                   f"{base['bares'][judged]['ms']['median'] - bare_ms:,.1f} ms and "
                   f"{base['bares'][judged]['mib']['median'] - bare_mib:,.1f} MiB")
    for name, v in figures.items():
        if name == "bundled":
            continue
        added = v["ms"]["median"] - base["ms"]["median"]
        load = v["load_ms"]["median"]
        met = added <= 1.2 * load
        out.append(f"- {label}, {v['file']['lines']:,} lines: what the file adds to the start-up ≤ 1.2× the "
                   f"reader's own load of it: {added:,.1f} ms added against {load:,.2f} ms of load "
                   f"(limit {1.2 * load:,.2f} ms), {verdict(met)}"
                   + ("" if met else f": {added - 1.2 * load:,.1f} ms beyond the limit")
                   + f"; the start-ups with the bundled file spread over "
                   f"{base['ms']['high'] - base['ms']['low']:,.1f} ms")
    return out


# The answers to input (bench/startup/FeelWatch.cpp): key, what, limit in ms.
FEEL_ROWS = [("open_first_ms", "Ctrl+D to the diagram window mapped and painted, its first opening in a start", 30),
             ("open_ms", "Ctrl+D to the diagram window mapped and painted, opened again after it was closed", 30),
             ("pick_ms", "a pick (Down or Up in a chord list) to the tab box and the diagram painted", 5),
             ("play_ms", "Play (a click) to the first sound at the PulseAudio null sink", 30)]


def feel_section(data, label):
    """The answers to input measured from outside the program, with their verdicts; nothing when not run."""
    feel = data.get("feel")
    if not feel:
        return []
    samples = {key: [] for key, _, _ in FEEL_ROWS}
    for run in feel["runs"]:
        for key, _, _ in FEEL_ROWS:
            value = run.get(key)
            samples[key] += value if isinstance(value, list) else ([] if value is None else [value])
    failures = sum(run["failures"] for run in feel["runs"])
    out = ["", f"Answers to input, {label}: {feel['starts']} starts of the program with the bundled file on the "
           "same display, each timed from the moment the watcher sent the input (XTest) to what the X server "
           "saw: the window's rendering (Damage) or the first sample that is not silence recorded from the "
           f"sink's monitor; {failures} answers did not come within the watcher's time-out and are left out.", "",
           "| answer | median ms | fastest–slowest ms | samples |", "|---|---:|---:|---:|"]
    verdicts = []
    for key, what, limit in FEEL_ROWS:
        values = samples[key]
        if not values:
            out.append(f"| {what} | n/a | | 0 |")
            verdicts.append(f"- {label}: {what} ≤ {limit} ms: not measured in this run")
            continue
        s = spread(values)
        out.append(f"| {what} | {s['median']:,.1f} | {s['low']:,.1f}–{s['high']:,.1f} | {len(values)} |")
        met = s["median"] <= limit
        verdicts.append(f"- {label}: {what} ≤ {limit} ms: {s['median']:,.1f} ms, {verdict(met)}"
                        + ("" if met else f": {s['median'] - limit:,.1f} ms beyond the limit"))
    return out + ["", "Targets of the answers:", ""] + verdicts


def startup_section(results):
    lines = []
    machine_path = os.path.join(results, "startup-machine.txt")
    for platform, label, bare, limit in STARTUP_PLATFORMS:
        path = os.path.join(results, f"startup-{platform}.json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            data = json.load(f)
        figures = startup_figures(data)
        kinds = bare_kinds(data)
        both = f"{bare}, plain and {kinds[0][1]}," if len(kinds) > 1 else bare
        repeats = data.get("bundled_repeats", 1)
        counted = (f"{data['rounds'] * repeats} start-ups a program with the bundled file ({repeats} turns a "
                   f"round, the order reversed every other turn) and {data['rounds']} with each other file"
                   if repeats > 1 else f"{data['rounds']} start-ups a program and file")
        lines += ["", f"### {label}", "",
                  f"Median (fastest–slowest) of {counted}, Fretlore and "
                  f"{both} taking turns, after {data['warm_up_rounds']} rounds of warm-up that are not counted. "
                  "Start-up: from the exec of the program to the map of its window; peak memory: the "
                  "process's VmHWM once the window has been mapped and painted. The reader's load: "
                  "`fretlore-startup-load`, the same store loading the same file once in a fresh process.", ""]
        if platform == "wine":
            warm = data["warm_up"]
            lines += [f"Wine {data['wine_version']}, in a prefix made for the run ({data['wine_prefix_seconds']} s) "
                      "with one wineserver kept running. The first start of Fretlore.EXE after the prefix was "
                      f"made took {warm['fretlore'][0]['map_ns'] / 1e6:,.0f} ms, the next ones "
                      + ", ".join(f"{r['map_ns'] / 1e6:,.0f}" for r in warm["fretlore"][1:]) + " ms: "
                      "the warm-up keeps that first start out of the figures.", ""]
        lines += startup_table(figures, kinds)
        lines += ["", "Targets:", ""] + startup_targets(data, figures, kinds, label, bare, limit)
        lines += feel_section(data, label)
    if not lines:
        return []
    machine = open(machine_path).read().strip() if os.path.exists(machine_path) else ""
    return ["", "## Start-up", "", machine] + lines


def finder_section(results):
    """The voicing finder and the shape namer, with their targets; nothing when not run."""
    path = os.path.join(results, "finder.json")
    if not os.path.exists(path):
        return []
    runs = medians_in_process(path)
    out = ["", "## The voicing finder", "", "Median of one call:", "", "| what | time | found |", "|---|---:|---:|"]
    one_chord = []
    for name, run in runs.items():
        ms = in_process_ms(run)
        time = f"{ms:,.1f} ms" if ms >= 1 else f"{ms * 1e3:,.1f} µs"
        label = name.replace("BM_", "")
        if run.get("label"):
            label += f" ({run['label']})"
        found = f"{run['voicings']:,.0f} voicings" if "voicings" in run else ""
        out.append(f"| {label} | {time} | {found} |")
        if name.startswith("BM_VoicingsOfOneChord/"):
            one_chord.append((ms, run.get("label", name)))
    out += ["", "## The voicing finder's targets", ""]
    if one_chord:
        ms, label = max(one_chord)
        out.append(f"- All voicings of one chord in any six-string tuning < 1 ms: slowest {ms * 1e3:,.0f} µs "
                   f"({label}), {verdict(ms < 1)}")
    run = runs.get("BM_CatalogueInTenTunings")
    if run is not None:
        ms = in_process_ms(run)
        out.append(f"- Every catalogue chord in ten tunings < 1 s: {ms:,.0f} ms, {verdict(ms < 1000)}")
    run = runs.get("BM_NameOneTab")
    if run is not None:
        us = in_process_ms(run) * 1e3
        out.append(f"- Naming one tab < 20 µs: {us:,.1f} µs, {verdict(us < 20)}")
    return out


def main():
    results, readme = sys.argv[1], sys.argv[2]
    inproc = medians_in_process(os.path.join(results, "load.json"))
    lookups = medians_in_process(os.path.join(results, "lookup.json"))
    fresh, rounds = fresh_loads(os.path.join(results, "fresh.json"))
    with open(os.path.join(results, "machine.txt")) as f:
        machine = f.read().strip()
    profile_path = os.path.join(results, "profile.txt")
    profile = open(profile_path).read().rstrip() if os.path.exists(profile_path) else ""

    global sizes_mb
    sizes_mb = {(k[0], k[1]): v["file_bytes"] / 1e6 for k, v in fresh.items()}
    in_times = {}
    for name, run in inproc.items():
        _, shape, size, reader = name.split("/")
        in_times[(shape, int(size), reader)] = in_process_ms(run)
    fresh_times = {k: v["ms"] for k, v in fresh.items()}
    shapes, sizes = shapes_and_sizes(fresh.keys())

    out = [BEGIN, "", "## The run", "", machine, "",
           f"In-process: the median of 5 repetitions of Google Benchmark's loop. Fresh process: the median "
           f"of {rounds} loads, one a process, the readers taking turns. The machine is shared: other "
           "engineers build on it during the run, so single loads vary; medians and the ratios between "
           "readers measured side by side are steadier than any one time.", "",
           "## Loading", "", "Fresh process, one load, median ms (in brackets: the reader's time / ours):", ""]
    out += load_table(fresh_times, shapes, sizes)
    out += ["", "Spread of the fresh loads (fastest to slowest ms):", ""]
    out += reader_table(fresh, shapes, sizes, lambda v, size: f"{ms_text(v['low'])}–{ms_text(v['high'])}")
    out += ["", "In-process, median ms of one load (in brackets: the reader's time / ours):", ""]
    out += load_table(in_times, shapes, sizes)
    out += ["", "Peak memory of one fresh load above the same process loading nothing, bytes per entry "
            "(median; the file itself is about 32 bytes an entry):", ""]
    out += reader_table(fresh, shapes, sizes, lambda v, size: f"{v['peak'] / size:,.0f}")

    out += ["", "## Lookups", "", "`GetEntry`, one call, median ns; beside a large store, one step of a "
            "pointer chase over as much memory as the store holds (one dependent cache miss), measured in "
            "the same run, on ordinary pages (as the store's text and entry spans are) and on huge pages (as "
            "its name index is):", "", "| store | hit | miss | pointer chase | on huge pages | memory chased |",
            "|---|---:|---:|---:|---:|---:|"]
    stores = []
    for name in lookups:
        if not name.startswith("GetEntry/"):
            continue
        store = "/".join(name.split("/")[1:3])
        if store not in stores:
            stores.append(store)
    for store in stores:
        cells = []
        for kind in ("hit", "miss"):
            run = lookups.get(f"GetEntry/{store}/{kind}")
            cells.append("n/a" if run is None else f"{in_process_ms(run) * 1e6:,.0f}")
        chase = lookups.get(f"PointerChase/{store}")
        huge = lookups.get(f"PointerChaseHugePages/{store}")
        cells += ["", "", ""] if chase is None else [
            f"{in_process_ms(chase) * 1e6:,.0f}", "n/a" if huge is None else f"{in_process_ms(huge) * 1e6:,.0f}",
            f"{chase['bytes'] / 2**20:,.1f} MiB"]
        shape, size = store.split("/")
        label = f"{int(size):,} entries, {shape}" if size.isdigit() else f"{shape} ({size})"
        out.append(f"| {label} | " + " | ".join(cells) + " |")

    out += ["", "## Targets", ""]
    missed_any = False
    for mode, times in (("fresh process", fresh_times), ("in-process", in_times)):
        for shape in shapes:
            for size in (100_000, 1_000_000):
                ours, floor = times.get((shape, size, "fretlore")), times.get((shape, size, "inih-parse"))
                if ours is None or floor is None:
                    continue
                ratio = ours / floor
                met = ratio <= 0.5
                missed_any |= not met
                out.append(f"- Load ≤ 0.5× inih's parse-only time, {shape}, {size:,} entries, {mode}: "
                           f"{ratio:.2f}× ({ms_text(ours)} ms against {ms_text(floor)} ms), {verdict(met)}"
                           + ("" if met else f": {ratio / 0.5:.2f}× the limit"))
            small, large = times.get((shape, 10_000, "fretlore")), times.get((shape, 1_000_000, "fretlore"))
            if small is not None and large is not None:
                growth = (large / 1_000_000) / (small / 10_000)
                met = growth <= 1.3
                missed_any |= not met
                out.append(f"- ns/entry at 1,000,000 ≤ 1.3× that at 10,000, {shape}, {mode}: "
                           f"{large * 1e6 / 1e6:.0f} against {small * 1e6 / 1e4:.0f} ns, {growth:.2f}×, "
                           f"{verdict(met)}")
    for shape in shapes:
        for size in sizes:
            v = fresh.get((shape, size, "fretlore"))
            if v is None:
                continue
            limit = v["file_bytes"] + 48 * size
            met = v["peak"] <= limit
            missed_any |= not met
            out.append(f"- Peak memory ≤ file + 48 B/entry, {shape}, {size:,} entries: "
                       f"{v['peak'] / 1e6:.2f} MB against {limit / 1e6:.2f} MB "
                       f"({(v['peak'] - v['file_bytes']) / size:,.0f} B/entry beyond the file), {verdict(met)}")
    for store in stores:
        shape, size = store.split("/")
        if size != "1000000":
            continue
        run = lookups.get(f"GetEntry/{store}/hit")
        if run is None:
            continue
        ns = in_process_ms(run) * 1e6
        chase = lookups.get(f"PointerChaseHugePages/{store}")
        plain = lookups.get(f"PointerChase/{store}")
        if chase is None:
            out.append(f"- `GetEntry` hit ≤ 2.2× one dependent cache miss at 1,000,000 entries, {shape}: "
                       f"{ns:,.0f} ns, no pointer chase in this run to judge it against")
            continue
        # Judged against the chase on huge pages: a miss with hardly any page walk beside it.
        miss_ns = in_process_ms(chase) * 1e6
        ratio = ns / miss_ns
        met = ratio <= 2.2
        missed_any |= not met
        beside = "" if plain is None else (f"; {ns / (in_process_ms(plain) * 1e6):.2f}× a step on ordinary "
                                           f"pages ({in_process_ms(plain) * 1e6:,.0f} ns)")
        out.append(f"- `GetEntry` hit ≤ 2.2× one dependent cache miss at 1,000,000 entries, {shape}: "
                   f"{ratio:.2f}× ({ns:,.0f} ns against {miss_ns:,.0f} ns a step of the chase on huge pages"
                   f"{beside}), {verdict(met)}" + ("" if met else f": {ratio / 2.2:.2f}× the limit"))
    if profile:
        out += ["", "Where a fresh load of 1,000,000 entries in one section spends its time "
                "(`perf record`, the heaviest symbols):", "", "```", profile, "```"]
    out += finder_section(results)
    out += startup_section(results)
    out += ["", END]

    with open(readme) as f:
        text = f.read()
    head, _, rest = text.partition(BEGIN)
    _, _, tail = rest.partition(END)
    with open(readme, "w") as f:
        f.write(head + "\n".join(out) + tail)
    print("\n".join(out))


if __name__ == "__main__":
    main()
