# Checks shared by install_test.sh and deb_test.sh (sourced): a tree installed under the
# prefix /usr in ROOT has every file in place, and its program, run by name from PATH in a
# folder outside the source tree, finds the installed pack and plays a replay in English and
# in a Japanese session. Sourcing it makes the scratch folder $scratch (removed at exit) and
# fail().
# Usage: check_installed_tree ROOT SOURCE_DIR
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_installed_tree() {
  tree=$1
  source_dir=$2
  id=org.cradle.Cradle
  for f in usr/games/cradle usr/share/cradle/assets/Panal.png usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/16x16/apps/$id.png \
    usr/share/icons/hicolor/512x512/apps/$id.png usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/man/man6/cradle.6.gz; do
    [ -f "$tree/$f" ] || fail "missing /$f"
  done
  ! find "$tree" -name cradle-source-assets.txt | grep -q . ||
    fail "the build tree's note of its source folder was installed"
  grep -qx 'Exec=cradle' "$tree/usr/share/applications/$id.desktop" || fail "desktop entry"
  grep -qx "Icon=$id" "$tree/usr/share/applications/$id.desktop" || fail "desktop entry's icon"
  grep -qx 'Name\[de\]=Wiege' "$tree/usr/share/applications/$id.desktop" ||
    fail "desktop entry without its German name"
  for summary in 'lang="de">Pflegespiel für kleine Kinder' 'lang="ja">小さな子どものためのおせわゲーム'; do
    grep -qF "<summary xml:$summary</summary>" "$tree/usr/share/metainfo/$id.metainfo.xml" ||
      fail "the listing has no summary $summary"
  done
  zcat "$tree/usr/share/man/man6/cradle.6.gz" | grep -q 'screenshots' || fail "manual page"

  mkdir "$scratch/play"
  cp "$source_dir/tests/replays/level1_playthrough.txt" "$scratch/play/"
  (
    cd "$scratch/play"
    PATH="$tree/usr/games:$PATH"
    out=$(cradle --check-assets) || { echo "$out"; fail "check-assets"; }
    echo "$out" | tail -n 1 | grep -q "in $tree/usr/share/cradle/assets\$" ||
      fail "the installed program checked another pack: $out"
    cradle --headless --quiet --replay level1_playthrough.txt || fail "replay"
    grep -q '"scene": "Level_Screen_1"' level1_complete.json || fail "the replay did not reach level 1"
    grep -q '"task_done_6": 1' level1_complete.json || fail "the replay did not finish level 1"
    # A Japanese session gets the installed pack's Japanese pictures.
    LANGUAGE='' LC_ALL='' LC_MESSAGES='' LANG=ja_JP.UTF-8 \
      cradle --headless --quiet --replay level1_playthrough.txt || fail "replay in Japanese"
    grep -q '"language": "ja"' level1_complete.json || fail "the session's language was not used"
  )
}
