#!/usr/bin/env bash
# Runs some of a Qt test program's cases where Qt's accessibility layer is
# on, as it is for a screen reader's user: on an X server of their own, with
# the accessibility bus's launcher on a private D-Bus session.
# Usage: accessibility-cases.sh PROGRAM GTEST-FILTER
# Exit 77 (skipped) when Xvfb, openbox, dbus-run-session or the launcher is
# missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
filter=$2
launcher=/usr/libexec/at-spi-bus-launcher
source "$here/session.sh"
if ! x11_have_tools || ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null ||
  [[ ! -x $launcher ]]; then
  echo "Xvfb, openbox, xdotool, xprop, dbus-run-session, dbus-send and at-spi2-core are needed; skipped"
  exit 77
fi
if [[ -z ${FRETLORE_PRIVATE_BUS:-} ]]; then
  FRETLORE_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
  x11_stop_session
  rm -rf "$work"
}
x11_start_session "$work"
trap cleanup EXIT
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
x11_session_pids+=($!)
# Only once the launcher owns its name: asking for the bus earlier would have
# D-Bus start a second launcher.
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
x11_wait "$x11_deadline" owned || {
  echo "the accessibility bus did not start"
  exit 1
}
QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" --gtest_filter="$filter"
