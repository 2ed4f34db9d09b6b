#!/bin/sh
# Runs the web build's tests: the engine and game tests compiled to WebAssembly under node
# (ctest --preset web), then the browser tests (tests/web/*.test.mjs) in headless Chromium.
# playwright-core comes from the npm registry, pinned by tests/web/package-lock.json, into a
# cache outside the clone.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
# The Node versions playwright-core supports, from its engines field (">=18").
need=$(node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].engines.node")
have=$(node -p 'process.versions.node')
if [ "$(node -p "${have%%.*} >= ${need#>=}")" != true ]; then
  echo "the browser tests need Node.js $need (playwright-core's engines); this is $have" >&2
  exit 1
fi
cache=${CRADLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cradle-web}
modules=$cache/node-$(sha256sum tests/web/package-lock.json | cut -c1-16)
if [ ! -d "$modules/node_modules/playwright-core" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  # No browser download: the tests drive Debian's chromium.
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
if [ -f build/web/CTestTestfile.cmake ]; then
  NODE_PATH=/usr/share/nodejs ctest --preset web -j "${CRADLE_JOBS:-$(nproc)}"
fi
NODE_PATH=$modules/node_modules node --test tests/web/
