#!/bin/sh
# Lighthouse (mobile, Debian's chromium) on the built site: installability (the PWA audits),
# Best Practices and Accessibility. Prints each category's score and every audit that does
# not pass; exits 1 when one fails that is not the deliberate user-scalable=no (README).
# Lighthouse comes from the npm registry, pinned by tools/web/lighthouse/package-lock.json,
# into a cache outside the clone. Not part of the tests: it takes a minute and the registry.
#   tools/web/lighthouse.sh [SITE_DIR]   (default build/web/site; run tools/web.sh --build first)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
site=${1:-build/web/site}
cache=${CRADLE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cradle-web}
modules=$cache/lighthouse-$(sha256sum tools/web/lighthouse/package-lock.json | cut -c1-16)
if [ ! -d "$modules/node_modules/lighthouse" ]; then
  rm -rf "$modules"
  mkdir -p "$modules"
  cp tools/web/lighthouse/package.json tools/web/lighthouse/package-lock.json "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node tools/web/lighthouse.mjs "$site" "$modules/node_modules/lighthouse/cli/index.js"
