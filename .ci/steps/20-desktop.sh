#!/usr/bin/env bash
# Fretlore on the Linux desktop: the desktop entry and the metainfo validate,
# `cmake --install` lays the program out as it should, the installed program
# started through its bin/ link finds the chords.ini beside it (and so do the
# checker and the chart maker through theirs), and the Debian package holds
# the same files and the Qt 6 runtime dependencies.
# Usage: .ci/steps/20-desktop.sh [build-folder]   (default: build, as tools/build-and-test)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
app_id=io.github.fretlore.Fretlore

# desktop-file-utils, appstream, strace, file, dpkg-dev and lintian are in the list.
"$top/tools/install-deps"

fail() {
  echo "20-desktop: $*" >&2
  exit 1
}

echo "-- validating the desktop entry and the metainfo"
desktop-file-validate "$top/packaging/$app_id.desktop"
# The metainfo is made at configure time from packaging/$app_id.metainfo.xml.in.
metainfo=$build/packaging/$app_id.metainfo.xml
[[ -f $metainfo ]] || fail "no $metainfo: configure the build first"
appstreamcli validate --no-net "$metainfo"

# The program finds its folder with links resolved, so the paths it opens are real ones.
work=$(readlink -f "$(mktemp -d)")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

echo "-- installing into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

# The width of a PNG, from its header.
png_width() {
  od -An -j16 -N4 -tu1 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'
}

[[ -f $prefix/share/applications/$app_id.desktop ]] || fail "no desktop entry"
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
[[ -f $prefix/share/metainfo/$app_id.metainfo.xml ]] || fail "no metainfo"
for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f $icon ]] || fail "no ${size} pixel icon"
  [[ $(png_width "$icon") == "$size" ]] || fail "$icon is not $size pixels wide"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no scalable icon"
# The installed tree as a whole: metainfo, desktop entry and icons together.
appstreamcli validate-tree --no-net "$prefix"

program=$prefix/lib/fretlore/Fretlore
if [[ ! -e $build/bin/Fretlore ]]; then
  # The build was made without the desktop program (no Qt 6, or
  # FRETLORE_BUILD_UI=OFF); there is nothing more to check.
  [[ ! -e $program ]] || fail "a program was installed that the build did not make"
  echo "20-desktop: the build has no desktop program; program checks skipped"
  exit 0
fi

echo "-- checking the program's layout"
[[ -x $program && ! -L $program ]] || fail "lib/fretlore/Fretlore is not an executable file"
cmp -s "$prefix/lib/fretlore/chords.ini" "$top/data/chords.ini" || fail "lib/fretlore/chords.ini is not data/chords.ini"
[[ -L $prefix/bin/fretlore ]] || fail "bin/fretlore is not a link"
[[ $(readlink "$prefix/bin/fretlore") == ../lib/fretlore/Fretlore ]] \
  || fail "bin/fretlore points to $(readlink "$prefix/bin/fretlore"), not ../lib/fretlore/Fretlore"
