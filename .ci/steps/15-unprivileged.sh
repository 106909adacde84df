#!/usr/bin/env bash
# The tests about files and folders that may not be read skip as root, since
# root reads everything; CI runs as root. This runs them once more as the
# unprivileged user "nobody", from a copy of the test programs that user may
# run, and fails if any of them still skips.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${FRETLORE_BUILD:-$top/build}
user=${FRETLORE_TEST_USER:-nobody}
filter='IniLoadFileFailTest.*:Files/IniHostileFilesTest.*:ReportTest.*'

if [[ $(id -u) -ne 0 ]]; then
  echo "Not root: the normal test run has run these tests already."
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/ini_tests" "$build/bin/check_tests" "$work/"
mkdir "$work/tmp"
chown "$user" "$work/tmp"
chmod 755 "$work" "$work"/*_tests

for program in ini_tests check_tests; do
  echo "== $program as $user"
  log=$work/$program.log
  if ! (cd "$work/tmp" && TMPDIR=$work/tmp runuser -u "$user" -- "$work/$program" --gtest_filter="$filter") \
      >"$log" 2>&1; then
    cat "$log"
    exit 1
  fi
  grep -E '^\[  PASSED  \]' "$log"
  if grep -q '^\[  SKIPPED \]' "$log"; then
    cat "$log"
    echo "Some tests skipped as $user."
    exit 1
  fi
done
