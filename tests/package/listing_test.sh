#!/bin/sh
# The menu entry and the software-centre listing pass freedesktop's and AppStream's own
# validators, and name the same application id. Given the catalogues' LINGUAS, the listing
# carries every language's name, summary and each paragraph of its description (a changed
# English text with no catalogue entry loses them), and names each language in <languages>.
# Exit 77 (a skip) names a missing validator.
# Usage: listing_test.sh SHARE_DIR [LINGUAS]
set -eu
share=$1
linguas=${2:-}
id=org.cradle.Cradle
skipped=""
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/$id.desktop"
  echo "desktop-file-validate: $id.desktop is valid"
else
  skipped="$skipped desktop-file-validate (package desktop-file-utils)"
fi
if command -v appstreamcli >/dev/null; then
  # Pedantic: its hints are shown too (errors and warnings fail); --no-net, as the tests need
  # no network and the listing names no address to fetch.
  appstreamcli validate --pedantic --no-net --explain "$share/$id.metainfo.xml"
else
  skipped="$skipped appstreamcli (package appstream)"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/$id.metainfo.xml" ||
  { echo "FAIL: the listing does not launch $id.desktop" >&2; exit 1; }
if [ -n "$linguas" ]; then
  listing=$share/$id.metainfo.xml
  # The English paragraphs of the description, before the release notes.
  paragraphs=$(awk '/<releases>/ { exit } /<p>/ { n++ } END { print n + 0 }' "$listing")
  for lang in $(grep -v '^#' "$linguas"); do
    grep -q "<lang>$lang</lang>" "$share/$id.metainfo.xml" ||
      { echo "FAIL: the listing's languages leave out $lang" >&2; exit 1; }
    for element in name summary; do
      grep -q "<$element xml:lang=\"$lang\">" "$listing" ||
        { echo "FAIL: the listing has no $element in $lang" >&2; exit 1; }
    done
    found=$(grep -c "<p xml:lang=\"$lang\">" "$listing" || true)
    [ "$found" -eq "$paragraphs" ] ||
      { echo "FAIL: $found of the $paragraphs paragraphs are in $lang" >&2; exit 1; }
  done
  echo "the listing speaks $(grep -vc '^#' "$linguas") languages besides English"
fi
if [ -n "$skipped" ]; then
  echo "not installed, so not checked:$skipped"
  exit 77
fi
