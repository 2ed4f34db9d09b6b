#!/bin/sh
# Installs whichever of the packages in the given lists (default: tools/debian-packages.txt)
# are missing. A package another installed package provides counts as present (e.g. npm
# inside a nodejs that bundles it).
set -eu
[ $# -gt 0 ] || set -- "$(dirname "$0")/debian-packages.txt"
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
  awk '$1 == "ii" { for (i = 2; i <= NF; ++i) { gsub(/,/, "", $i); if ($i !~ /^[(=<>]/ && $i !~ /\)$/) print $i } }')
missing=""
for pkg in $(cat "$@" | grep -v '^#'); do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" && continue
  echo "$provided" | grep -qx "$pkg" && continue
  missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
