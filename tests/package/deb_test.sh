#!/bin/sh
# The Debian package of a build folder, unpacked into a scratch root: its program finds the
# installed pack from its own path and plays a replay, run by name from PATH and from a
# folder outside the source tree; the menu entry, the listing, the icons, the manual page and
# the copyright file are in place; nothing in it names the folder it was built from; and
# lintian finds no error or warning (exit 77, a skip, when lintian is not installed).
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR [release|development]
set -eu
build=$1
source=$2
kind=${3:-release}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls "$scratch"/out/cradle_*.deb)
dpkg-deb --info "$deb" | grep -q 'Depends: .*libsdl2-2.0-0' || fail "no dependency on SDL2"
dpkg -x "$deb" "$scratch/root"
root=$scratch/root
id=org.cradle.Cradle
for f in usr/games/cradle usr/share/cradle/assets/Panal.png usr/share/applications/$id.desktop \
  usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/16x16/apps/$id.png \
  usr/share/icons/hicolor/512x512/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
  usr/share/man/man6/cradle.6.gz usr/share/doc/cradle/copyright usr/share/doc/cradle/changelog.gz; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
grep -qx 'Exec=cradle' "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "desktop entry's icon"
grep -qx 'Name\[de\]=Wiege' "$root/usr/share/applications/$id.desktop" ||
  fail "desktop entry without its German name"
for summary in 'lang="de">Pflegespiel für kleine Kinder' 'lang="ja">小さな子どものためのおせわゲーム'; do
  grep -qF "<summary xml:$summary</summary>" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the listing has no summary $summary"
done
zcat "$root/usr/share/man/man6/cradle.6.gz" | grep -q 'screenshots' || fail "manual page"
# The builder's folders must not be compiled into a release: nothing of them belongs on
# another machine.
if [ "$kind" = release ]; then
  for dir in "$source" "$build"; do
    ! grep -qF "$dir" "$root/usr/games/cradle" || fail "the program names $dir"
  done
fi

mkdir "$scratch/play"
cp "$source/tests/replays/level1_playthrough.txt" "$scratch/play/"
cd "$scratch/play"
out=$(PATH="$root/usr/games:$PATH" cradle --check-assets) || { echo "$out"; fail "check-assets"; }
echo "$out" | tail -n 1 | grep -q "in $root/usr/share/cradle/assets\$" ||
  fail "the installed program checked another pack: $out"
PATH="$root/usr/games:$PATH" cradle --headless --quiet --replay level1_playthrough.txt ||
  fail "replay"
grep -q '"scene": "Level_Screen_1"' level1_complete.json || fail "the replay did not reach level 1"
grep -q '"task_done_6": 1' level1_complete.json || fail "the replay did not finish level 1"
# A Japanese session gets the installed pack's Japanese pictures.
LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8 PATH="$root/usr/games:$PATH" \
  cradle --headless --quiet --replay level1_playthrough.txt || fail "replay in Japanese"
grep -q '"language": "ja"' level1_complete.json || fail "the session's language was not used"

echo "package ok: $(basename "$deb"), $(wc -c <"$deb") bytes"
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the package's policy check is skipped"
  exit 77
fi
lintian --fail-on error,warning --display-info --info "$deb" || fail "lintian"
echo "lintian: no errors or warnings"
