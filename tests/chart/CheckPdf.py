#!/usr/bin/env python3
"""Runs fretlore-chart for PDFs, checks each with qpdf, counts its pages and
renders pages with pdftoppm: there must be ink where a diagram's grid stands
and none where the page has no cell, and the page numbers must read right.

Usage: CheckPdf.py QPDF PDFTOPPM PDFTOTEXT FILES_FOLDER BUNDLED_INI [EMULATOR...] FRETLORE_CHART
"""
import os
import subprocess
import sys
import tempfile

MM_PER_INCH = 25.4
DPI = 50


def need(tool, package):
    if not tool or tool.endswith('NOTFOUND'):
        sys.exit(f'{package} is not installed (tools/install-deps installs it): the PDF cannot be checked')


def chart(command, args, folder, out):
    with open(out, 'wb') as stream:
        run = subprocess.run(command + args, cwd=folder, stdout=stream, stderr=subprocess.PIPE, timeout=600)
    if run.returncode != 0:
        sys.exit(f'fretlore-chart {args} failed with status {run.returncode}: {run.stderr!r}')


def read_pgm(path):
    """A binary greyscale PGM as (width, height, bytes)."""
    with open(path, 'rb') as stream:
        data = stream.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    if fields[0] != b'P5':
        sys.exit(f'{path}: not a binary PGM')
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height]


def darkest(image, left_mm, top_mm, right_mm, bottom_mm):
    width, height, pixels = image
    px = lambda mm: int(round(mm * DPI / MM_PER_INCH))
    values = [pixels[y * width + x]
              for y in range(px(top_mm), min(px(bottom_mm), height))
              for x in range(px(left_mm), min(px(right_mm), width))]
    return min(values)


def render(pdftoppm, pdf, page, stem):
    subprocess.run([pdftoppm, '-gray', '-r', str(DPI), '-f', str(page), '-l', str(page), pdf, stem],
                   check=True, timeout=600)
    rendered = [name for name in os.listdir(os.path.dirname(stem))
                if name.startswith(os.path.basename(stem) + '-') and name.endswith('.pgm')]
    if len(rendered) != 1:
        sys.exit(f'pdftoppm made {rendered} for page {page} of {pdf}')
    return read_pgm(os.path.join(os.path.dirname(stem), rendered[0]))


def main():
    qpdf, pdftoppm, pdftotext, folder, bundled = sys.argv[1:6]
    command = sys.argv[6:]
    # Relative to the folder the tool runs in, so a Windows build under Wine
    # finds it as well.
    bundled = os.path.relpath(bundled, folder)
    need(qpdf, 'qpdf')
    need(pdftoppm, 'poppler-utils (pdftoppm)')
    need(pdftotext, 'poppler-utils (pdftotext)')
    failures = []
    with tempfile.TemporaryDirectory() as work:
        # name, arguments, lists of chords the file has, pages expected
        cases = [
            # The bundled file: one page a list, seven lists.
            ('bundled', [bundled], 7),
            # Three lists of three chords, six voicings each: one row a chord,
            # so each list fills three rows of one page.
            ('voicings', ['--voicings', '6', 'voicings.ini'], 3),
            # Twelve voicings each take two rows: six rows a list.
            ('voicings-letter', ['--paper', 'letter', '--voicings', '6', 'voicings.ini'], 3),
            ('voicings-12', ['--voicings', '12', '--tuning', 'DADGAD', 'voicings.ini'], 3),
        ]
        for name, args, pages in cases:
            pdf = os.path.join(work, name + '.pdf')
            chart(command, args, folder, pdf)
            check = subprocess.run([qpdf, '--check', pdf], capture_output=True, text=True, timeout=600)
            if check.returncode != 0 or 'No syntax or stream encoding errors' not in check.stdout:
                failures.append(f'{name}: qpdf --check says: {check.stdout}{check.stderr}')
                continue
            count = subprocess.run([qpdf, '--show-npages', pdf], capture_output=True, text=True, check=True)
            if int(count.stdout) != pages:
                failures.append(f'{name}: {count.stdout.strip()} pages, not {pages}')
            text = subprocess.run([pdftotext, '-layout', pdf, '-'], capture_output=True, text=True,
                                  check=True).stdout
            for page in range(1, pages + 1):
                if f'Page {page} of {pages}' not in text:
                    failures.append(f'{name}: no "Page {page} of {pages}" in its text')

        # The first cell's diagram grid (the cell at the margins, its unit
        # square 24 mm wide centred in a 31 mm column, 6.6 mm under the
        # cell's top at 30 mm; the strings from a quarter to three quarters of
        # it, the frets from a fifth to four fifths): ink. A4's right margin
        # and, on the voicings chart, the rows below the third: paper.
        first = render(pdftoppm, os.path.join(work, 'bundled.pdf'), 1, os.path.join(work, 'bundled'))
        if darkest(first, 21.5, 41.4, 33.5, 55.8) > 128:
            failures.append('bundled: no ink where the first diagram stands')
        if darkest(first, 199, 30, 209, 280) < 250:
            failures.append('bundled: ink in the right margin')
        voiced = render(pdftoppm, os.path.join(work, 'voicings.pdf'), 2, os.path.join(work, 'voicings'))
        if darkest(voiced, 21.5, 41.4, 33.5, 55.8) > 128:
            failures.append('voicings: no ink where the first diagram of page 2 stands')
        row_height = (297 - 30 - 12) / 8
        if darkest(voiced, 12, 30 + 3 * row_height + 1, 198, 280) < 250:
            failures.append('voicings: ink below the third row, where no chord is')
        # The paper: A4 is 210 mm wide, Letter 8.5 inches (a pixel either way
        # as the renderer rounds).
        for name, paper, inches in (('voicings', 'A4', (210 / MM_PER_INCH, 297 / MM_PER_INCH)),
                                    ('voicings-letter', 'Letter', (8.5, 11))):
            image = render(pdftoppm, os.path.join(work, name + '.pdf'), 1, os.path.join(work, name + '-size'))
            if abs(image[0] - inches[0] * DPI) > 1 or abs(image[1] - inches[1] * DPI) > 1:
                failures.append(f'{name}: the page is {image[0]} x {image[1]} pixels at {DPI} dpi, not {paper}')
    if failures:
        sys.exit('\n'.join(failures))


if __name__ == '__main__':
    main()
