#!/usr/bin/env python3
"""Runs fretlore-check and fretlore-chart with options, paths and a file that
hold escape sequences and bidirectional controls, and checks the bytes they
print: no raw control character reaches the terminal but the line feeds
ending their lines, on stdout or stderr, whatever the run; each such text is
shown escaped; the dump and the chart still read back as the same text.

Usage: RawControls.py WORK_FOLDER FRETLORE_CHECK FRETLORE_CHART [EMULATOR...]
"""
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

BIDI = {0x061C, 0x200E, 0x200F, *range(0x202A, 0x202F), *range(0x2066, 0x206A)}
ESC = '\x1b'
RLO = '\u202e'

failures = []


def raw_controls(data):
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as error:
        return [f'not UTF-8: {error}']
    return sorted({hex(ord(c)) for c in text
                   if (ord(c) < 0x20 and c != '\n') or 0x7F <= ord(c) <= 0x9F or ord(c) in BIDI})


def run(what, command, status, shows=(), folder=None):
    """Runs the tool; its exit status must be `status`, and stderr or stdout
    must hold each text of `shows`."""
    result = subprocess.run(command, cwd=folder, capture_output=True, timeout=600)
    for stream, data in (('stdout', result.stdout), ('stderr', result.stderr)):
        controls = raw_controls(data)
        if controls:
            failures.append(f'{what}: raw controls on {stream}: {controls}: {data[:300]!r}')
    if result.returncode != status:
        failures.append(f'{what}: exit status {result.returncode}, not {status}: {result.stderr[:300]!r}')
    printed = (result.stdout + result.stderr).decode('utf-8', 'replace')
    for text in shows:
        if text not in printed:
            failures.append(f'{what}: {text!r} is not in what it printed: {printed[:300]!r}')
    return result


def main():
    work, check, chart, find = sys.argv[1:5]
    emulator = sys.argv[5:]
    os.makedirs(work, exist_ok=True)
    tools = {'fretlore-check': emulator + [check], 'fretlore-chart': emulator + [chart]}
    finder = emulator + [find]

    option = f'--x{ESC}[31m{RLO}y'
    option_shown = '"--x\\x1B[31m\\u202Ey"'
    missing = os.path.join(work, f'gone{ESC}]0;title\x07{RLO}.ini')
    missing_shown = 'gone\\x1B]0;title\\x07\\u202E.ini'
    for name, tool in tools.items():
        run(f'{name} with an unknown option', tool + [option], 2, [option_shown])
        run(f'{name} with a file that is not there', tool + [missing], 2, [missing_shown])
    run('fretlore-check with two files', tools['fretlore-check'] + [missing, f'b{RLO}{ESC}c'], 2,
        [missing_shown, '" and "b\\u202E\\x1Bc"'])
    run('fretlore-check --dump of a file that is not there', tools['fretlore-check'] + ['--dump', missing], 2)

    # fretlore-find quotes what it could not read: a chord, a tab, a tuning, an option.
    run('fretlore-find with an unknown option', finder + [option], 2, [option_shown])
    run('fretlore-find with no chord', finder + [f'C{ESC}[31m{RLO}7'], 2, ['"C\\x1B[31m\\u202E7"'])
    run('fretlore-find with no tab', finder + ['--name', f'x3{ESC}2{RLO}10'], 2, ['x3\\x1B2'])
    run('fretlore-find with no tuning', finder + ['--tuning', f'E2{ESC}{RLO}', 'C'], 2, ['E2\\x1B\\u202E'])

    # A file whose name and text hold them. Windows allows no control in a
    # file's name, so under its emulator the name holds the override alone.
    name = f'named{RLO}.ini' if emulator else f'named{ESC}[2J{RLO}.ini'
    version = f'1{ESC}[31m{RLO}\u2066\u009b\u007f\u0085'
    text = (f'[Version]\nIniver={version}\nAuthor=\r me\n[AChords]\nA={ESC}]0;x\x07\n'
            f'[Odd{ESC}{RLO}]\nk=\u200fv\u061c\n')
    with open(os.path.join(work, name), 'wb') as file:
        file.write(text.encode('utf-8'))
    shown_name = name.replace(ESC, '\\x1B').replace(RLO, '\\u202E')
    run('fretlore-check of the file', tools['fretlore-check'] + [name], 1, [shown_name + ':', '\\u202E'],
        folder=work)
    dump = run('fretlore-check --dump of the file', tools['fretlore-check'] + ['--dump', name], 0, folder=work)
    try:
        sections = json.loads(dump.stdout)['sections']
        if sections[0]['entries'][0]['value'] != version:
            failures.append(f'the dump changed the version: {sections[0]["entries"][0]["value"]!r}')
        if sections[2]['name'] != f'Odd{ESC}{RLO}':
            failures.append(f'the dump changed a section name: {sections[2]["name"]!r}')
    except (ValueError, KeyError, IndexError) as error:
        failures.append(f'the dump does not read back: {error}')
    svg = run('fretlore-chart of the file', tools['fretlore-chart'] + ['--svg', name], 0, folder=work)
    try:
        ElementTree.fromstring(svg.stdout)
    except ElementTree.ParseError as error:
        failures.append(f'the chart is not well-formed XML: {error}')

    if failures:
        sys.exit('\n'.join(failures))


if __name__ == '__main__':
    main()
