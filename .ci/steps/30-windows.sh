#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64, its tests run under Wine, and
# the package a user downloads holds what its README.txt promises.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-win64
"$top/tools/test-windows" "$build"

rm -f "$build"/Fretlore-*-win64.zip
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/Fretlore-*-win64.zip)
folder=$(basename "$zip" .zip)
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
expected=$(printf "$folder/%s\n" Fretlore.EXE README.txt chords.ini fretlore-check.exe fretlore-chart.exe fretlore-find.exe | LC_ALL=C sort)
if [[ "$listing" != "$expected" ]]; then
  echo "unexpected contents of $zip:" >&2
  echo "$listing" >&2
  exit 1
fi
echo "$zip holds Fretlore.EXE, chords.ini, fretlore-check.exe, fretlore-chart.exe, fretlore-find.exe and README.txt"
