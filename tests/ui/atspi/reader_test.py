#!/usr/bin/python3
"""What a screen reader hears of the built program, read over AT-SPI.

Starts a virtual X display, the accessibility bus and the program, then walks
the program's accessibility tree as Orca does: role, name, value (the text a
list or box shows) and description of every control, the window menu while
it is open, the About box, the chord diagram window with its finder (Next
pressed and a shape typed through the reader), a tab box's spoken form after
a pick, and where the focus is once the About box has closed.
Run inside a private D-Bus session (dbus-run-session). Exits 77 (skipped)
when the display, the bus or pyatspi cannot start; in CI (CI=true) that is a
failure instead, so the test cannot stop counting unnoticed.
"""

import importlib.util
import os
import re
import shutil
import subprocess
import sys
import time

import accessibility_bus

SKIP = 77


def skip(reason):
    if os.environ.get("CI") == "true":
        print("FAILED: could not run, and CI allows no skip: " + reason)
        sys.exit(1)
    print("SKIPPED: " + reason)
    sys.exit(SKIP)


# Imported once the accessibility bus is known (see use_accessibility_bus):
# the library picks its bus when first used and keeps it.
pyatspi = None
if importlib.util.find_spec("pyatspi") is None:
    skip("pyatspi is not installed (Debian python3-pyatspi)")

BUS_LAUNCHER = accessibility_bus.LAUNCHER
if not shutil.which("Xvfb"):
    skip("Xvfb is not installed")
if not os.path.exists(BUS_LAUNCHER):
    skip("at-spi2-core is not installed")
if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
    skip("no D-Bus session bus; run under dbus-run-session")

failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


# How long a wait may take: long enough for a loaded two-core machine. A
# passing run stops waiting as soon as what it waits for holds.
DEADLINE_SECONDS = 90


def wait_for(condition, what, seconds=DEADLINE_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    failures.append("timed out waiting for " + what)
    return None


def start_display(processes):
    """Xvfb on a display it finds free itself: tests of other build folders
    run beside this one, and two of them on one display would meet each
    other's windows and accessibility buses."""
    read_end, write_end = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number.isdigit():
        skip("Xvfb did not start")
    return ":" + number


def start_accessibility_bus(processes):
    """Starts the accessibility bus's launcher on the private session bus and
    returns the bus's address, once the launcher answers for it."""
    found = wait_for(accessibility_bus.launch(processes), "the accessibility bus")
    if not found:
        skip("the accessibility bus did not start")
    return found


def use_accessibility_bus(address):
    """This reader on the launcher's bus, named outright, so that it never
    looks for one elsewhere. The program finds the same bus through the
    session bus; it is not told the address, because Qt 6.4 taking the
    address that way never offers its windows on the bus."""
    global pyatspi
    os.environ["AT_SPI_BUS_ADDRESS"] = address
    import pyatspi as imported
    pyatspi = imported


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "Fretlore" and app.childCount > 0:
            return app
    return None


def dialog_named(app, caption):
    for window in children(app):
        if window is not None and window.getRoleName() == "dialog" and window.name == caption:
            return window
    return None


def relation_targets(node, kind):
    return [relation.getTarget(i).name
            for relation in node.getRelationSet() if relation.getRelationType() == kind
            for i in range(relation.getNTargets())]


def selected_item(combo):
    # What Orca reads as a combo box's value: the selected item of its list.
    selected = [item.name for child in children(combo) for item in children(child)
                if item.getState().contains(pyatspi.STATE_SELECTED)]
    return selected[0] if len(selected) == 1 else selected


def press(key):
    pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)
    time.sleep(0.3)


# Keysyms of the keys the test presses.
KEYS = {"Escape": 0xFF1B, "Return": 0xFF0D, "Down": 0xFF54, "Up": 0xFF52, "Menu": 0xFF67, "space": 0x0020}

LISTS = [("A", "A", "x02220"), ("B", "B", "x24442"), ("C", "C", "x32010"), ("D", "D", "xx0232"),
         ("E", "E", "022100"), ("F", "F", "133211"), ("G", "G", "320003")]


