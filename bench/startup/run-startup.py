#!/usr/bin/env python3
"""Times Fretlore's start-up against a bare dialog with the same controls.

Usage: run-startup.py --platform linux|wine --bin DIR --watch WATCHER --data CHORDS_INI
                      --rounds N --out JSON [--log FILE]

On a private Xvfb display of its own, the watcher (fretlore-startup-watch)
starts each program and times it from exec to the map of the window captioned
"Fretlore", and reads its peak memory and the shared libraries it has mapped.
Fretlore reads chords.ini beside its executable, so every data file gets a
folder of its own with a copy of the program: the bundled file, and generated
files of 1,000, 100,000 and 1,000,000 lines (the bundled file's sections
first, then further sections of Key=tab entries). Each round runs, for every
file, Fretlore, the bare dialog (under Wine also the bare dialog with
Fretlore.EXE's application manifest, fretlore-bare-dialog-manifest, when it
was built) and the reader's own load of that file (fretlore-startup-load), so
a busy spell of the machine falls on all of them alike; with the bundled file
the programs take BUNDLED_REPEATS turns a round, in alternating order. The
n-th start-ups of the programs with one file come from the same turn, so each
of the program's start-ups can be set against the bare dialog's beside it. The first starts are
warm-up (fonts, the page cache and, under Wine, the prefix and its services)
and are kept apart.

With --feel FEEL_WATCHER, the program's answers to input follow on the same
display: each of --feel-starts starts of the program with the bundled file
measures Ctrl+D to the diagram window painted, picks in a list to the tab box
and the diagram painted, and Play to the first sound at the null sink of a
PulseAudio server the script starts for the run (when pulseaudio and parec
are installed); see bench/startup/FeelWatch.cpp.

For "wine" the programs are the cross-built .exe files, run by wine in a
prefix made in a temporary folder, with one wineserver for the whole run.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

GENERATED_LINES = [1_000, 100_000, 1_000_000]
CAPTION = "Fretlore"
WARM_UP_ROUNDS = 3
# The bundled file's start-ups are the ones judged against a target a few per
# cent away, while one start-up varies by more than that: each round starts
# every program this many times with it, the order reversed every other time,
# so that the medians rest on more start-ups and neither program is always
# the one that follows the other.
BUNDLED_REPEATS = 3
ENTRIES_PER_SECTION = 1_000


def write_generated(path, bundled_text, lines):
    """The bundled file, then sections of Key=tab entries up to `lines` lines."""
    out = bundled_text if bundled_text.endswith("\n") else bundled_text + "\n"
    count = out.count("\n")
    parts = [out]
    section = 0
    while count < lines:
        parts.append(f"[Extra{section:04d}]\n")
        count += 1
        for entry in range(min(ENTRIES_PER_SECTION, lines - count)):
            parts.append(f"Chord{section:04d}x{entry:04d}=x{entry % 10}2{section % 10}1{entry % 7}\n")
            count += 1
        section += 1
    with open(path, "w", newline="\n") as f:
        f.write("".join(parts))


def line_count(path):
    with open(path, "rb") as f:
        return f.read().count(b"\n")


class Xvfb:
    """A display of our own; Xvfb picks a free number and writes it once ready. It
    must not reset when its last client leaves, as it does between two start-ups:
    a watcher that connects during the reset is refused."""

    def __init__(self, work):
        self.read_end, write_end = os.pipe()
        self.log = open(os.path.join(work, "xvfb.log"), "w")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=self.log, stderr=self.log)
        os.close(write_end)
        with os.fdopen(self.read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def charmap(env):
    return subprocess.run(["locale", "charmap"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True).stdout.strip()


def with_utf8_locale(env):
    """`env` with a UTF-8 locale, as tools/utf8-locale.sh chooses one: Wine
    maps file names through the locale's character set, which in the C
    locale (no LANG) is ASCII."""
    if charmap(env) == "UTF-8":
        return env
    installed = subprocess.run(["locale", "-a"], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True).stdout.split()
    for candidate in ["C.UTF-8"] + [name for name in installed if name.lower().endswith(("utf8", "utf-8"))]:
        if charmap(dict(env, LC_ALL=candidate)) == "UTF-8":
            return dict(env, LC_ALL=candidate)
    sys.exit("no UTF-8 locale here, and Wine needs one for file names beyond ASCII")


class Wine:
    """A Wine prefix of our own, made fresh, with one server kept running."""

    def __init__(self, work, env):
        self.env = dict(with_utf8_locale(env), WINEPREFIX=os.path.join(work, "prefix"), WINEARCH="win64",
                        WINEDEBUG="-all")
        os.mkdir(self.env["WINEPREFIX"], 0o700)
        started = time.monotonic()
        subprocess.run(["wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        subprocess.run(["wineserver", "-w"], env=self.env, check=True)
        subprocess.run(["wineserver", "-p"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        subprocess.run(["wine", "cmd.exe", "/c", "exit"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.prefix_seconds = time.monotonic() - started

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL)


class PulseServer:
    """A PulseAudio server of our own with one null sink, on a socket in `work`,
    so that no sound goes to the machine's own server; None where pulseaudio or
    parec is missing."""

    SINK = "fretlore_bench"

    @staticmethod
    def start(work):
        if not shutil.which("pulseaudio") or not shutil.which("parec") or not shutil.which("pactl"):
            return None
        return PulseServer(work)

    def __init__(self, work):
        folder = os.path.join(work, "pulse")
        for name in ("home", "run"):
            os.makedirs(os.path.join(folder, name), mode=0o700)
        self.address = "unix:" + os.path.join(folder, "native")
        self.log = open(os.path.join(folder, "server.log"), "w")
        self.process = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--system=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
             "--realtime=no", "--high-priority=no", "--log-target=stderr",
             "-L", f"module-null-sink sink_name={self.SINK}",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={folder}/native"],
            env={"HOME": os.path.join(folder, "home"), "XDG_RUNTIME_DIR": os.path.join(folder, "run"),
                 "PATH": "/usr/bin:/bin"},
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + 60
        while subprocess.run(["pactl", "-s", self.address, "info"], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise SystemExit("the PulseAudio server for the feel runs did not start")
            time.sleep(0.1)

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Runner:
    def __init__(self, args, env, log):
        self.args, self.env, self.log = args, env, log
        self.wine = args.platform == "wine"
        suffix = ".exe" if self.wine else ""
        self.program = os.path.join(args.bin, "Fretlore.EXE" if self.wine else "Fretlore")
        # The bare dialogs by their key in the results: the plain one, and the
        # one with the program's manifest where there is one.
        self.bares = {"bare": os.path.join(args.bin, "fretlore-bare-dialog" + suffix)}
        with_manifest = os.path.join(args.bin, "fretlore-bare-dialog-manifest" + suffix)
        if self.wine and os.path.exists(with_manifest):
            self.bares["bare_manifest"] = with_manifest
        self.loader = os.path.join(args.bin, "fretlore-startup-load" + suffix)

    def command(self, program, *arguments):
        return (["wine", program] if self.wine else [program]) + list(arguments)

    def watch(self, program, libraries=None):
        """One start-up's figures; the libraries it mapped are added to the set `libraries`."""
        line = subprocess.run([self.args.watch, "--caption", CAPTION] + self.command(program), env=self.env,
                              stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True, check=True).stdout
        figures = json.loads(line)
        mapped = figures.pop("libraries", [])
        if libraries is not None:
            libraries.update(mapped)
        self.log.write(f"start {os.path.basename(os.path.dirname(program))}/{os.path.basename(program)}: "
                       f"{figures['map_ns'] / 1e6:.1f} ms, {figures['peak_bytes'] / 2**20:.1f} MiB, "
                       f"{figures['maps_before']} windows before\n")
        return figures

    def feel(self, program, env, plays):
        """One start's answers to input, from the feel watcher."""
        a = self.args
        command = [a.feel, "--opens", str(a.feel_opens), "--picks", str(a.feel_picks)]
        if plays:
            command += ["--plays", str(a.feel_plays), "--monitor", PulseServer.SINK + ".monitor"]
        line = subprocess.run(command + self.command(program), env=env, stdout=subprocess.PIPE,
                              stdin=subprocess.DEVNULL, text=True, check=True).stdout
        figures = json.loads(line)
        self.log.write(f"feel {os.path.basename(program)}: first Ctrl+D {figures['open_first_ms']} ms, "
                       f"{len(figures['open_ms'])} more, {len(figures['pick_ms'])} picks, "
                       f"{len(figures['play_ms'])} plays, {figures['failures']} failures\n")
        return figures

    def load(self, data_file):
        path = windows_path(data_file) if self.wine else data_file
        ns = int(subprocess.run(self.command(self.loader, path), env=self.env, stdout=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, text=True, check=True).stdout.split()[0])
        self.log.write(f"load {os.path.basename(os.path.dirname(data_file))}: {ns / 1e6:.2f} ms\n")
        return ns


