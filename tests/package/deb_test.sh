#!/bin/sh
# The Debian packages tools/debian-package.sh built into OUT_DIR: the program (cradle, any)
# and its data (cradle-data, all) split as their control file says, unpacked together into a
# scratch root where the program plays from PATH with the installed pack; the program names
# no folder it was built in and keeps no compiler's .comment; and lintian finds no error or
# warning in the source package or either binary (its whole report, info tags too, is printed).
# Usage: deb_test.sh OUT_DIR SOURCE_DIR
set -eu
out=$(cd "$1" && pwd)
source=$2
. "$source/tests/package/installed_tree.sh"

program=$(ls "$out"/cradle_*.deb)
data=$(ls "$out"/cradle-data_*_all.deb)
version=$(dpkg-deb -f "$program" Version)
dpkg-deb -f "$program" Depends | grep -q "cradle-data (= $version)" ||
  fail "cradle does not depend on its own cradle-data"
dpkg-deb -f "$program" Depends | grep -q 'libsdl2-2.0-0' || fail "no dependency on SDL2"
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "cradle-data is not for every architecture"
! dpkg-deb -c "$program" | grep -q '/usr/share/cradle/' || fail "the pack is in cradle"
! dpkg-deb -c "$data" | grep -q '/usr/games/' || fail "the program is in cradle-data"
for deb in "$program" "$data"; do
  dpkg -x "$deb" "$scratch/root"
done
for dir in "$out" "$source"; do
  ! grep -qF "$dir" "$scratch/root/usr/games/cradle" || fail "the program names $dir"
done
! readelf -S "$scratch/root/usr/games/cradle" | grep -q '\.comment' ||
  fail "the program keeps its compiler's .comment section"
check_installed_tree "$scratch/root" "$source"
for deb in "$program" "$data"; do
  echo "package ok: $(basename "$deb"), $(wc -c <"$deb") bytes"
done
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: the packages' policy check is skipped"
  exit 77
fi
changes=$(ls "$out"/cradle_*.changes)
lintian --fail-on error,warning --display-info --info "$changes" || fail "lintian"
echo "lintian: no errors or warnings in $(basename "$changes")"
