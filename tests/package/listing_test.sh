#!/bin/sh
# The menu entry and the software-centre listing pass freedesktop's and AppStream's own
# validators, and name the same application id. Exit 77 (a skip) names a missing validator.
# Usage: listing_test.sh SHARE_DIR
set -eu
share=$1
id=org.cradle.Cradle
skipped=""
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/$id.desktop"
  echo "desktop-file-validate: $id.desktop is valid"
else
  skipped="$skipped desktop-file-validate (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  # --no-net: the screenshot's address is checked by its form, not fetched.
  appstreamcli validate --no-net --explain "$share/$id.metainfo.xml"
else
  skipped="$skipped appstreamcli (package appstream)"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/$id.metainfo.xml" ||
  { echo "FAIL: the listing does not launch $id.desktop" >&2; exit 1; }
if [ -n "$skipped" ]; then
  echo "not installed, so not checked:$skipped"
  exit 77
fi
