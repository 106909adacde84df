#!/usr/bin/env bash
# Fretlore in a Wayland session: weston runs headless (no display, no GPU:
# its pixman renderer) on a socket and runtime folder of its own, and the
# built program runs on Qt's wayland platform. tests/ui/atspi/wayland_session.py
# reads its accessible tree and drives it through AT-SPI actions (a pick,
# the About box, the window menu, the diagram window, Exit; and the
# missing-file box of a copy without chords.ini), checks from the program's
# Wayland requests that the About box and the diagram window are transient
# for the main window, and from weston's screenshots that each window is on
# the screen.
# Usage: .ci/steps/25-wayland.sh [build-folder]   (default: build, as tools/build-and-test)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}

# weston, qt6-wayland, python3-pyatspi, at-spi2-core and dbus are in the list.
"$top/tools/install-deps"

fail() {
  echo "25-wayland: $*" >&2
  exit 1
}

program=$build/bin/Fretlore
if [[ ! -e $program ]]; then
  # The build was made without the desktop program (no Qt 6, or
  # FRETLORE_BUILD_UI=OFF); there is nothing to run.
  echo "25-wayland: the build has no desktop program; skipped"
  exit 0
fi

work=$(readlink -f "$(mktemp -d)")
weston_pid=
cleanup() {
  [[ -z $weston_pid ]] || kill -- "-$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Wayland clients find the compositor's socket in XDG_RUNTIME_DIR, which
# must be the user's own and closed to others.
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=wayland-fretlore-ci
# One colour and no panel, so that whatever is not that colour is a window;
# never idle, so the screen is never blanked or locked under a slow run.
background=204a87
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0

[shell]
background-color=0xff$background
panel-position=none
locking=false
EOF

say_weston() {
  echo "25-wayland: weston's log:" >&2
  tail -n 40 "$work/weston.log" >&2 2>/dev/null || true
}

echo "-- starting weston headless"
# --debug offers the screenshot protocol weston-screenshooter uses. Its own
# process group, so that one signal ends it and the clients it starts.
XDG_RUNTIME_DIR=$runtime setsid weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
  --width=800 --height=600 --socket=$socket --debug --log="$work/weston.log" </dev/null >"$work/weston.out" 2>&1 &
weston_pid=$!
for _ in $(seq 600); do
  [[ -S $runtime/$socket ]] && break
  kill -0 "$weston_pid" 2>/dev/null || { say_weston; fail "weston ended before it opened its socket"; }
  sleep 0.1
done
[[ -S $runtime/$socket ]] || { say_weston; fail "weston opened no socket $runtime/$socket within a minute"; }

echo "-- driving the program through AT-SPI on Qt's wayland platform"
status=0
# Every wait inside has its own deadline; this one ends a run that hangs
# between them.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket timeout --kill-after=10 600 \
  dbus-run-session -- /usr/bin/python3 "$top/tests/ui/atspi/wayland_session.py" "$program" "$work" "$background" \
  || status=$?
if ((status != 0)); then
  for log in "$work"/wayland.log "$work"/bare-wayland.log; do
    [[ -f $log ]] || continue
    # The program's own messages, without the protocol lines.
    echo "25-wayland: what the program said ($(basename "$log")):" >&2
    grep -v '^\[ *[0-9.]*\]' "$log" | tail -n 20 >&2 || true
  done
  say_weston
  ((status != 124)) || fail "the session did not end within ten minutes"
  fail "the program did not behave under Wayland (see the FAILED lines above)"
fi
kill -0 "$weston_pid" 2>/dev/null || { say_weston; fail "weston ended during the run"; }
echo "25-wayland: all checks passed"
