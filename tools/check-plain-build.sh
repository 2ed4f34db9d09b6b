#!/bin/sh
# The build as a distribution's tools or a developer with their own habits make it, beside the
# presets: plain `cmake -S . -B DIR` with CMake's default generator (Unix Makefiles), a build
# folder outside the source tree, no build type and the builder's own CXXFLAGS and LDFLAGS.
# Builds a proving subset (the game, desktop_tests with the asset search, the manual page and
# the listing), runs those tests with ctest, checks that the builder's flags were used as given,
# and plays a replay with the uninstalled program from a third folder without --assets: it
# finds the configured source folder's pack. Then installs it by DESTDIR with a prefix and a
# data folder of its own choosing, where the installed program finds its pack instead.
#   tools/check-plain-build.sh [BUILD_DIR]   (default: a scratch folder; CRADLE_JOBS)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CRADLE_JOBS:-$(nproc)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build=${1:-$scratch/build}
fail() {
  echo "check-plain-build: $*" >&2
  exit 1
}
case "$build" in "$root"/*) fail "the build folder must be outside $root" ;; esac
CXXFLAGS="-O1 -DCRADLE_BUILDERS_OWN_FLAGS" LDFLAGS="-Wl,-z,now" \
  cmake -S "$root" -B "$build" -DCRADLE_BENCH=OFF -DCRADLE_TOOLS=OFF \
  -DCMAKE_INSTALL_PREFIX=/opt/cradle -DCMAKE_INSTALL_DATADIR=data >"$scratch/configure.log" ||
  { cat "$scratch/configure.log"; fail "configure"; }
grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$build/CMakeCache.txt" ||
  fail "not CMake's default generator"
cmake --build "$build" -j "$jobs" --target cradle desktop_tests cradle_desktop_entry cradle_manual_page \
  >"$scratch/build.log" || { tail -n 40 "$scratch/build.log"; fail "build"; }
# The builder's flags, and only those: no build type's -O2 over their -O1, no flags added.
grep -q -- '-O1 -DCRADLE_BUILDERS_OWN_FLAGS' "$build/compile_commands.json" ||
  fail "the builder's CXXFLAGS were not used"
! grep -q -- '-O2' "$build/compile_commands.json" || fail "flags beyond the builder's were added"
readelf -d "$build/host/desktop/cradle" | grep -q 'BIND_NOW\|FLAGS.*NOW' ||
  fail "the builder's LDFLAGS were not used"
(cd "$build" && ctest -j "$jobs" --output-on-failure \
  -R '^(AssetSearchTest|ExecutablePathTest|ReplayParseTest|QuietStartTest|Sizes/DesktopReplayTest)[.]|^desktop_entry_and_listing$')
# The uninstalled program, started from a folder that is neither the build nor the source.
mkdir "$scratch/play"
cp "$root/tests/replays/level1_playthrough.txt" "$scratch/play/"
(cd "$scratch/play" && SDL_AUDIODRIVER=dummy "$build/host/desktop/cradle" --headless --quiet \
  --replay level1_playthrough.txt) || fail "the uninstalled program did not play"
grep -q '"task_done_6": 1' "$scratch/play/level1_complete.json" || fail "the replay did not finish level 1"
# Installed where it was configured to go, under DESTDIR: the pack is where the data folder says
# and the program finds it there.
DESTDIR="$scratch/stage" cmake --install "$build" >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "install"; }
installed=$scratch/stage/opt/cradle
[ -f "$installed/data/cradle/assets/Panal.png" ] || fail "the pack is not in the configured data folder"
[ -f "$installed/data/applications/org.cradle.Cradle.desktop" ] || fail "no menu entry in the data folder"
out=$("$installed/games/cradle" --check-assets) || { echo "$out"; fail "the installed program's pack"; }
echo "$out" | tail -n 1 | grep -q "in $installed/data/cradle/assets\$" ||
  fail "the installed program checked another pack: $out"
echo "plain build ok: Unix Makefiles in $build, the builder's flags, the source's pack found;"
echo "installed under /opt/cradle with its data in data/, where the program finds its pack"
