#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64, its tests run under Wine, the
# zip a user downloads holds what its README.txt promises, and the installer
# installs, runs, upgrades and uninstalls cleanly under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build-win64
"$top/tools/test-windows" "$build"

rm -f "$build"/Fretlore-*-win64.zip "$build"/Fretlore-*-win64.msi
"$top/tools/package-windows" "$build" >/dev/null
zip=$(ls "$build"/Fretlore-*-win64.zip)
folder=$(basename "$zip" .zip)
listing=$(unzip -Z1 "$zip" | LC_ALL=C sort)
mapfile -t tools < <(grep -Ev '^(#|$)' "$top/packaging/tools.txt" | awk '{ print $1 ".exe" }')
files=(Fretlore.EXE README.txt LICENSE.txt chords.ini "${tools[@]}")
expected=$(printf "$folder/%s\n" "${files[@]}" | LC_ALL=C sort)
if [[ "$listing" != "$expected" ]]; then
  echo "unexpected contents of $zip:" >&2
  echo "$listing" >&2
  exit 1
fi
# The licence as the repository has it, with Windows line ends.
unzip -p "$zip" "$folder/LICENSE.txt" | tr -d '\r' | cmp -s - "$top/LICENSE" || {
  echo "$folder/LICENSE.txt is not the repository's LICENSE" >&2
  exit 1
}
# Both texts with Windows line ends throughout, so Notepad shows them as written.
for text in README.txt LICENSE.txt; do
  if unzip -p "$zip" "$folder/$text" | grep -q $'[^\r]$\|^$'; then
    echo "$folder/$text has a line that does not end in CR LF" >&2
    exit 1
  fi
done
echo "$zip holds ${files[*]}"

"$top/tools/test-windows-installer" "$build"