def prepare_files(work, runner, bundled):
    """One folder a data file, with a copy of the program beside its chords.ini."""
    with open(bundled) as f:
        bundled_text = f.read()
    files = []
    for name, lines in [("bundled", None)] + [(f"{n}-lines", n) for n in GENERATED_LINES]:
        folder = os.path.join(work, name)
        os.mkdir(folder)
        data = os.path.join(folder, "chords.ini")
        if lines is None:
            shutil.copyfile(bundled, data)
        else:
            write_generated(data, bundled_text, lines)
        program = os.path.join(folder, os.path.basename(runner.program))
        shutil.copy2(runner.program, program)
        files.append({"name": name, "lines": line_count(data), "bytes": os.path.getsize(data),
                      "program": program, "data": data})
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--platform", choices=["linux", "wine"], required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--watch", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--out", required=True)
    parser.add_argument("--log")
    parser.add_argument("--feel")
    parser.add_argument("--feel-starts", type=int, default=5)
    parser.add_argument("--feel-opens", type=int, default=10)
    parser.add_argument("--feel-picks", type=int, default=20)
    parser.add_argument("--feel-plays", type=int, default=6)
    args = parser.parse_args()

    log = open(args.log, "a") if args.log else sys.stderr
    work = tempfile.mkdtemp(prefix="fretlore-startup-")
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
    env.pop("QT_QPA_PLATFORM", None)
    xvfb = wine = pulse = None
    try:
        xvfb = Xvfb(work)
        env["DISPLAY"] = xvfb.display
        result = {"platform": args.platform, "rounds": args.rounds, "warm_up_rounds": WARM_UP_ROUNDS,
                  "bundled_repeats": BUNDLED_REPEATS}
        if args.platform == "wine":
            wine = Wine(work, env)
            env = wine.env
            result["wine_prefix_seconds"] = round(wine.prefix_seconds, 1)
            result["wine_version"] = subprocess.run(["wine", "--version"], env=env, stdout=subprocess.PIPE,
                                                    text=True).stdout.strip()
        runner = Runner(args, env, log)
        files = prepare_files(work, runner, args.data)
        result["files"] = [{k: f[k] for k in ("name", "lines", "bytes")} for f in files]

        log.write(f"-- {args.platform}: warm-up, {WARM_UP_ROUNDS} rounds\n")
        warm_up = {"fretlore": [], **{kind: [] for kind in runner.bares}}
        for _ in range(WARM_UP_ROUNDS):
            warm_up["fretlore"].append(runner.watch(files[0]["program"]))
            for kind, bare in runner.bares.items():
                warm_up[kind].append(runner.watch(bare))
            runner.load(files[0]["data"])
        result["warm_up"] = warm_up

        runs = {kind: {f["name"]: [] for f in files} for kind in ["fretlore", *runner.bares, "load_ns"]}
        # The shared libraries each program had mapped once its window was
        # painted, with the bundled file, over all its start-ups.
        libraries = {kind: set() for kind in ["fretlore", *runner.bares]}
        for round_number in range(args.rounds):
            log.write(f"-- {args.platform}: round {round_number + 1} of {args.rounds}\n")
            for f in files:
                bundled = f is files[0]
                for repeat in range(BUNDLED_REPEATS if bundled else 1):
                    turn = [("fretlore", f["program"]), *runner.bares.items()]
                    if (round_number + repeat) % 2:
                        turn.reverse()
                    for kind, program in turn:
                        runs[kind][f["name"]].append(runner.watch(program, libraries[kind] if bundled else None))
                runs["load_ns"][f["name"]].append(runner.load(f["data"]))
            log.flush()
        result["runs"] = runs
        result["libraries"] = {kind: sorted(names) for kind, names in libraries.items()}

        if args.feel:
            pulse = PulseServer.start(work)
            feel_env = dict(env, PULSE_SERVER=pulse.address) if pulse else env
            log.write(f"-- {args.platform}: feel, {args.feel_starts} starts"
                      + ("" if pulse else " (no pulseaudio and parec: Play not measured)") + "\n")
            feel = {"starts": args.feel_starts, "opens": args.feel_opens, "picks": args.feel_picks,
                    "plays": args.feel_plays if pulse else 0, "runs": []}
            for _ in range(args.feel_starts):
                feel["runs"].append(runner.feel(files[0]["program"], feel_env, pulse is not None))
                log.flush()
            result["feel"] = feel
    finally:
        if pulse:
            pulse.stop()
        if wine:
            wine.stop()
        if xvfb:
            xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)

    with open(args.out, "w") as f:
        json.dump(result, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
