#!/usr/bin/env python3
"""Runs fretlore-chart on files/forbidden.ini, whose tabs hold characters XML
cannot hold and controls a terminal acts on, and reads the chart with an XML
parser: it must be well-formed, each tab's words must be there with every
character XML forbids as U+FFFD and every other one as it was, and no byte of
the document may be a raw control but its line feeds.

Usage: ParseChart.py FILES_FOLDER [EMULATOR...] FRETLORE_CHART
"""
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

BIDI = {0x061C, 0x200E, 0x200F, *range(0x202A, 0x202F), *range(0x2066, 0x206A)}

# The words of each tab of the fixture, as the chart must say them.
EXPECTED_WORDS = [
    '"\ufffd"',                    # U+FFFF
    '"\ufffd"',                    # U+FFFE
    '"x\ufffd\ufffd[31m"',         # SOH and ESC
    '"\u00ed\u00a0\u20ac"',        # a surrogate in UTF-8 form, read as Windows-1252
    '"a\tb\u0085\u007f"',          # tab, NEL and DEL are XML characters
    '"\u202eevil"',                # so is the right-to-left override
]


def raw_controls(text):
    return sorted({hex(ord(c)) for c in text
                   if (ord(c) < 0x20 and c != '\n') or 0x7F <= ord(c) <= 0x9F or ord(c) in BIDI})


def main():
    folder, command = sys.argv[1], sys.argv[2:]
    run = subprocess.run(command + ['forbidden.ini'], cwd=folder, capture_output=True, timeout=600)
    if run.returncode != 0:
        sys.exit(f'fretlore-chart failed with status {run.returncode}: {run.stderr!r}')
    try:
        root = ElementTree.fromstring(run.stdout)
    except ElementTree.ParseError as error:
        sys.exit(f'the chart is not well-formed XML: {error}')
    texts = [''.join(element.itertext()) for element in root.iter('{http://www.w3.org/2000/svg}text')]
    failures = []
    for words in EXPECTED_WORDS:
        if texts.count(words) < EXPECTED_WORDS.count(words):
            failures.append(f'no text {words!r} in the chart')
    controls = raw_controls(run.stdout.decode('utf-8'))
    if controls:
        failures.append(f'raw controls in the chart: {controls}')
    if failures:
        sys.exit('\n'.join(failures + [f'texts: {texts!r}']))


if __name__ == '__main__':
    main()