def check_main_window(window):
    nodes = {node.name: node for node in children(window)}
    check("children of the main window", sorted(nodes),
          sorted([f"Chord list {l}" for l, _, _ in LISTS] + [f"Tab {l}" for l, _, _ in LISTS] +
                 [f"{l}..." for l, _, _ in LISTS] +
                 ["About", "Exit", "Low", "High", "Chord:", "Tab:", "Ini file version",
                  "Ini file version:", "Author:", "Author"]))
    # The arrows between the lists and their boxes are not there to hear.
    check("arrows heard", [n.name for n in children(window) if n.name in ("->", "Arrow")], [])
    for letter, chord, tab in LISTS:
        combo = nodes.get(f"Chord list {letter}")
        box = nodes.get(f"Tab {letter}")
        if combo is None or box is None:
            continue
        check(f"role of list {letter}", combo.getRoleName(), "combo box")
        check(f"value of list {letter}", text_of(combo), chord)
        check(f"selected item of list {letter}", selected_item(combo), chord)
        check(f"label of list {letter}", relation_targets(combo, pyatspi.RELATION_LABELLED_BY), [f"{letter}..."])
        check(f"role of tab box {letter}", box.getRoleName(), "text")
        check(f"value of tab box {letter}", text_of(box), tab)
    check("description of tab A", nodes["Tab A"].description,
          "A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open; "
          "notes A E A C# E")
    check("description of tab D", nodes["Tab D"].description,
          "D major, x x 0 2 3 2: low E muted, A muted, D open, G fret 2, B fret 3, high E fret 2; "
          "notes D A D F#")
    for name in ("About", "Exit"):
        check(f"role of {name}", nodes[name].getRoleName(), "push button")
    check("version box", (nodes["Ini file version"].getRoleName(), text_of(nodes["Ini file version"]),
                          relation_targets(nodes["Ini file version"], pyatspi.RELATION_LABELLED_BY)),
          ("text", "1.0", ["Ini file version:"]))
    check("author box label", relation_targets(nodes["Author"], pyatspi.RELATION_LABELLED_BY), ["Author:"])


def open_menu(window):
    press(KEYS["Menu"])
    menu = wait_for(lambda: next((c for c in children(window) if c.getRoleName() == "popup menu"), None),
                    "the window menu in the tree")
    if menu is not None:
        check("window menu items", [item.name.split("\t")[0] for item in children(menu) if item.getRoleName() == "menu item"],
              ["Minimize", "Close", "Chord Diagram", "About Fretlore..."])
    press(KEYS["Escape"])
    wait_for(lambda: all(c.getRoleName() != "popup menu" for c in children(window)), "the window menu to close")


def check_pick(window):
    # Down in list A picks its second chord; its tab box says the new tab.
    press(KEYS["Down"])
    box = next(c for c in children(window) if c.name == "Tab A")
    combo = next(c for c in children(window) if c.name == "Chord list A")
    spoken = ("A major, x 0 2 2 2 0: low E muted, A open, D fret 2, G fret 2, B fret 2, high E open; "
              "notes A E A C# E")
    changed = wait_for(lambda: text_of(box) != "x02220", "tab A to change after a pick")
    if changed:
        check("name of list A after a pick", combo.name, "Chord list A")
        check("description of tab A after a pick", box.description == spoken, False)
        # The second chord of list A is another A, higher up the neck.
        check("description of tab A speaks its chord and tab", box.description.startswith(
            "A major, " + " ".join(text_of(box)) + ": low E "), True)


def press_ctrl(letter):
    # The shortcut as a user types it: xdotool sends the real key events.
    subprocess.run(["xdotool", "key", "ctrl+" + letter], check=False)
    time.sleep(0.3)


