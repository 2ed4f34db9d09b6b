#!/bin/sh
# Installs what is missing, then builds and runs every test: the release build, the debug
# build, the ASan + UBSan build, the fuzz targets (clang, a few seconds each), and the browser
# build (its tests under node and in headless Chromium; the first run builds the WebAssembly
# libraries, cached afterwards).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh
tools/check-format.sh
for preset in default debug asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  ctest --preset "$preset" -j "$(nproc)"
done
# The libFuzzer targets, built with clang, each run a few seconds from its corpus.
echo "== fuzz"
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz
echo "== web"
tools/web.sh --test
