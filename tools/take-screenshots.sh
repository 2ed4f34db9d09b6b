#!/bin/sh
# Replays the tour scripts headless and writes their screenshots into docs/screens/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cradle=$root/build/default/host/desktop/cradle
[ -x "$cradle" ] || { cmake --preset default -S "$root" && cmake --build "$root/build/default" --target cradle; }
mkdir -p "$root/docs/screens"
cd "$root/docs/screens"
for script in title_to_level level1_playthrough level_tour; do
  [ -f "$root/tests/replays/$script.txt" ] || continue
  "$cradle" --headless --quiet --assets "$root/assets" --replay "$root/tests/replays/$script.txt"
done
rm -f ./*.json