def check_diagram(app, window):
    # Ctrl+D opens the diagram window beside the main one; the diagram says
    # the chord of list A, which keeps the keyboard.
    press_ctrl("d")
    diagram = wait_for(lambda: dialog_named(app, "Chord Diagram"), "the diagram window as a dialog")
    if diagram is None:
        return
    nodes = {c.name: c for c in children(diagram)}
    picture = nodes.get("Chord diagram")
    check("the diagram in the tree", picture is not None, True)
    if picture is not None:
        check("role of the diagram", picture.getRoleName(), "image")
        tab = text_of(next(c for c in children(window) if c.name == "Tab A"))
        check("description of the diagram", picture.description.startswith(
            "A major, " + " ".join(tab) + ": low E "), True)
        check("the diagram says what tab box A says", picture.description,
              next(c for c in children(window) if c.name == "Tab A").description)
    # The chord's name, notes and tones, and every control of the finder: a
    # role, a name, a value where it has one, and a description.
    words = {"Chord name": "A", "Notes": "A E A C# E", "Tones": "root A, third C#, fifth E"}
    for name, said in words.items():
        node = nodes.get(name)
        check(f"{name} in the diagram window", (node.getRoleName(), node.description) if node else None,
              ("label", said))
    finder = [("Tuning", "combo box", "Standard", "E2 A2 D3 G3 B3 E4"), ("Capo", "combo box", "None", "no capo"),
              ("Previous", "push button", None, None), ("Next", "push button", None, None),
              ("Voicing", "label", None, None),
              ("Name a shape", "text", "", "a tab, one symbol a string, low string first, as x32010"),
              ("Play", "push button", None, None)]
    for name, role, value, description in finder:
        node = nodes.get(name)
        check(f"role of {name}", node.getRoleName() if node else None, role)
        if node is None:
            continue
        if value is not None:
            check(f"value of {name}", text_of(node), value)
        if description is not None:
            check(f"description of {name}", node.description, description)
    for name in ("Tuning", "Capo", "Name a shape"):
        if name in nodes:
            check(f"label of {name}", relation_targets(nodes[name], pyatspi.RELATION_LABELLED_BY), [f"{name}:"])
    position = nodes.get("Voicing")
    if position is not None:
        check("the count of voicings", position.description.startswith("1 of "), True)
        check("Next says where it stands", nodes["Next"].description, "voicing " + position.description)
    sound = nodes.get("Sound")
    if sound is not None and "Play" in nodes:
        # Whether sound plays is learned on a thread of the program's: Play
        # comes on, or a reason stands beside it.
        wait_for(lambda: nodes["Play"].getState().contains(pyatspi.STATE_ENABLED) or sound.description != "",
                 "the answer to whether sound plays")
        # Play's reason, when there is one, is both beside it and its description.
        check("Play's reason", sound.description, nodes["Play"].description)
        check("Play off exactly when it has a reason",
              nodes["Play"].getState().contains(pyatspi.STATE_ENABLED), sound.description == "")
    if picture is not None and "Next" in nodes and position is not None:
        # Next, pressed through the reader, steps on; the diagram says the new voicing.
        before = picture.description
        nodes["Next"].queryAction().doAction(0)
        wait_for(lambda: position.description.startswith("2 of "), "the second voicing")
        check("Next steps on", position.description.startswith("2 of "), True)
        check("the diagram says the new voicing", picture.description != before, True)
        nodes["Previous"].queryAction().doAction(0)
        wait_for(lambda: picture.description == before, "the first voicing again")
    box = nodes.get("Name a shape")
    if box is not None:
        # A shape typed in is named; the diagram says it.
        box.queryEditableText().setTextContents("x32010")
        wait_for(lambda: nodes["Chord name"].description == "C", "the typed shape's name")
        check("a typed shape's name", nodes["Chord name"].description, "C")
        if picture is not None:
            check("the diagram says the typed shape", picture.description.startswith("C major, x 3 2 0 1 0"), True)
        box.queryEditableText().setTextContents("")
        wait_for(lambda: nodes["Chord name"].description == "A", "the chord again")
    left = nodes.get("Left-handed")
    check("role of Left-handed", left.getRoleName() if left is not None else None, "check box")
    check("role of Close", nodes["Close"].getRoleName() if "Close" in nodes else None, "push button")
    check("the main window keeps the focus",
          window.getState().contains(pyatspi.STATE_ACTIVE), True)
    # A pick in list A: the diagram follows it.
    before = picture.description if picture is not None else None
    press(KEYS["Down"])
    if picture is not None:
        check("the diagram follows a pick",
              wait_for(lambda: picture.description != before, "the diagram to follow the pick") is not None
              and picture.description != before, True)
    press(KEYS["Up"])
    if picture is not None:
        wait_for(lambda: picture.description == before, "the diagram back on the first chord")


