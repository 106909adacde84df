#!/usr/bin/env bash
# The GUI soak: the sanitizer build of Fretlore (the one tools/sanitize-tests
# makes, in the same folder) under a few thousand random key presses and
# clicks on an X server of its own with openbox; see tests/ui/x11/gui-soak.sh.
# The seed is logged; FRETLORE_SOAK_SEED=<seed> replays a run.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${FRETLORE_SANITIZE_BUILD:-$top/build-sanitize}

# Xvfb, openbox, xdotool and x11-utils are in the list.
"$top/tools/install-deps"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DFRETLORE_SANITIZE=ON -DFRETLORE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target Fretlore fretlore-x11-ping fretlore_data --parallel "$(nproc)"
export FRETLORE_SOAK_EVENTS=${FRETLORE_SOAK_EVENTS:-3000}
export FRETLORE_SOAK_SECONDS=${FRETLORE_SOAK_SECONDS:-240}
bash "$top/tests/ui/x11/gui-soak.sh" "$build/bin/Fretlore" "$build/bin/fretlore-x11-ping"
