#!/bin/sh
# Installs what is missing (tools/debian-packages.txt: what building the game needs, no
# more), builds the game alone (preset play) and starts it in a window. Extra arguments go
# to cradle (for example --size 450x800, or --headless --replay FILE).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/install-deps.sh
cmake --preset play
cmake --build --preset play -j "${CRADLE_JOBS:-$(nproc)}"
exec build/play/host/desktop/cradle "$@"
