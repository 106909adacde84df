#!/usr/bin/env bash
# Fretlore in a Wayland session: weston runs headless (no display, no GPU:
# its pixman renderer) on a socket and runtime folder of its own, and the
# built program runs on Qt's wayland platform. tests/ui/atspi/wayland_session.py
# reads its accessible tree and drives it through AT-SPI actions (a pick,
# the About box, the window menu, the diagram window, Exit; and the
# missing-file box of a copy without chords.ini), checks from the program's
# Wayland requests that the About box and the diagram window are transient
# for the main window, and from weston's screenshots that each window is on
# the screen. Then, in a weston with a keyboard (on Xvfb), that the keys go
# on to the chord list once the diagram window has opened.
# Usage: .ci/steps/25-wayland.sh [build-folder]   (default: build, as tools/build-and-test)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}

# weston, qt6-wayland, python3-pyatspi, at-spi2-core, dbus, xvfb and
# xdotool are in the list.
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
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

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

say_log() {
  echo "25-wayland: $(basename "$1"):" >&2
  tail -n 40 "$1" >&2 2>/dev/null || true
}

# start_weston NAME BACKEND-OPTION...: weston on the socket NAME, in a
# runtime folder of its own (Wayland clients find the socket in
# XDG_RUNTIME_DIR, which must be the user's own and closed to others) and a
# process group of its own, so that one signal ends it and the clients it
# starts; returns once the socket is there. --debug offers the screenshot
# protocol that weston-screenshooter uses. Sets `runtime` and `weston_pid`.
start_weston() {
  local name=$1
  shift
  runtime=$work/$name
  mkdir -m 700 "$runtime"
  XDG_RUNTIME_DIR=$runtime setsid weston --config="$work/weston.ini" "$@" --use-pixman --width=800 --height=600 \
    --socket="$name" --debug --log="$work/$name.log" </dev/null >"$work/$name.out" 2>&1 &
  weston_pid=$!
  pids+=("$weston_pid")
  for _ in $(seq 600); do
    [[ -S $runtime/$name ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || {
      say_log "$work/$name.log"
      fail "weston ($*) ended before it opened its socket"
    }
    sleep 0.1
  done
  say_log "$work/$name.log"
  fail "weston ($*) opened no socket $runtime/$name within a minute"
}

# drive NAME MODE: the driver in weston's session NAME, inside a private
# D-Bus session. Every wait inside has its own deadline; `timeout` ends a
# run that hangs between them.
drive() {
  local name=$1 mode=$2 status=0
  XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$name timeout --kill-after=10 600 \
    dbus-run-session -- /usr/bin/python3 "$top/tests/ui/atspi/wayland_session.py" "$program" "$work" "$mode" \
    || status=$?
  if ((status != 0)); then
    for log in "$work"/*wayland.log; do
      [[ -f $log ]] || continue
      # The program's own messages, without the protocol lines.
      echo "25-wayland: what the program said ($(basename "$log")):" >&2
      grep -v '^\[ *[0-9.]*\]' "$log" | tail -n 20 >&2 || true
    done
    say_log "$work/$name.log"
    ((status != 124)) || fail "the run in weston's session $name did not end within ten minutes"
    fail "the program did not behave under Wayland (see the FAILED lines above)"
  fi
  kill -0 "$weston_pid" 2>/dev/null || {
    say_log "$work/$name.log"
    fail "weston ended during the run"
  }
}

echo "-- weston headless: the program driven through AT-SPI on Qt's wayland platform"
start_weston wayland-fretlore-ci --backend=headless-backend.so
drive wayland-fretlore-ci "$background"

# weston headless has no keyboard; weston on an X server has the server's,
# which xdotool types into.
echo "-- weston on Xvfb: where the keys go once the diagram window is up"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" </dev/null >"$work/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 600); do
  [[ -s $work/xvfb.display ]] && break
  sleep 0.1
done
[[ -s $work/xvfb.display ]] || {
  say_log "$work/xvfb.log"
  fail "Xvfb gave no display number within a minute"
}
DISPLAY=:$(head -n 1 "$work/xvfb.display")
export DISPLAY
start_weston wayland-fretlore-ci-keys --backend=x11-backend.so
# No window manager: the X keyboard goes where the pointer is, over weston's window.
xdotool mousemove 5 5
drive wayland-fretlore-ci-keys keyboard
echo "25-wayland: all checks passed"
