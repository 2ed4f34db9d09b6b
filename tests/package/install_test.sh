#!/bin/sh
# `cmake --install` of a build folder into a scratch root by DESTDIR, prefix /usr, stripped as
# a package strips it: every file in place, the program plays from PATH outside the source
# tree with the installed pack, and, in a release build, nothing in the program names the
# folders it was built from.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR [release|development]
set -eu
build=$1
source=$2
kind=${3:-release}
. "$source/tests/package/installed_tree.sh"

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr --strip >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "cmake --install"; }
[ -f "$scratch/root/usr/share/doc/cradle/LICENSE" ] || fail "no licence installed"
if [ "$kind" = release ]; then
  for dir in "$source" "$build"; do
    ! grep -qF "$dir" "$scratch/root/usr/games/cradle" || fail "the program names $dir"
  done
fi
check_installed_tree "$scratch/root" "$source"
echo "install ok: $(find "$scratch/root" -type f | wc -l) files"
