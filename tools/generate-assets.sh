#!/bin/sh
# Rebuilds the committed asset pack from the generators' manifests.
# Usage: tools/generate-assets.sh [OUTDIR]   (default: assets/)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/assets}
build=$root/build/default
cmake --preset default -S "$root" >/dev/null
cmake --build "$build" --target gen_art gen_sound gen_particles
mkdir -p "$out"
"$build/tools/asset_gen/art/gen_art" --pot "$root/tools/asset_gen/po/cradle.pot"
"$build/tools/asset_gen/art/gen_art" --site "$root/host/web/site" "$out"
"$build/tools/asset_gen/sound/gen_sound" "$out"
"$build/tools/asset_gen/particles/gen_particles" "$out"