def check_played_on(app, tab_box):
    # Played on by keyboard: a click in the diagram's corner, clear of strings
    # and frets, brings the keyboard there (the window never takes it by
    # itself); the arrows move its cursor and Space sets a dot, each said to
    # the reader. Last: the diagram window keeps the activation from here on.
    diagram = dialog_named(app, "Chord Diagram")
    if diagram is None:
        failures.append("no diagram window to play on")
        return
    nodes = {c.name: c for c in children(diagram)}
    picture = nodes.get("Chord diagram")
    if picture is None:
        return
    box = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + 3), str(box.y + 3), "click", "1"], check=False)
    if not wait_for(lambda: picture.getState().contains(pyatspi.STATE_FOCUSED), "the diagram to take the focus"):
        return
    # The chord shown is the last picked (`tab_box` shows its tab): Down goes
    # to the low string at the first fret drawn, Space changes that string.
    tab = text_of(next(c for c in children(dialog_named(app, "Fretlore")) if c.name == tab_box))
    press(KEYS["Down"])
    said = wait_for(lambda: re.fullmatch(r"low E string fret \d+, (not )?pressed", picture.description),
                    "the cursor to move")
    check("the cursor said", said is not None, True)
    press(KEYS["space"])
    changed = wait_for(lambda: re.fullmatch(r"low E string (fret \d+|open); now .+", picture.description),
                       "the change to be said")
    check("a change is said", changed is not None, True)
    shape = text_of(nodes["Name a shape"])
    check("the shape box shows the shape played", (len(shape), shape != tab, shape[1:] == tab[1:]), (6, True, True))


def check_about(app):
    press(KEYS["Return"])
    about = wait_for(lambda: dialog_named(app, "About this program"), "the About box as a dialog")
    if about is not None:
        names = [(c.getRoleName(), c.name) for c in children(about)]
        check("the About box's OK button", ("push button", "OK") in names, True)
        check("the About box's thank-you text",
              any(role == "label" and name.startswith("Thank you") for role, name in names), True)
    press(KEYS["Escape"])
    if about is not None:
        wait_for(lambda: dialog_named(app, "About this program") is None, "the About box to close")


def check_focus_after_about(app, window):
    # Real keys (xdotool): Tab, Tab to list B, Enter opens the About box,
    # Escape closes it. The focus is back on list B, so the next Down picks in
    # list B, and list A keeps its chord.
    nodes = {c.name: c for c in children(window)}
    list_a, list_b = nodes["Chord list A"], nodes["Chord list B"]
    a_before, b_before = text_of(list_a), text_of(list_b)
    subprocess.run(["xdotool", "key", "Tab", "Tab"], check=False)
    if wait_for(lambda: list_b.getState().contains(pyatspi.STATE_FOCUSED), "list B to take the focus") is None:
        return
    subprocess.run(["xdotool", "key", "Return"], check=False)
    if wait_for(lambda: dialog_named(app, "About this program"), "the About box from list B") is None:
        return
    subprocess.run(["xdotool", "key", "Escape"], check=False)
    wait_for(lambda: dialog_named(app, "About this program") is None, "the About box to close")
    focused = wait_for(lambda: next((c.name for c in children(window)
                                     if c.getState().contains(pyatspi.STATE_FOCUSED)), None),
                       "a control of the main window to have the focus")
    check("the focus after the About box", focused, "Chord list B")
    subprocess.run(["xdotool", "key", "Down"], check=False)
    wait_for(lambda: text_of(list_b) != b_before or text_of(list_a) != a_before, "a list to pick")
    check("list B after Down", text_of(list_b) != b_before, True)
    check("list A after Down", text_of(list_a), a_before)


def main():
    program = sys.argv[1]
    processes = []
    try:
        os.environ["DISPLAY"] = start_display(processes)
        use_accessibility_bus(start_accessibility_bus(processes))
        environment = {name: value for name, value in os.environ.items() if name != "AT_SPI_BUS_ADDRESS"}
        environment.update(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        processes.append(subprocess.Popen([program], env=environment,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        try:
            app = wait_for(find_app, "the program on the accessibility bus")
        except Exception as error:  # the bus itself did not answer
            skip(f"the accessibility bus did not answer ({error})")
        if app is None:
            skip("the program never reached the accessibility bus")
        failures.clear()
        window = wait_for(lambda: dialog_named(app, "Fretlore"), "the main window as dialog \"Fretlore\"")
        if window is not None:
            wait_for(lambda: window.childCount > 0, "the main window's controls")
            check_main_window(window)
            open_menu(window)
            check_about(app)
            check_diagram(app, window)
            check_pick(window)
            # Last: it leaves the keyboard in the diagram window. Before it,
            # the focus check picked list B's second chord.
            check_focus_after_about(app, window)
            check_played_on(app, "Tab B")
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
    for failure in failures:
        print("FAILED: " + failure)
    print(f"{len(failures)} failures")
    sys.exit(1 if failures else 0)


main()
