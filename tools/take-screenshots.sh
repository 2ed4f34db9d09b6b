#!/bin/sh
# Replays the tour scripts headless and writes their screenshots into docs/screens/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cradle=$root/build/default/host/desktop/cradle
[ -x "$cradle" ] || { cmake --preset default -S "$root" && cmake --build "$root/build/default" --target cradle; }
mkdir -p "$root/docs/screens"
run() { "$cradle" --headless --quiet --assets "$root/assets" --lang en --replay "$root/tests/replays/$1.txt"; }
# This one names its shots from the checkout's root; the others write where they run.
(cd "$root" && run title_to_level && rm -f build/title_to_level.json)
# The child lock's, with a config folder of its own: the user's kept lock stays as it is.
config=$(mktemp -d)
(cd "$root" && XDG_CONFIG_HOME=$config run child_lock && rm -f build/child_lock_*.json)
# A hold beside the lock's picture, inside its touch box, fills the ring (the same config).
(cd "$root/docs/screens" && XDG_CONFIG_HOME=$config run lock_touch_box && rm -f ./*.json)
rm -rf "$config"
cd "$root/docs/screens"
run level_tour
for script in "$root"/tests/replays/level*_playthrough.txt; do run "$(basename "$script" .txt)"; done
run level1_targets
run visible_progress
run panel_looks
run sights_and_sounds
run card_takes_the_tool
# Play without dragging: a tool kept by a tap, the keys' highlight, one switch's highlight.
run level1_taps
run level1_keys
"$cradle" --headless --quiet --assets "$root/assets" --lang en --scan \
  --replay "$root/tests/replays/level1_scan.txt"
# The checklist card and the popup in three scripts' worth of languages.
for lang in de ar ja; do
  "$cradle" --headless --quiet --assets "$root/assets" --lang "$lang" \
    --replay "$root/tests/replays/words.txt"
  for shot in card popup; do mv "words_$shot.png" "words_${lang}_$shot.png"; done
  rm -f words_title.png words_levels.png
done
# And at a phone's size in the scripts that are hardest to lay out.
for lang in ar ur hi bn th zh-Hant ja; do
  "$cradle" --headless --quiet --assets "$root/assets" --lang "$lang" --size 390x844 \
    --replay "$root/tests/replays/words.txt"
  for shot in card popup; do mv "words_$shot.png" "words_${lang}_${shot}_390x844.png"; done
  rm -f words_title.png words_levels.png
done
rm -f ./*.json
# The idle hint half way, and the card with its pictures in English and in Arabic.
for lang in en ar; do
  "$cradle" --headless --quiet --assets "$root/assets" --lang "$lang" \
    --replay "$root/tests/replays/never_stuck.txt"
  mv card_pictures.png "never_stuck_card_$lang.png"
  if [ "$lang" = en ]; then mv idle_hint.png never_stuck_idle_hint.png; else rm -f idle_hint.png; fi
  rm -f ./*.json
done
# Level 1 at two window sizes where the software renderer once crashed or garbled a triangle.
for size in 1024x768 1920x1080; do
  "$cradle" --headless --quiet --assets "$root/assets" --lang en --size "$size" --replay /dev/stdin <<SCRIPT
wait 3
tap 393 160
wait 1.5
tap 383 684
wait 1.5
shot level1_$size.png
SCRIPT
done
# A large tablet, its backgrounds drawn straight from their pixels.
"$cradle" --headless --quiet --assets "$root/assets" --lang en --size 2048x2732 \
  --replay "$root/tests/replays/large_tablet.txt"
rm -f large_tablet_level1.json
# The five kinds of screen on a phone upright and turned, a tablet, a desktop window and the
# default window: <screen>_<size>.png.
tour=$(mktemp -d)
for size in 390x844 844x390 820x1180 1920x1080 600x800; do
  (cd "$tour" && "$cradle" --headless --quiet --assets "$root/assets" --size "$size" \
    --replay "$root/tests/replays/every_screen.txt")
  for screen in title level_select level1_start level1_card level1_complete; do
    mv "$tour/$screen.png" "${screen}_$size.png"
  done
done
rm -rf "$tour"
