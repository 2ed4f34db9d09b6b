#!/bin/sh
# The release check: the README's commands on a fresh Debian 12 that has only Debian's
# packages. Makes a minbase bookworm root with debootstrap from this machine's own Debian
# mirror (the bare root is cached as a tarball, so later runs skip debootstrap), clones the
# committed project into it, and runs there, timing each:
#   tools/play.sh --headless --replay tests/replays/level1_playthrough.txt
#   tools/run-tests.sh
# then, in a second clean root that gets only what the source package's Build-Depends bring
# (apt-get build-dep), `dpkg-buildpackage -us -uc` twice in two different folders: the two
# builds' packages must be byte for byte the same. They are left with their checksums in
# WORK_DIR/packages, and lintian (where this machine has it) checks them.
# Needs root (debootstrap, chroot, mounts). Slow: the test command builds every preset and the
# WebAssembly libraries from source. Not part of CI.
#   tools/fresh-debian.sh [--package] [WORK_DIR]   (default /var/tmp/cradle-fresh; CRADLE_JOBS=4)
#   --package: only the clean-root package builds
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
commands=yes
[ "${1:-}" = --package ] && commands=no && shift
work=${1:-/var/tmp/cradle-fresh}
jobs=${CRADLE_JOBS:-4}
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian.sh: run as root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || {
  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
}
[ -z "$(git -C "$root" status --porcelain)" ] ||
  echo "fresh-debian.sh: uncommitted changes are not part of the check (it clones HEAD)" >&2

# The machine's own mirror: the first deb line for Debian itself in its apt sources.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
  2>/dev/null | grep -oE 'https?://[^ ]*/debian/?( |$)' | head -n 1 | tr -d ' ')
mirror=${mirror:-http://deb.debian.org/debian}
security=$(echo "$mirror" | sed 's|/debian/*$|/debian-security|')

mkdir -p "$work"
base=$work/bookworm-minbase.tar
cleanup() {
  for r in "$work/root" "$work/package-root"; do
    for m in dev/shm dev/pts dev sys proc; do
      mountpoint -q "$r/$m" 2>/dev/null && umount -l "$r/$m"
    done
  done
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM
cleanup

# A fresh minbase root in $target with the mirror, the network set-up and git.
make_root() {
  target=$1
  [ -n "$target" ] || exit 1 # never the machine's own root
  rm -rf "$target"
  mkdir -p "$target"
  if [ ! -f "$base" ]; then
    echo "== debootstrap minbase bookworm from $mirror"
    debootstrap --variant=minbase bookworm "$target" "$mirror"
    tar -C "$target" -cf "$base.part" . && mv "$base.part" "$base"
  else
    tar -C "$target" -xf "$base"
  fi
  cat >"$target/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
  # The machine's own network set-up comes along: its resolver, and the certificate
  # authorities it added locally (a network that inspects https needs them for npm).
  cp /etc/resolv.conf "$target/etc/resolv.conf"
  mount -t proc proc "$target/proc"
  mount -t sysfs sys "$target/sys"
  mount --bind /dev "$target/dev"
  mount --bind /dev/pts "$target/dev/pts"
  mount -t tmpfs shm "$target/dev/shm"

  # git is the one thing brought in by hand: a user has it to get the project at all.
  chroot "$target" sh -c 'apt-get update -q >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends git ca-certificates >/dev/null'
  if ls /usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
    mkdir -p "$target/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$target/usr/local/share/ca-certificates/"
    chroot "$target" update-ca-certificates >/dev/null
  fi
}

if [ "$commands" = yes ]; then
make_root "$work/root"
git clone -q "$root" "$target/root/cradle"
git -C "$target/root/cradle" log -1 --format='== cradle at %h %s'

# What the installed packages take, in MB, as dpkg counts it.
size() { chroot "$target" dpkg-query -W -f='${Installed-Size}\n' | awk '{ s += $1 } END { print int(s / 1024) }'; }
before=$(size) # after git: what the commands install is counted from here
run() {
  name=$1
  shift
  echo "== $name"
  start=$(date +%s)
  chroot "$target" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 CRADLE_JOBS="$jobs" sh -c "cd /root/cradle && $*"
  now=$(size)
  echo "== $name: passed in $(($(date +%s) - start)) s, installed $((now - before)) MB of packages"
  before=$now
}
run play 'tools/play.sh --headless --replay tests/replays/level1_playthrough.txt &&
  grep -q "\"task_done_6\": 1" level1_complete.json'
run tests tools/run-tests.sh
echo "== fresh Debian 12: both commands passed"
cleanup
fi

# The source package, made here from the committed project, built in a root of its own.
echo "== the source package in a clean root"
make_root "$work/package-root"
rm -rf "$work/clone"
git clone -q "$root" "$work/clone"
trap 'cleanup; rm -rf "$work/clone"' EXIT
"$work/clone/tools/debian-package.sh" --source "$target/build/a" >/dev/null
rm -rf "$work/clone"
cp -a "$target/build/a" "$target/build/b"
start=$(date +%s)
chroot "$target" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
  sh -c 'apt-get build-dep -q -y --no-install-recommends /build/a/cradle-* >/dev/null'
echo "== build dependencies installed in $(($(date +%s) - start)) s"
for dir in a b; do
  start=$(date +%s)
  chroot "$target" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEB_BUILD_OPTIONS="parallel=$jobs" sh -c "cd /build/$dir/cradle-* && dpkg-buildpackage -us -uc" \
    >"$work/package-build-$dir.log" 2>&1 || { tail -n 40 "$work/package-build-$dir.log"; exit 1; }
  echo "== dpkg-buildpackage in /build/$dir: $(($(date +%s) - start)) s"
done
rm -rf "$work/packages"
mkdir -p "$work/packages"
cp "$target"/build/a/*.deb "$target"/build/a/*.dsc "$target"/build/a/*.tar.* "$target"/build/a/*.changes \
  "$target"/build/a/*.buildinfo "$work/packages/"
(cd "$target/build/a" && sha256sum ./*.deb) >"$work/packages/a.sha256"
(cd "$target/build/b" && sha256sum ./*.deb) >"$work/packages/b.sha256"
cat "$work/packages/a.sha256"
cmp -s "$work/packages/a.sha256" "$work/packages/b.sha256" ||
  { diff "$work/packages/a.sha256" "$work/packages/b.sha256"; echo "== the two builds differ" >&2; exit 1; }
echo "== the two builds are the same"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning --display-info --info "$work"/packages/cradle_*.changes
  echo "== lintian: no errors or warnings"
fi
