#!/bin/sh
# Installs what is missing, builds and starts the game in a window. Extra arguments go to
# cradle (for example --size 450x800, or --headless --replay FILE).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target cradle
exec build/default/host/desktop/cradle "$@"
