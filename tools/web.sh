#!/bin/sh
# Builds Cradle for the browser, then serves it on 127.0.0.1 and prints the address.
#   tools/web.sh [PORT]     build and serve (default port 8080)
#   tools/web.sh --host ADDR [PORT]
#                           serve on ADDR (a phone on the local network: this machine's
#                           address, or 0.0.0.0 for every one); such a plain http:// address
#                           plays but cannot install the app or keep an offline copy
#   tools/web.sh --build    build only
#   tools/web.sh --test     build, then run the WebAssembly unit tests under node and the
#                           browser tests in headless Chromium
# The WebAssembly libraries are built once from Debian's sources and cached outside the
# clone (tools/web/build-libs.sh); CRADLE_WEB_CACHE moves the cache.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
host=127.0.0.1
if [ "${1:-}" = --host ]; then
  [ $# -ge 2 ] || { echo "usage: tools/web.sh --host ADDR [PORT]" >&2; exit 2; }
  host=$2
  shift 2
fi
lists="tools/debian-packages.txt tools/debian-packages-web.txt"
tests=OFF # the WebAssembly test programs build GoogleTest from Debian's sources
if [ "${1:-}" = --test ]; then
  lists="$lists tools/debian-packages-tests.txt tools/debian-packages-web-tests.txt"
  tests=ON
fi
# shellcheck disable=SC2086 # the lists are words
tools/install-deps.sh $lists
CRADLE_WEB_PREFIX=$(tools/web/build-libs.sh | tail -n 1)
NODE_PATH=/usr/share/nodejs # emscripten's tools need the Debian node modules (acorn)
export CRADLE_WEB_PREFIX NODE_PATH
cmake --preset web -DCRADLE_TESTS=$tests >/dev/null
cmake --build --preset web -j "${CRADLE_JOBS:-$(nproc)}"
case "${1:-}" in
  --build) ;;
  --test) tools/web/run-tests.sh ;;
  *)
    case "$host" in 127.* | localhost | ::1) ;;
    *) echo "warning: http://$host plays, but a browser installs the app and keeps its offline copy only from https:// or localhost" >&2 ;;
    esac
    exec node tools/web/serve.mjs build/web/site "${1:-8080}" "$host"
    ;;
esac