[[ $(readlink -f "$prefix/bin/fretlore") == "$(readlink -f "$program")" ]] || fail "bin/fretlore does not reach the program"
# bin/ holds links only: a copy of the program there would not find its chords.ini.
for file in "$prefix"/bin/*; do
  [[ -L $file ]] || fail "bin/$(basename "$file") is not a link into lib/fretlore/"
done

# The data file's checker, through its own link, reads the installed chords.ini.
if [[ -e $build/bin/fretlore-check ]]; then
  [[ $(readlink "$prefix/bin/fretlore-check") == ../lib/fretlore/fretlore-check ]] \
    || fail "bin/fretlore-check is not a link to ../lib/fretlore/fretlore-check"
  status=0
  "$prefix/bin/fretlore-check" >"$work/check.txt" 2>&1 || status=$?
  [[ $status -ne 2 ]] && grep -Fq "$prefix/lib/fretlore/chords.ini" "$work/check.txt" \
    || { cat "$work/check.txt" >&2; fail "bin/fretlore-check did not read lib/fretlore/chords.ini"; }
fi

# So does the chart maker: a PDF of one page per list of the installed file's chords.
if [[ -e $build/bin/fretlore-chart ]]; then
  [[ $(readlink "$prefix/bin/fretlore-chart") == ../lib/fretlore/fretlore-chart ]] \
    || fail "bin/fretlore-chart is not a link to ../lib/fretlore/fretlore-chart"
  "$prefix/bin/fretlore-chart" >"$work/chart.pdf" 2>"$work/chart.err" \
    || { cat "$work/chart.err" >&2; fail "bin/fretlore-chart failed on lib/fretlore/chords.ini"; }
  head -c 5 "$work/chart.pdf" | grep -q '%PDF-' && grep -q 'Fretlore chord chart' "$work/chart.pdf" \
    || fail "bin/fretlore-chart wrote no chord chart"
  qpdf --check "$work/chart.pdf" >"$work/chart.qpdf" \
    || { cat "$work/chart.qpdf" >&2; fail "bin/fretlore-chart wrote a PDF qpdf finds broken"; }
fi

# The voicing finder, through its own link, answers with the installed file's tab first.
if [[ -e $build/bin/fretlore-find ]]; then
  [[ $(readlink "$prefix/bin/fretlore-find") == ../lib/fretlore/fretlore-find ]] \
    || fail "bin/fretlore-find is not a link to ../lib/fretlore/fretlore-find"
  [[ $("$prefix/bin/fretlore-find" --max 1 F) == "133211  F" ]] \
    || fail "bin/fretlore-find did not give the installed chords.ini's F first"
  [[ $("$prefix/bin/fretlore-find" --name x32010) == C ]] || fail "bin/fretlore-find did not name x32010 C"
fi

# What the program shows is seen through the UI tests' probe (tests/ui/probe),
# a Qt generic plugin that Qt loads through its own plugin variables: it
# writes down the message boxes and the boxes' texts, answers the message box
# and closes the window. A build without the tests has no probe; then only the
# file system calls tell, and the program is stopped once it has read its file.
probe_plugins=$build/tests/ui/plugins
have_probe=false
[[ -e $probe_plugins/generic/libfretloreprobe.so ]] && have_probe=true

# Starts `launcher` on the offscreen platform, its file system calls traced
# into `log` and the probe's report in `log.probe`, and returns when it has
# ended (with the probe) or `pattern` shows in the trace (without), or a
# minute has gone by; it is stopped then if it still runs. It runs in a
# process group of its own, with strace at its head, so one signal stops both.
# Sets `run_status` to the program's exit status.
run_traced() {
  local launcher=$1 log=$2 pattern=$3
  local settings=(QT_QPA_PLATFORM=offscreen)
  if $have_probe; then
    settings+=("QT_PLUGIN_PATH=$probe_plugins" QT_QPA_GENERIC_PLUGINS=fretloreprobe "FRETLORE_PROBE_OUTPUT=$log.probe")
  fi
  env "${settings[@]}" setsid strace -f -qq -e trace=%file -o "$log" "$launcher" >"$log.out" 2>&1 </dev/null &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    if ! $have_probe && grep -Eq -- "$pattern" "$log" 2>/dev/null; then
      sleep 1 # a moment to act on what it found
      break
    fi
    sleep 0.1
  done
  kill -- "-$pid" 2>/dev/null || true
  run_status=0
  wait "$pid" 2>/dev/null || run_status=$?
}

# The nine boxes' texts as the probe saw them, one a line.
box_texts() {
  sed -n 's/^box|[^|]*|//p' "$1"
}

echo "-- starting the installed program through bin/fretlore"
data=$prefix/lib/fretlore/chords.ini
opened="open(at)?\(.*\"$data\", O_RDONLY[^)]*\) = [0-9]+"
run_traced "$prefix/bin/fretlore" "$work/found.log" "$opened"
grep -Eq -- "$opened" "$work/found.log" || {
  grep -F chords.ini "$work/found.log" >&2 || true
  cat "$work/found.log.out" >&2
  fail "the program started through bin/fretlore did not open $data"
}
# It only reads: nothing in its folder is opened for writing.
if grep -E "\"$prefix/[^\"]*\", [^)]*(O_WRONLY|O_RDWR|O_CREAT)" "$work/found.log" >&2; then
  fail "the program wrote into its installed folder"
fi
if $have_probe; then
  cat "$work/found.log.probe"
  [[ $run_status -eq 0 ]] || fail "the program ended with status $run_status"
  ! grep -q '^message box|' "$work/found.log.probe" || fail "the program said its data file is missing"
  grep -qx 'main window|Fretlore' "$work/found.log.probe" || fail "the main window did not open"
  [[ $(box_texts "$work/found.log.probe" | grep -c .) -eq 9 ]] || fail "not all nine boxes were filled from chords.ini"
fi

# The same checks must fail when the data file is not there, or they prove nothing.
echo "-- starting a copy without chords.ini"
bare=$work/bare
cp -a "$prefix" "$bare"
rm "$bare/lib/fretlore/chords.ini"
run_traced "$bare/bin/fretlore" "$work/missing.log" "chords\\.ini"
grep -Fq "\"$bare/lib/fretlore/chords.ini\"" "$work/missing.log" \
  || fail "the program in the copy did not look for $bare/lib/fretlore/chords.ini"
! grep -Eq -- "open(at)?\(.*\"$bare/lib/fretlore/chords.ini\", O_RDONLY[^)]*\) = [0-9]+" "$work/missing.log" \
  || fail "the program opened a chords.ini that is not there"
if $have_probe; then
  cat "$work/missing.log.probe"
  # Titled with the program's own name, not the link's: "Fretlore".
  grep -q '^message box|Fretlore|' "$work/missing.log.probe" || fail "no missing-file message titled Fretlore"
  [[ $(box_texts "$work/missing.log.probe" | grep -c .) -eq 0 ]] || fail "boxes were filled without a data file"
fi

echo "-- building the Debian package"
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/deb/fretlore_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no fretlore_*.deb"
deb=${debs[0]}
echo "$(basename "$deb"):"
dpkg-deb -I "$deb" | tee "$work/deb-info.txt"
dpkg-deb -c "$deb" | tee "$work/deb-files.txt"

depends=$(sed -n 's/^ Depends: //p' "$work/deb-info.txt")
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ ",$depends" == *", $library"* || ",$depends" == *",$library"* ]] || fail "the package does not depend on $library"
done
# PulseAudio's client library is opened at run time, so dpkg-shlibdeps cannot
# see it: the package recommends it by name.
recommends=$(sed -n 's/^ Recommends: //p' "$work/deb-info.txt")
[[ ",$recommends" == *", libpulse0"* || ",$recommends" == *",libpulse0"* ]] \
  || fail "the package does not recommend libpulse0"
for path in ./usr/lib/fretlore/Fretlore ./usr/lib/fretlore/chords.ini "./usr/bin/fretlore -> ../lib/fretlore/Fretlore" \
  "./usr/bin/fretlore-check -> ../lib/fretlore/fretlore-check" ./usr/lib/fretlore/fretlore-chart \
  "./usr/bin/fretlore-chart -> ../lib/fretlore/fretlore-chart" ./usr/lib/fretlore/fretlore-find \
  "./usr/bin/fretlore-find -> ../lib/fretlore/fretlore-find" \
  "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
  "./usr/share/icons/hicolor/256x256/apps/$app_id.png" "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  grep -Fq " $path" "$work/deb-files.txt" || fail "the package lacks $path"
done
# The licence, the history and a manual page for every command in bin/,
# every tool of packaging/tools.txt among them.
for path in ./usr/share/doc/fretlore/copyright ./usr/share/doc/fretlore/changelog.gz \
  ./usr/share/man/man1/fretlore.1.gz; do
  grep -Fq " $path" "$work/deb-files.txt" || fail "the package lacks $path"
done
while read -r tool _; do
  for path in "./usr/lib/fretlore/$tool" "./usr/bin/$tool -> ../lib/fretlore/$tool" "./usr/share/man/man1/$tool.1.gz"; do
    grep -Fq " $path" "$work/deb-files.txt" || fail "the package lacks $path"
  done
done < <(grep -Ev '^(#|$)' "$top/packaging/tools.txt")
cmp -s <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/fretlore/copyright) "$top/packaging/debian/copyright" \
  || fail "the package's copyright file is not packaging/debian/copyright"

# Lintian finds nothing to warn of but the contact address that the project
# does not have: the maintainer field and the changelog's trailer name the
# contributors without one.
echo "-- lintian"
lintian --fail-on error,warning --suppress-tags malformed-contact,bogus-mail-host-in-debian-changelog "$deb" \
  || fail "lintian found errors or warnings in $(basename "$deb")"
echo "20-desktop: all checks passed"
