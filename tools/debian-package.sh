#!/bin/sh
# Makes the Debian source package and builds it, as a distribution's builder would: the
# upstream tarball from the project's files (git's list of them, as they are in the working
# tree, or every file but build folders in a tree without git), packaging/debian/ as its
# debian/, then `dpkg-buildpackage -us -uc` in OUT_DIR/cradle-<version>. Leaves in OUT_DIR the
# .dsc with its tarballs, cradle_<version>_<arch>.deb, cradle-data_<version>_all.deb, the
# debug symbols' package, .buildinfo and .changes. Needs the control file's Build-Depends
# (dpkg-buildpackage names any that are missing). --source stops before building: the
# tarball and the unpacked tree with its debian/, for another machine to build.
#   tools/debian-package.sh [--source] OUT_DIR    (CRADLE_JOBS: parallel jobs, default every core)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=yes
[ "${1:-}" = --source ] && build=no && shift
[ $# -eq 1 ] || { echo "usage: tools/debian-package.sh [--source] OUT_DIR" >&2; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -S Version)
upstream=${version%-*}
# The tarball's times are the changelog's, so the same files make the same tarball.
epoch=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -S Timestamp)
tree=$out/cradle-$upstream
orig=$out/cradle_$upstream.orig.tar.xz
rm -rf "$tree" "$orig"
list() {
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" ls-files -z | xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh
  else
    find . \( -path ./build -o -path ./out -o -path ./.git -o -name 'obj-*' \) -prune -o \
      \( -type f -o -type l \) -printf '%P\0'
  fi
}
(cd "$root" && list | tar --null -T - --sort=name --owner=0 --group=0 --numeric-owner \
  --mtime="@$epoch" --transform "s|^|cradle-$upstream/|" -cf - | xz -6 -T1 >"$orig")
tar -C "$out" -xf "$orig"
cp -r "$root/packaging/debian" "$tree/debian"
[ "$build" = yes ] || exit 0
cd "$tree"
DEB_BUILD_OPTIONS="parallel=${CRADLE_JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc
