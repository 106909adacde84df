#!/usr/bin/env bash
# Runs some of a Qt test program's cases on an X server of their own with a
# window manager (openbox), where showing, activating and focusing windows is
# the window manager's say rather than Qt's offscreen platform's.
# Usage: window-manager-cases.sh PROGRAM GTEST-FILTER
# Exit 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
filter=$2
source "$here/session.sh"
x11_have_tools || {
  echo "Xvfb, openbox, xdotool and xprop are needed; skipped"
  exit 77
}

work=$(mktemp -d)
cleanup() {
  x11_stop_session
  rm -rf "$work"
}
x11_start_session "$work"
trap cleanup EXIT
QT_QPA_PLATFORM=xcb "$program" --gtest_filter="$filter"
