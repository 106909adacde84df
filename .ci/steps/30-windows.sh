#!/usr/bin/env bash
# The Windows build: cross-built with mingw-w64 and its tests run under Wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/test-windows" "$top/build-win64"
