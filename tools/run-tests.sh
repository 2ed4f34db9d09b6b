#!/bin/sh
# Installs what is missing, then builds and runs every test: the release build, the debug
# build, the ASan + UBSan build, the whole suite again with a scratch seventh level, the fuzz
# targets (clang, a few seconds each), a plain CMake build outside the tree
# (tools/check-plain-build.sh), the Debian packages built from the source package and checked
# with lintian (tools/debian-package.sh, tests/package/deb_test.sh), and the browser build (its
# tests under node and in headless Chromium; the first run builds the WebAssembly libraries,
# cached afterwards). CRADLE_JOBS sets the parallel jobs (default: every core).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh tools/debian-packages.txt tools/debian-packages-tests.txt \
  tools/debian-packages-web.txt tools/debian-packages-web-tests.txt
jobs=${CRADLE_JOBS:-$(nproc)}
# A step that fails says which; the compiler killed for want of memory is the likeliest cause of
# a failure with no error of its own.
step=""
trap 'status=$?; [ "$status" -eq 0 ] || [ -z "$step" ] || echo "run-tests.sh: \"$step\" failed (exit $status). If a compiler or test was killed without an error of its own (\"Killed\", signal 9, exit 137), the machine probably ran out of memory: try fewer parallel jobs, e.g. CRADLE_JOBS=4 tools/run-tests.sh (now $jobs)." >&2' EXIT
run() {
  step="$*"
  "$@"
}
run tools/check-format.sh
for preset in default debug asan; do
  echo "== $preset"
  run cmake --preset "$preset"
  run cmake --build --preset "$preset" -j "$jobs"
  run ctest --preset "$preset" -j "$jobs"
done
# A scratch seventh level, to prove that every list of levels follows the game's own.
echo "== scratch level"
run tools/scratch-level.sh
# The libFuzzer targets, built with clang, each run a few seconds from its corpus.
echo "== fuzz"
run cmake --preset fuzz
run cmake --build --preset fuzz -j "$jobs"
run ctest --preset fuzz
echo "== plain cmake, Unix Makefiles, out of tree"
run tools/check-plain-build.sh
echo "== Debian packages"
rm -rf build/debian
run tools/debian-package.sh build/debian >build/debian.log 2>&1 || { tail -n 60 build/debian.log; exit 1; }
run sh tests/package/deb_test.sh build/debian "$root"
echo "== web"
run tools/web.sh --test
step=""
