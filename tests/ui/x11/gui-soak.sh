#!/usr/bin/env bash
# A soak of the built program under random input: on an X server of its own
# with openbox, a bounded run of random key presses and clicks (xdotool),
# restarting the program whenever it ends (Escape and Exit end it as they
# should). Fails on a sanitizer report, an exit other than a clean one, a
# window that does not answer a _NET_WM_PING within 5 seconds, or a resident
# size that grows past a generous bound over one run of the program.
# Usage: gui-soak.sh PROGRAM PING-TOOL
#   FRETLORE_SOAK_SEED     seed of the random events (default: from the clock;
#                          logged, so a failing run can be replayed)
#   FRETLORE_SOAK_EVENTS   events in all (default 3000)
#   FRETLORE_SOAK_SECONDS  a time limit: the soak stops there, passing (default 300)
#   FRETLORE_SOAK_RSS_GROWTH_MB  allowed growth over one run (default 200)
# The program's output is written to one log a run, in the work folder that
# is named at the start and kept when the soak fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
ping_tool=$2
source "$here/session.sh"
x11_have_tools || {
  echo "gui-soak: Xvfb, openbox, xdotool and xprop are needed" >&2
  exit 1
}

seed=${FRETLORE_SOAK_SEED:-$(($(date +%s) % 32768))}
events=${FRETLORE_SOAK_EVENTS:-3000}
seconds=${FRETLORE_SOAK_SECONDS:-300}
rss_growth_kb=$((${FRETLORE_SOAK_RSS_GROWTH_MB:-200} * 1024))
ping_every=25

work=$(mktemp -d)
echo "gui-soak: seed $seed, $events events, work folder $work"
echo "gui-soak: replay with FRETLORE_SOAK_SEED=$seed FRETLORE_SOAK_EVENTS=$events"
program_pid=
keep_work=false
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && kill -CONT "$program_pid" 2>/dev/null
  x11_stop_session
  $keep_work || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "gui-soak: $* (seed $seed, event ${event:-0}, run ${runs:-0})" >&2
  echo "-- the last events:" >&2
  tail -n 30 "$work/events.log" >&2 || true
  if [[ -n ${run_log:-} && -e $run_log ]]; then
    echo "-- the program's output ($run_log):" >&2
    tail -n 200 "$run_log" >&2
  fi
  keep_work=true
  exit 1
}

[[ -f $(dirname "$program")/chords.ini ]] || fail "no chords.ini beside $program"
x11_start_session "$work"
mkdir -m 700 -p "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../../../tools/lsan-suppressions.txt}
RANDOM=$seed

# Keys with their weights: what the dialogs answer (Tab, the arrows, Enter,
# the system menu, Alt+F4), letters and digits for the lists, and now and
# then Escape, which ends the program from the main window.
keys=(Tab:10 shift+Tab:6 Up:8 Down:10 Left:4 Right:4 Home:3 End:3 Prior:2 Next:2 Return:6 KP_Enter:2
  space:5 Escape:1 alt+F4:1 shift+F10:2 Menu:2 alt+a:1 alt+e:1 F1:1 BackSpace:1 a:2 c:2 g:2 m:2 7:1 shift+a:1)
