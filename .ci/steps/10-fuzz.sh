#!/usr/bin/env bash
# Fuzzes the settings reader, once as it reads and once with short and
# interrupted reads, fretlore-check, and the voicing finder with the shape
# namer, each for 60 seconds (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer), on inputs up to 200,000
# bytes from the start (-len_control=0) so that lines cross the 64 KiB
# blocks; fails on any finding. The compiler it needs
# is installed here, not by tools/install-deps: only this step uses it.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${FRETLORE_FUZZ_BUILD:-$top/build-fuzz}
seconds=${FRETLORE_FUZZ_SECONDS:-60}

missing=()
for pkg in clang-14 libclang-rt-14-dev; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  [[ $(id -u) -ne 0 ]] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$top" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFRETLORE_BUILD_FUZZ=ON -DFRETLORE_BUILD_TESTS=OFF -DFRETLORE_BUILD_BENCH=OFF \
  -DFRETLORE_BUILD_UI=OFF -DFRETLORE_WERROR=ON
cmake --build "$build" --target fretlore-fuzz-load fretlore-fuzz-check fretlore-fuzz-finder --parallel "$(nproc)"

# New inputs go to a scratch corpus; the committed seeds are only read. A
# finding is written to the scratch folder: add it to fuzz/corpus and make it a
# regression test.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Each input is written to a file and loaded: a memory-backed folder keeps that fast.
scratch=/dev/shm
[[ -d $scratch && -w $scratch ]] || scratch=${TMPDIR:-/tmp}

# fuzz NAME TARGET [VARIABLE=VALUE...]: one run of one target, from
# fuzz/corpus-NAME where there is one, else fuzz/corpus.
fuzz() {
  local name=$1 target=$2
  shift 2
  local corpus=$top/fuzz/corpus
  [[ -d $top/fuzz/corpus-$name ]] && corpus=$top/fuzz/corpus-$name
  echo "== fuzzing: $name"
  mkdir -p "$work/$name"
  if ! env "$@" TMPDIR=$scratch "$build/bin/$target" \
      -max_total_time="$seconds" -max_len=200000 -len_control=0 -timeout=20 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/$name-" "$work/$name" "$corpus"; then
    echo "The fuzzer found a failing input:"
    for finding in "$work/$name"-*; do
      [[ -f "$finding" ]] || continue
      echo "== $finding"
      base64 "$finding"
    done
    exit 1
  fi
}

fuzz reader fretlore-fuzz-load
fuzz short-reads fretlore-fuzz-load FRETLORE_FUZZ_SHORT_READS=1
fuzz checker fretlore-fuzz-check
fuzz finder fretlore-fuzz-finder
