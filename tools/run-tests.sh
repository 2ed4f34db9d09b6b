#!/bin/sh
# Installs what is missing, then builds and runs every test: the release build, the debug
# build, the ASan + UBSan build, the whole suite again with a scratch seventh level, the fuzz
# targets (clang, a few seconds each), and the browser build (its tests under node and in
# headless Chromium; the first run builds the WebAssembly libraries, cached afterwards). CRADLE_JOBS sets the parallel jobs (default: every core).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh tools/debian-packages.txt tools/debian-packages-tests.txt \
  tools/debian-packages-web.txt tools/debian-packages-web-tests.txt
jobs=${CRADLE_JOBS:-$(nproc)}
tools/check-format.sh
for preset in default debug asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
# A scratch seventh level, to prove that every list of levels follows the game's own.
echo "== scratch level"
tools/scratch-level.sh
# The libFuzzer targets, built with clang, each run a few seconds from its corpus.
echo "== fuzz"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
echo "== web"
tools/web.sh --test