key_table=()
for entry in "${keys[@]}"; do
  for ((i = 0; i < ${entry##*:}; i++)); do key_table+=("${entry%:*}"); done
done

main_window_of_program() {
  xdotool search --onlyvisible --pid "$program_pid" --name '^Fretlore$' 2>/dev/null | head -n 1 || true
}
has_main_window() { [[ -n $(main_window_of_program) ]]; }
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
window_of_program() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1 || true; }

# A minimised main window is brought back, as from a task bar, so that the
# input goes on reaching the program.
restore_if_minimised() {
  [[ -n $(window_of_program) ]] && return
  echo "$event restore" >>"$work/events.log"
  xdotool windowactivate "$main_window" 2>/dev/null || true
}

start_program() {
  runs=$((runs + 1))
  run_log=$work/run-$runs.log
  "$program" >"$run_log" 2>&1 &
  program_pid=$!
  x11_wait "$x11_deadline" has_main_window || fail "the program showed no main window"
  main_window=$(main_window_of_program)
  rss_start=$(rss_kb)
  rss_peak=$rss_start
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status" 2>/dev/null || echo 0; }

# Ends the soak on a report or an unclean exit of the run that just ended.
check_run_ended() {
  local status=0
  wait "$program_pid" || status=$?
  program_pid=
  if grep -E 'Sanitizer|runtime error:' "$run_log" >/dev/null; then
    fail "a sanitizer report"
  fi
  ((status == 0)) || fail "the program ended with status $status"
  echo "run $runs: ended at event $event, resident size $((rss_start / 1024)) to $((rss_peak / 1024)) MB" \
    >>"$work/runs.log"
}

# Every visible window of the program must answer in time; a window that
# went away meanwhile is not a failure.
check_alive() {
  local window status
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    status=0
    "$ping_tool" "$window" 5 || status=$?
    if ((status == 1)) && kill -0 "$program_pid" 2>/dev/null && xdotool getwindowname "$window" >/dev/null 2>&1; then
      fail "window $window ($(xdotool getwindowname "$window")) did not answer within 5 seconds"
    fi
  done
  local rss
  rss=$(rss_kb)
  ((rss > rss_peak)) && rss_peak=$rss
  ((rss <= rss_start + rss_growth_kb)) ||
    fail "the resident size grew from $((rss_start / 1024)) MB to $((rss / 1024)) MB"
}

# A click somewhere on one of the program's windows, or now and then anywhere
# on the screen; mostly the left button.
random_click() {
  local windows window x y button=1
  mapfile -t windows < <(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null)
  if ((${#windows[@]} > 0 && RANDOM % 10 != 0)); then
    window=${windows[RANDOM % ${#windows[@]}]}
    local X=0 Y=0 WIDTH=1 HEIGHT=1
    eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    x=$((X + RANDOM % (WIDTH > 0 ? WIDTH : 1)))
    y=$((Y + RANDOM % (HEIGHT > 0 ? HEIGHT : 1)))
  else
    x=$((RANDOM % 1024))
    y=$((RANDOM % 768))
  fi
  ((RANDOM % 8 == 0)) && button=3
  echo "$event click $button at $x,$y" >>"$work/events.log"
  xdotool mousemove "$x" "$y" click --delay 0 "$button" 2>/dev/null || true
}

random_key() {
  local key=${key_table[RANDOM % ${#key_table[@]}]}
  echo "$event key $key" >>"$work/events.log"
  xdotool key "$key" 2>/dev/null || true
}

runs=0
event=0
started=$SECONDS
: >"$work/events.log"
start_program
while ((event < events && SECONDS - started < seconds)); do
  event=$((event + 1))
  if ! kill -0 "$program_pid" 2>/dev/null; then
    check_run_ended
    start_program
  fi
  ((event % 10 == 0)) && restore_if_minimised
  if ((RANDOM % 3 == 0)); then random_click; else random_key; fi
  ((event % ping_every == 0)) && kill -0 "$program_pid" 2>/dev/null && check_alive
done
# The last run ends as a user would end it; a leak report comes at its exit.
for _ in 1 2 3 4 5 6; do
  kill -0 "$program_pid" 2>/dev/null || break
  restore_if_minimised
  window=$(window_of_program)
  [[ -z $window ]] || xdotool windowactivate "$window" 2>/dev/null || true
  xdotool key Escape 2>/dev/null || true
  x11_wait 2 program_ended || true
done
if kill -0 "$program_pid" 2>/dev/null; then
  # Where it waits, when a debugger is at hand.
  if command -v gdb >/dev/null; then
    gdb -p "$program_pid" -batch -ex "thread apply all bt" >"$work/gdb.txt" 2>&1 || true
    echo "gui-soak: its threads' stacks are in $work/gdb.txt" >&2
  fi
  fail "the program did not end on Escape"
else
  check_run_ended
fi
cat "$work/runs.log"
echo "gui-soak: passed: $event events, $runs runs in $((SECONDS - started)) s (seed $seed)"
