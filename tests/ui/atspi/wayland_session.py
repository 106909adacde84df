#!/usr/bin/python3
"""The program on Qt's wayland platform, driven as a reader drives it.

Runs inside a Wayland session that the caller has started (WAYLAND_DISPLAY
and XDG_RUNTIME_DIR name it: weston headless, with a one-colour background
and no panel, see .ci/steps/25-wayland.sh) and inside a private D-Bus
session (dbus-run-session). Starts the accessibility bus and the program,
then works it through AT-SPI actions alone, since a headless compositor has
no keyboard or pointer: a pick in a chord list, the About box, the window
menu and the diagram window, Exit. A copy of the program without its data
file shows the missing-file box first. The program's Wayland requests
(WAYLAND_DEBUG) tell which window is transient for which, and the
compositor's screenshots that each window is on the screen.

With "keyboard" for the background, the session is instead one with a
keyboard (weston on the X server DISPLAY names, typed into with xdotool),
and the run shows where the keys go once the diagram window is up.

Usage: wayland_session.py PROGRAM WORK-FOLDER (BACKGROUND-RRGGBB | keyboard)
Prints one line for each failure and exits 1 when there is any.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import accessibility_bus

# How long a wait may take: long enough for a loaded two-core machine. A
# passing run stops waiting as soon as what it waits for holds.
DEADLINE_SECONDS = 90

failures = []


def fail(what):
    failures.append(what)
    print("FAILED: " + what, flush=True)


def check(what, got, expected):
    if got != expected:
        fail(f"{what}: got {got!r}, expected {expected!r}")


def say(what):
    print("-- " + what, flush=True)


def wait_for(condition, what, seconds=DEADLINE_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= deadline:
            fail("timed out after %d s waiting for %s" % (seconds, what))
            return None
        time.sleep(0.1)


class Stop(Exception):
    """A step failed in a way that leaves nothing further to check."""


def need(value, what):
    if not value:
        raise Stop(what)
    return value


# -- the compositor's screenshots ------------------------------------------


def read_png(path):
    """Width, height and rows of RGB triples of an 8-bit RGB or RGBA PNG, as
    weston-screenshooter writes them."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + " is not a PNG")
    offset, header, compressed = 8, None, b""
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    step = 3 if colour == 2 else 4
    stride = width * step
    raw = zlib.decompress(compressed)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up = previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line) if step == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


