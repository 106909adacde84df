#!/usr/bin/env bash
# The About box stays modal to the main window under a window manager, with
# real input: Enter opens it, a click on the part of the main window it leaves
# uncovered must bring the focus back to the box, so that Escape then closes
# it and a second Escape ends the program.
# Usage: about-modal-test.sh PROGRAM   (its chords.ini beside it)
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
# What went wrong so far; the run goes on where it still can, so that one
# run tells every failure.
problems=()
problem() { problems+=("$*"); }
fail() {
  for text in "${problems[@]}"; do echo "about-modal-test: $text" >&2; done
  echo "about-modal-test: $*" >&2
  echo "-- program output:" >&2
  cat "$work/program.log" >&2 || true
  exit 1
}

x11_start_session "$work"
trap cleanup EXIT
# On the X server, whatever platform the other tests run on.
QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

x11_wait "$x11_deadline" x11_find_window Fretlore || fail "the main window did not open"
main=$(x11_find_window Fretlore)
main_is_active() { [[ $(x11_active_window) == "$main" ]]; }
x11_wait "$x11_deadline" main_is_active || fail "the main window did not become active"

xdotool key Return
x11_wait "$x11_deadline" x11_find_window "About this program" || fail "Enter did not open the About box"
about=$(x11_find_window "About this program")
about_is_active() { [[ $(x11_active_window) == "$about" ]]; }
x11_wait "$x11_deadline" about_is_active || fail "the About box did not become active"

# The window manager is told the box is modal and whose it is.
xprop -id "$about" _NET_WM_STATE | grep _NET_WM_STATE_MODAL >/dev/null || problem "the About box is not modal for the window manager"
transient_for=$(xprop -id "$about" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
((transient_for == main)) || problem "the About box is not transient for the main window"

# A point of the main window that the box leaves uncovered: the widest strip
# beside, above or below the box, in the middle of that strip.
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/main_/')"
eval "$(xdotool getwindowgeometry --shell "$about" | sed 's/^/about_/')"
read -r click_x click_y < <(awk -v mx="$main_X" -v my="$main_Y" -v mw="$main_WIDTH" -v mh="$main_HEIGHT" \
  -v ax="$about_X" -v ay="$about_Y" -v aw="$about_WIDTH" -v ah="$about_HEIGHT" 'BEGIN {
    best = 0
    left = ax - mx;              if (left > best)  { best = left;  x = mx + left / 2;  y = my + mh / 2 }
    right = mx + mw - (ax + aw); if (right > best) { best = right; x = ax + aw + right / 2; y = my + mh / 2 }
    top = ay - my;               if (top > best)   { best = top;   x = mx + mw / 2; y = my + top / 2 }
    bottom = my + mh - (ay + ah); if (bottom > best) { best = bottom; x = mx + mw / 2; y = ay + ah + bottom / 2 }
    if (best >= 4) printf "%d %d\n", x, y
  }')
if [[ -z ${click_x:-} ]]; then
  # The box hides the whole main window; move it aside so that part shows.
  xdotool windowmove "$about" "$((main_X + main_WIDTH / 2))" "$about_Y"
  about_moved() { [[ $(xdotool getwindowgeometry --shell "$about" | sed -n 's/^X=//p') != "$about_X" ]]; }
  x11_wait "$x11_deadline" about_moved || fail "the About box could not be moved aside"
  click_x=$((main_X + 10))
  click_y=$((main_Y + main_HEIGHT / 2))
fi
# The window under the pointer is the window manager's frame around the main window.
under=$(xdotool mousemove --sync "$click_x" "$click_y" getmouselocation --shell | sed -n 's/^WINDOW=//p')
xwininfo -tree -id "$under" | grep "^ *$(printf '0x%x' "$main") " >/dev/null ||
  fail "the point $click_x,$click_y is not on the main window"
xdotool click 1
x11_wait "$x11_deadline" about_is_active || problem "a click on the main window left the About box inactive"

# Still above its owner in the window manager's stacking (bottom to top).
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done)
main_place=$(grep -nx "$main" <<<"$stacking" | cut -d: -f1)
about_place=$(grep -nx "$about" <<<"$stacking" | cut -d: -f1)
((about_place > main_place)) || problem "the About box went below the main window"

about_gone() { ! xdotool search --name "^About this program\$" >/dev/null 2>&1; }
xdotool key Escape
x11_wait "$x11_deadline" about_gone || fail "Escape did not close the About box after a click on the main window"

x11_wait "$x11_deadline" main_is_active || fail "the main window did not become active again"
xdotool key Escape
program_exited() { ! kill -0 "$program_pid" 2>/dev/null; }
x11_wait "$x11_deadline" program_exited || fail "a second Escape did not end the program"
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program ended with status $status"
((${#problems[@]} == 0)) || fail "${#problems[@]} problem(s)"
echo "about-modal-test: passed"
