# Sourced by the scripts that run Windows programs under Wine (tools/test-windows,
# tools/test-windows-installer): start_wine_session makes a Wine prefix of its
# own in a temporary folder and a virtual X display (Xvfb) for the windows,
# exports WINEPREFIX, WINEARCH, WINEDEBUG and DISPLAY, and removes it all when
# the script exits. wine_work is the temporary folder; with WINE_SESSION_KEEP
# set it is left behind, with the logs in it, to look into afterwards.

# Wine reaches folders named in any script only in a UTF-8 locale.
source "$(dirname "${BASH_SOURCE[0]}")/utf8-locale.sh"

start_wine_session() {
  # Made by the user who runs Wine, so it belongs to that user (Wine refuses a
  # prefix owned by anyone else, root included).
  wine_work=$(mktemp -d)
  export WINEPREFIX=$wine_work/prefix
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No menu entries or file associations on the machine that runs Wine. A
  # native winmm.dll is preferred wherever the loader finds one, as Windows'
  # own search order does for a DLL that is no Known DLL, so that a copy
  # planted beside a program would run (PlantedLibrary in tests/win32/e2e).
  # Wine reads this at a process's start only, so it is set here.
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;winmm=n,b"
  unset DISPLAY WAYLAND_DISPLAY
  wine_xvfb_pid=
  trap stop_wine_session EXIT

  # Xvfb picks a free display number itself and writes it once it is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_work/display" >"$wine_work/xvfb.log" 2>&1 &
  wine_xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$wine_work/display" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$wine_work/display" ]]; then
    cat "$wine_work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=:$(head -n1 "$wine_work/display")

  echo "-- making the Wine prefix"
  local started=$SECONDS
  mkdir -m 700 "$WINEPREFIX"
  # This Wine is 64-bit only: wineboot's complaint about the 32-bit rundll32 is expected.
  if ! wineboot -i >"$wine_work/wineboot.log" 2>&1; then
    cat "$wine_work/wineboot.log" >&2
    exit 1
  fi
  wineserver -w
  # One server and Wine's own services for the whole run, started here with
  # nothing to inherit: a service started by the first program would keep
  # that program's output pipes open, and whoever reads them would wait.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1
  echo "-- Wine prefix ready in $((SECONDS - started)) s"
}

stop_wine_session() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  [[ -n "$wine_xvfb_pid" ]] && kill "$wine_xvfb_pid" 2>/dev/null || true
  [[ -n ${WINE_SESSION_KEEP:-} ]] || rm -rf "$wine_work"
}
