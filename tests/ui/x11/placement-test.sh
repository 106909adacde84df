#!/usr/bin/env bash
# Where the windows land under a window manager: the first window of a start
# (the main window, or the message box of a start without chords.ini) with
# its frame centred on the work area, and the About box centred over the
# main window's frame, as they were placed, caption and all.
# Usage: placement-test.sh PROGRAM   (its chords.ini beside it)
# Exit 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
source "$here/session.sh"
x11_have_tools || {
  echo "Xvfb, openbox, xdotool and xprop are needed; skipped"
  exit 77
}

work=$(mktemp -d)
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  x11_stop_session
  rm -rf "$work"
}
problems=()
problem() { problems+=("$*"); }
fail() {
  for text in "${problems[@]}"; do echo "placement-test: $text" >&2; done
  echo "placement-test: $*" >&2
  exit 1
}

# "x y width height" of the frame around window $1, once the window manager
# has framed it.
frame_of() {
  local extents left right top bottom x y width height
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$') || return 1
  IFS=', ' read -r left right top bottom <<<"$extents"
  x=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
  width=$(xwininfo -id "$1" | sed -n 's/^ *Width: *//p')
  height=$(xwininfo -id "$1" | sed -n 's/^ *Height: *//p')
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}
framed() { frame_of "$1" >/dev/null; }

# The top-left corner that centres a frame of $3 x $4 over the rectangle
# $5 $6 $7 $8, halves rounded down (towards the top-left).
centred() {
  awk -v w="$3" -v h="$4" -v ox="$5" -v oy="$6" -v ow="$7" -v oh="$8" 'function half(d) {
      return d >= 0 ? int(d / 2) : -int((1 - d) / 2)
    } BEGIN { printf "%d %d\n", ox + half(ow - w), oy + half(oh - h) }'
}

# Window $2 (named for the message) must have its frame at the corner that
# centres it over "$3" ("x y width height").
expect_centred() {
  local frame x y width height want
  frame=$(frame_of "$1")
  read -r x y width height <<<"$frame"
  want=$(centred $x $y $width $height $3)
  [[ "$x $y" == "$want" ]] || problem "$2: frame at $x,$y (${width}x$height), centred would be at ${want/ /,}"
}

x11_start_session "$work"
trap cleanup EXIT
# openbox announces itself before it has worked out the work area.
work_area() { xprop -root _NET_WORKAREA | grep -o '[0-9][0-9, ]*$' | tr -d ,; }
x11_wait "$x11_deadline" work_area >/dev/null || fail "the window manager gave no work area"
read -r _ _ area_width area_height _ < <(work_area)
area="0 0 $area_width $area_height"

# A start without its data file: the message box is the first window.
mkdir "$work/alone"
cp "$program" "$work/alone/"
QT_QPA_PLATFORM=xcb HOME=$work "$work/alone/$(basename "$program")" >"$work/alone.log" 2>&1 &
program_pid=$!
x11_wait "$x11_deadline" x11_find_window Fretlore || fail "the message box did not open"
box=$(x11_find_window Fretlore)
x11_wait "$x11_deadline" framed "$box" || fail "the message box was not framed"
expect_centred "$box" "the message box" "$area"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

QT_QPA_PLATFORM=xcb HOME=$work "$program" >"$work/program.log" 2>&1 &
program_pid=$!
x11_wait "$x11_deadline" x11_find_window Fretlore || fail "the main window did not open"
main=$(x11_find_window Fretlore)
x11_wait "$x11_deadline" framed "$main" || fail "the main window was not framed"
expect_centred "$main" "the main window" "$area"
main_is_active() { [[ $(x11_active_window) == "$main" ]]; }
x11_wait "$x11_deadline" main_is_active || fail "the main window did not become active"

xdotool key Return
x11_wait "$x11_deadline" x11_find_window "About this program" || fail "Enter did not open the About box"
about=$(x11_find_window "About this program")
x11_wait "$x11_deadline" framed "$about" || fail "the About box was not framed"
expect_centred "$about" "the About box" "$(frame_of "$main")"

((${#problems[@]} == 0)) || fail "${#problems[@]} problem(s)"
echo "placement-test: passed"