class Screen:
    """What the compositor shows, through weston-screenshooter (which needs
    weston started with --debug)."""

    def __init__(self, work, background):
        self.work = work
        self.background = background
        self.count = 0

    def shot(self):
        self.count += 1
        folder = os.path.join(self.work, "shot-%02d" % self.count)
        os.mkdir(folder)
        done = subprocess.run(["weston-screenshooter"], cwd=folder, stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=DEADLINE_SECONDS, check=False)
        names = [name for name in os.listdir(folder) if name.endswith(".png")]
        if done.returncode != 0 or len(names) != 1:
            raise Stop("weston-screenshooter took no screenshot (status %d): %s"
                       % (done.returncode, done.stdout.decode(errors="replace").strip()))
        return read_png(os.path.join(folder, names[0]))

    def covered(self, image):
        """How many pixels are not the background, and their bounding box's size."""
        width, _, rows = image
        empty = self.background * width
        count, xs, ys = 0, [], []
        for y, row in enumerate(rows):
            if row == empty:
                continue
            other = [x for x in range(width) if row[3 * x:3 * x + 3] != self.background]
            count += len(other)
            xs += [other[0], other[-1]]
            ys.append(y)
        if count == 0:
            return 0, (0, 0)
        return count, (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    @staticmethod
    def changed(before, after):
        """How many pixels differ between two screenshots."""
        count = 0
        for old, new in zip(before[2], after[2]):
            if old != new:
                count += sum(1 for x in range(0, len(old), 3) if old[x:x + 3] != new[x:x + 3])
        return count


# -- the accessibility bus -----------------------------------------------------


def start_accessibility_bus(processes):
    """The bus's launcher on the private session bus; returns the bus's address."""
    return need(wait_for(accessibility_bus.launch(processes), "the accessibility bus"),
                "the accessibility bus did not start")


pyatspi = None


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a node that went away meanwhile
        return []


def named(node, name, role=None):
    return next((c for c in children(node) if c is not None and c.name == name
                 and (role is None or c.getRoleName() == role)), None)


def descendant(node, name, role, depth=3):
    """The first node under `node`, at most `depth` levels down, of that name and role."""
    for child in children(node):
        if child is None:
            continue
        if child.name == name and child.getRoleName() == role:
            return child
        if depth > 1:
            found = descendant(child, name, role, depth - 1)
            if found is not None:
                return found
    return None


def text_of(node):
    return node.queryText().getText(0, -1)


def has_state(node, state):
    return node.getState().contains(state)


def size_of(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.width, extents.height


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise Stop(f"{node.getRoleName()} {node.name!r} has no {action} action (it has {names})")
    actions.doAction(names.index(action))


def find_app(process):
    def found():
        if process.poll() is not None:
            raise Stop("the program ended (status %d) before it reached the accessibility bus" % process.returncode)
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app is not None and app.name == "Fretlore" and app.childCount > 0:
                return app
        return None

    return need(wait_for(found, "the program on the accessibility bus"), "the program never reached the bus")


def window(app, caption, role="dialog"):
    return need(wait_for(lambda: named(app, caption, role), f"the {role} {caption!r}"),
                f"no {role} {caption!r} came up")


def gone(app, caption):
    wait_for(lambda: named(app, caption) is None, f"{caption!r} to close")


# -- the program's Wayland requests ----------------------------------------------


def toplevels(log_path):
    """The program's xdg toplevels in the order it made them: title and parent
    (the toplevel it is transient for, or None), from its WAYLAND_DEBUG log."""
    made = []
    current = {}
    pattern = re.compile(r"-> (xdg_surface|xdg_toplevel)@(\d+)\.(\w+)\((.*)\)$")
    with open(log_path, errors="replace") as log:
        for line in log:
            match = pattern.search(line.rstrip())
            if match is None:
                continue
            kind, number, request, arguments = match.groups()
            if kind == "xdg_surface" and request == "get_toplevel":
                new = re.search(r"xdg_toplevel@(\d+)", arguments).group(1)
                current[new] = {"id": new, "title": None, "parent": None}
                made.append(current[new])
            elif kind == "xdg_toplevel" and number in current:
                if request == "set_title":
                    current[number]["title"] = arguments.strip('"')
                elif request == "set_parent":
                    parent = re.search(r"xdg_toplevel@(\d+)", arguments)
                    current[number]["parent"] = parent.group(1) if parent else None
                elif request == "destroy":
                    del current[number]
    return made


def check_transient(log_path, caption, owner_caption):
    made = toplevels(log_path)
    owner = next((t for t in made if t["title"] == owner_caption), None)
    child = next((t for t in reversed(made) if t["title"] == caption), None)
    if owner is None or child is None:
        fail(f"the Wayland log has no toplevel {caption!r} or {owner_caption!r}: {made}")
        return
    check(f"the toplevel {caption!r} is transient for {owner_caption!r}", child["parent"], owner["id"])


# -- the runs --------------------------------------------------------------------


def start_program(program, log_path, processes):
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("AT_SPI_BUS_ADDRESS", "DISPLAY")}
    # No X display: Qt's wayland platform, or nothing. Without a seat (weston
    # headless has none) Qt 6.4's Wayland text input dereferences the missing
    # seat as a list drops down, so the session has no input method.
    environment.update(QT_QPA_PLATFORM="wayland", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_IM_MODULE="none", WAYLAND_DEBUG="1")
    log = open(log_path, "w")
    process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    processes.append(process)
    return process


def wait_ended(process, what):
    try:
        status = process.wait(DEADLINE_SECONDS)
    except subprocess.TimeoutExpired:
        fail(f"the program still runs {DEADLINE_SECONDS} s after {what}")
        return
    check(f"the program's exit status after {what}", status, 0)


def window_size(node, what):
    """`node`'s size as a reader has it, once the compositor has given the window one."""
    size = wait_for(lambda: (lambda w, h: (w, h) if w >= 100 and h >= 100 else None)(*size_of(node)),
                    f"{what} to have its size")
    return size if size is not None else (0, 0)


def check_on_screen(screen, node, what, measure, enough, told):
    """Screenshots until `enough(measure(image), width, height)` holds for
    `node`'s window size, or the deadline; says `told(measured)` and
    returns the screenshot that showed it, or None."""
    width, height = window_size(node, what)
    if width == 0:
        return None
    seen = {}

    def shown():
        seen["image"] = screen.shot()
        seen["measured"] = measure(seen["image"])
        return enough(seen["measured"], width, height)

    if wait_for(shown, f"the screen to show {what} ({width} x {height})") is None:
        fail(f"the screen never showed {what}: {told(seen.get('measured'))}")
        return None
    say(f"{what}: {width} x {height} to a reader; {told(seen['measured'])}")
    return seen["image"]


def check_shows(screen, node, what):
    """The screen shows `node`'s window: at least nine tenths of its area is
    off the background, over a box at least its size."""
    return check_on_screen(
        screen, node, what, screen.covered,
        lambda covered, width, height: covered[0] >= 0.9 * width * height and covered[1][0] >= width
        and covered[1][1] >= height,
        lambda covered: f"{covered[0]} pixels off the background, in {covered[1][0]} x {covered[1][1]}")


def check_appears(screen, before, node, what):
    """A window that opened over others changed at least a third of its area on the screen."""
    return check_on_screen(screen, node, what, lambda image: Screen.changed(before, image),
                           lambda changed, width, height: changed >= width * height / 3,
                           lambda changed: f"{changed} pixels changed as it opened")


def check_empty(screen, what):
    if wait_for(lambda: screen.covered(screen.shot())[0] == 0, f"an empty screen {what}") is None:
        fail(f"windows were left on the screen {what}")


def run_without_data(program, work, screen, processes):
    say("a copy without chords.ini: the missing-file box, then the empty window")
    bare = os.path.join(work, "bare")
    os.mkdir(bare)
    shutil.copy2(program, bare)
    log_path = os.path.join(work, "bare-wayland.log")
    process = start_program(os.path.join(bare, os.path.basename(program)), log_path, processes)
    app = find_app(process)
    box = need(wait_for(lambda: next((c for c in children(app) if c is not None and c.name == "Fretlore"
                                      and descendant(c, "OK", "push button") is not None), None),
                        "the missing-file box"), "no missing-file box")
    check("the missing-file box's role", box.getRoleName(), "alert")
    check_shows(screen, box, "the missing-file box")
    act(descendant(box, "OK", "push button"), "Press")
    main = window(app, "Fretlore")
    wait_for(lambda: named(main, "Exit", "push button") is not None, "the empty window's controls")
    check("tab A of the window without data", text_of(need(named(main, "Tab A"), "no tab box A")), "")
    check_shows(screen, main, "the window without data")
    act(named(main, "Exit", "push button"), "Press")
    wait_ended(process, "Exit")
    check_empty(screen, "after the copy without data ended")


def run_with_data(program, work, screen, processes):
    say("the program with its chords.ini")
    log_path = os.path.join(work, "wayland.log")
    process = start_program(program, log_path, processes)
    app = find_app(process)
    main = window(app, "Fretlore")
    tab_a = need(wait_for(lambda: named(main, "Tab A"), "the main window's controls"), "no tab box A")
    need(wait_for(lambda: text_of(tab_a) == "x02220", "tab A to read x02220"), "the main window never filled tab A")
    shown = check_shows(screen, main, "the main window")

    say("a pick in list B")
    combo, tab_b = need(named(main, "Chord list B"), "no list B"), need(named(main, "Tab B"), "no tab box B")
    before = text_of(tab_b)
    items = need(children(combo), "list B has no drop-down list")[0]
    act(combo, "ShowMenu")
    wait_for(lambda: has_state(items, pyatspi.STATE_SHOWING), "list B to drop down")
    item = need(next((i for i in children(items) if i.name != text_of(combo)), None), "list B has one chord")
    act(item, "Toggle")
    wait_for(lambda: text_of(tab_b) != before, "tab B to change after the pick")
    check("list B after the pick", text_of(combo), item.name)
    wait_for(lambda: not has_state(items, pyatspi.STATE_SHOWING), "list B to close after the pick")
    picked = text_of(tab_b)

    say("the About box")
    about_button = named(main, "About", "push button")
    act(about_button, "Press")
    about = window(app, "About this program")
    check("the About box's OK button", named(about, "OK", "push button") is not None, True)
    # Modal: its owner takes nothing while it is up.
    check("the main window's About button while the About box is up",
          has_state(about_button, pyatspi.STATE_SENSITIVE), False)
    check_transient(log_path, "About this program", "Fretlore")
    if shown is not None:
        shown = check_appears(screen, shown, about, "the About box")
    act(named(about, "OK", "push button"), "Press")
    gone(app, "About this program")
    wait_for(lambda: has_state(about_button, pyatspi.STATE_SENSITIVE), "the main window to take input again")

    say("the window menu")
    act(main, "ShowMenu")
    menu = need(wait_for(lambda: next((c for c in children(main) if c.getRoleName() == "popup menu"), None),
                         "the window menu"), "the window menu did not open")
    entries = [i for i in children(menu) if i.getRoleName() == "menu item"]
    check("the window menu's items", [i.name.split("\t")[0] for i in entries],
          ["Minimize", "Close", "Chord Diagram", "About Fretlore..."])
    act(need(next((i for i in entries if i.name.startswith("Chord Diagram")), None), "no Chord Diagram item"),
        "Press")
    wait_for(lambda: all(c.getRoleName() != "popup menu" for c in children(main)), "the window menu to close")

    say("the diagram window")
    diagram = window(app, "Chord Diagram")
    picture = need(wait_for(lambda: named(diagram, "Chord diagram"), "the diagram"), "no diagram")
    check("the diagram speaks the pick's tab", " ".join(picked) + ":" in picture.description, True)
    # It never takes the keyboard: none of its controls has the focus.
    check("focused controls of the diagram window",
          [c.name for c in children(diagram) if has_state(c, pyatspi.STATE_FOCUSED)], [])
    check("the diagram window is active", has_state(diagram, pyatspi.STATE_ACTIVE), False)
    check_transient(log_path, "Chord Diagram", "Fretlore")
    if shown is not None:
        check_appears(screen, shown, diagram, "the diagram window")

    say("Exit")
    act(named(main, "Exit", "push button"), "Press")
    wait_ended(process, "Exit")
    check_empty(screen, "after Exit")


def xdotool_key(keys):
    done = subprocess.run(["xdotool", "key", keys], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=DEADLINE_SECONDS, check=False)
    if done.returncode != 0:
        raise Stop(f"xdotool could not type {keys}: {done.stdout.decode(errors='replace').strip()}")


def run_keyboard(program, work, processes):
    """In a compositor with a keyboard (weston on an X server, typed into
    with xdotool), the diagram window, which the compositor hands the
    keyboard as it maps, leaves the keys with the chord list they went to."""
    say("the diagram window and the keyboard")
    log_path = os.path.join(work, "keyboard-wayland.log")
    process = start_program(program, log_path, processes)
    app = find_app(process)
    main = window(app, "Fretlore")
    tab_a = need(wait_for(lambda: named(main, "Tab A"), "the main window's controls"), "no tab box A")
    need(wait_for(lambda: text_of(tab_a) == "x02220", "tab A to read x02220"), "the main window never filled tab A")
    need(wait_for(lambda: has_state(main, pyatspi.STATE_ACTIVE), "the main window to take the keyboard"),
         "the compositor never gave the main window the keyboard")
    xdotool_key("ctrl+d")
    diagram = window(app, "Chord Diagram")
    picture = need(wait_for(lambda: named(diagram, "Chord diagram"), "the diagram"), "no diagram")
    if wait_for(lambda: has_state(diagram, pyatspi.STATE_ACTIVE),
                "the compositor to hand the diagram window the keyboard", seconds=10) is None:
        fail("weston kept the keyboard with the main window, so this run shows nothing of where keys go")
    before, spoken = text_of(tab_a), picture.description
    xdotool_key("Down")
    if wait_for(lambda: text_of(tab_a) != before, "list A to take the Down key") is not None:
        wait_for(lambda: picture.description != spoken, "the diagram to follow the pick")
    act(named(main, "Exit", "push button"), "Press")
    wait_ended(process, "Exit")


def main():
    global pyatspi
    program, work, background = sys.argv[1], sys.argv[2], sys.argv[3]
    for name in ("WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"):
        if name not in os.environ:
            print(f"FAILED: {name} is not set: run inside the Wayland session and dbus-run-session")
            sys.exit(1)
    processes = []
    try:
        if background != "keyboard":
            screen = Screen(work, bytes.fromhex(background))
            say("the empty screen")
            # The shell draws its background once it has started.
            check_empty(screen, "before the program starts")
        os.environ["AT_SPI_BUS_ADDRESS"] = start_accessibility_bus(processes)
        import pyatspi as imported
        pyatspi = imported
        if background == "keyboard":
            run_keyboard(program, work, processes)
        else:
            for run in (run_without_data, run_with_data):
                run(program, work, screen, processes)
    except Stop as stop:
        fail(str(stop))
    except Exception as error:  # an AT-SPI call that failed: the program crashed or hung
        fail(f"{type(error).__name__}: {error}")
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
