#!/usr/bin/env bash
# tools/build-and-run without a desktop session says so and stops before it
# installs or builds anything; with one (or a platform asked for) it goes on.
# The script runs from a copy whose install-deps is a stand-in that notes it
# ran and stops the script there, so that no case installs or builds.
# Usage: build-and-run-test.sh path/to/tools/build-and-run
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools"
cp "$script" "$work/tools/build-and-run"
cat >"$work/tools/install-deps" <<'STUB'
#!/usr/bin/env bash
echo "install-deps ran"
exit 3
STUB
chmod +x "$work/tools/build-and-run" "$work/tools/install-deps"

failures=0
# name | environment (VAR=value, or -VAR to unset) | exit status | a line it must print
cases=(
  "no display at all|-DISPLAY -WAYLAND_DISPLAY -QT_QPA_PLATFORM|1|needs a desktop session"
  "empty display names|DISPLAY= WAYLAND_DISPLAY= -QT_QPA_PLATFORM|1|needs a desktop session"
  "an X display|DISPLAY=:99 -WAYLAND_DISPLAY -QT_QPA_PLATFORM|3|install-deps ran"
  "a Wayland display|-DISPLAY WAYLAND_DISPLAY=wayland-0 -QT_QPA_PLATFORM|3|install-deps ran"
  "a platform asked for|-DISPLAY -WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen|3|install-deps ran"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name settings expected_status expected_text <<<"$entry"
  # env takes its -u options before the settings.
  unset_options=()
  assignments=()
  for setting in $settings; do
    if [[ $setting == -* ]]; then
      unset_options+=(-u "${setting#-}")
    else
      assignments+=("$setting")
    fi
  done
  status=0
  output=$(env "${unset_options[@]}" "${assignments[@]}" "$work/tools/build-and-run" "$work/build" 2>&1) ||
    status=$?
  if [[ $status != "$expected_status" ]]; then
    echo "FAIL $name: exit status $status, not $expected_status; it printed:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  elif ! grep -qF -- "$expected_text" <<<"$output"; then
    echo "FAIL $name: no \"$expected_text\" in what it printed:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  elif [[ $expected_status == 1 ]] && grep -qF "install-deps ran" <<<"$output"; then
    echo "FAIL $name: it went on to install" >&2
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
done
if [[ -e $work/build ]]; then
  echo "FAIL: a build folder was made" >&2
  failures=$((failures + 1))
fi
((failures == 0))
