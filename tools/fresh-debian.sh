#!/bin/sh
# The release check: the README's commands on a fresh Debian 12 that has only Debian's
# packages. Makes a minbase bookworm root with debootstrap from this machine's own Debian
# mirror (the bare root is cached as a tarball, so later runs skip debootstrap), clones the
# committed project into it, and runs there, timing each:
#   tools/play.sh --headless --replay tests/replays/level1_playthrough.txt
#   tools/run-tests.sh
# Needs root (debootstrap, chroot, mounts). Slow: the test command builds every preset and the
# WebAssembly libraries from source. Not part of CI.
#   tools/fresh-debian.sh [WORK_DIR]    (default /var/tmp/cradle-fresh; CRADLE_JOBS=4)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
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
target=$work/root
cleanup() {
  for m in dev/shm dev/pts dev sys proc; do
    mountpoint -q "$target/$m" 2>/dev/null && umount -l "$target/$m"
  done
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM
cleanup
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
