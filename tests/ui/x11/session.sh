# A display of our own for tests that drive the built program with real X11
# input: Xvfb on a free display with openbox managing its windows. Sourced,
# not run. Needs xvfb, openbox, xdotool and x11-utils.
#   x11_start_session WORK   starts both; exports DISPLAY; stopped on exit
#   x11_wait SECONDS CMD...  retries CMD every tenth of a second until it succeeds,
#                            for SECONDS at the most ("$x11_deadline" for an outcome)

x11_session_pids=()

x11_stop_session() {
  local pid
  for pid in "${x11_session_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${x11_session_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  x11_session_pids=()
}

x11_have_tools() {
  command -v Xvfb >/dev/null && command -v openbox >/dev/null && command -v xdotool >/dev/null &&
    command -v xprop >/dev/null
}

# How long a wait for the X server, the window manager or the program may
# take: long enough for a loaded two-core machine. A passing run stops
# waiting as soon as what it waits for holds.
x11_deadline=90

x11_wait() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

x11_start_session() {
  local work=$1
  # Xvfb picks a free display and writes its number to the descriptor.
  rm -f "$work/display"
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" >"$work/xvfb.log" 2>&1 &
  x11_session_pids+=($!)
  trap x11_stop_session EXIT
  x11_wait "$x11_deadline" grep -q '[0-9]' "$work/display" || {
    cat "$work/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  }
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  # openbox with its stock settings: a click focuses and raises a window.
  mkdir -p "$work/config"
  XDG_CONFIG_HOME=$work/config openbox --sm-disable >"$work/openbox.log" 2>&1 &
  x11_session_pids+=($!)
  x11_wait "$x11_deadline" x11_window_manager_running || {
    cat "$work/openbox.log" >&2
    echo "openbox did not start" >&2
    return 1
  }
}

x11_window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep 'window id' >/dev/null
}

# The visible window named exactly `name`, if there is one.
x11_find_window() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

x11_active_window() {
  xdotool getactivewindow 2>/dev/null
}
