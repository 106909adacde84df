#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64, its tests run under Wine, and
# the package a user downloads holds what its README.txt promises.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-win64
"$top/tools/test-windows" "$build"

(cd "$build" && cpack -G ZIP >/dev/null)
zip=$build/Fretlore-1.0-win64.zip
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
expected=$(printf '%s\n' Fretlore-1.0-win64/Fretlore.EXE Fretlore-1.0-win64/README.txt \
  Fretlore-1.0-win64/chords.ini Fretlore-1.0-win64/fretlore-check.exe | LC_ALL=C sort)
if [[ "$listing" != "$expected" ]]; then
  echo "unexpected contents of $zip:" >&2
  echo "$listing" >&2
  exit 1
fi
echo "$zip holds Fretlore.EXE, chords.ini, fretlore-check.exe and README.txt"
