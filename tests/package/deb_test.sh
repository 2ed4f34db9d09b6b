#!/bin/sh
# The Debian package of a build folder, unpacked into a scratch root: its program finds the
# installed pack from its own path and plays a replay, run by name from PATH and from a
# folder outside the source tree; the menu entry and its icon are in place.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/cradle_*.deb)
dpkg-deb --info "$deb" | grep -q 'Depends: .*libsdl2-2.0-0' || fail "no dependency on SDL2"
dpkg -x "$deb" "$scratch/root"
root=$scratch/root
for f in usr/bin/cradle usr/share/cradle/assets/Panal.png usr/share/applications/cradle.desktop \
  usr/share/pixmaps/cradle.png; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
grep -qx 'Exec=cradle' "$root/usr/share/applications/cradle.desktop" || fail "desktop entry"
grep -qx 'Name\[de\]=Wiege' "$root/usr/share/applications/cradle.desktop" ||
  fail "desktop entry without its German name"

mkdir "$scratch/play"
cp "$source/tests/replays/level1_playthrough.txt" "$scratch/play/"
cd "$scratch/play"
out=$(PATH="$root/usr/bin:$PATH" cradle --check-assets) || { echo "$out"; fail "check-assets"; }
echo "$out" | tail -n 1 | grep -q "in $root/usr/share/cradle/assets\$" ||
  fail "the installed program checked another pack: $out"
PATH="$root/usr/bin:$PATH" cradle --headless --quiet --replay level1_playthrough.txt ||
  fail "replay"
grep -q '"scene": "Level_Screen_1"' level1_complete.json || fail "the replay did not reach level 1"
grep -q '"task_done_6": 1' level1_complete.json || fail "the replay did not finish level 1"
# A Japanese session gets the installed pack's Japanese pictures.
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 PATH="$root/usr/bin:$PATH" \
  cradle --headless --quiet --replay level1_playthrough.txt || fail "replay in Japanese"
grep -q '"language": "ja"' level1_complete.json || fail "the session's language was not used"

echo "package ok: $(basename "$deb"), $(wc -c <"$deb") bytes"
