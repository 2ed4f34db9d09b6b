#!/bin/sh
# Proves that every list of levels follows game/app/levels.cpp: makes a scratch copy of the
# project with a seventh level (level 1's data and steps under game/levels/level7, its button
# at a free spot on the level select, its playthrough and its line in the whole game), builds
# it and runs the whole test suite there. Then takes the level's line out of the list, and
# its playthrough, and checks that each stops with the message that names it. Nothing of the
# scratch copy is kept. Usage: tools/scratch-level.sh [DIR] (default: build/scratch-level).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-$root/build/scratch-level}
jobs=${CRADLE_JOBS:-$(nproc)}
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$root"
tar --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . |
  tar -xf - -C "$scratch"
cd "$scratch"

say() { printf '== scratch level: %s\n' "$*"; }

# The level: level 1 under a new folder, class and number.
mkdir game/levels/level7
sed -e 's/Level_Screen_1/Level_Screen_7/g' -e 's/"level1"/"level7"/g' \
  -e 's/level_screen_1\.h/level_screen_7.h/g' \
  game/levels/level1/level_screen_1.h >game/levels/level7/level_screen_7.h
sed -e 's/Level_Screen_1/Level_Screen_7/g' -e 's|level1/level_screen_1\.h|level7/level_screen_7.h|' \
  game/levels/level1/care_steps.cpp >game/levels/level7/care_steps.cpp
sed -e 's/^  "number": 1,/  "number": 7,/' game/levels/level1/level.json >game/levels/level7/level.json

# Its line in the list: level 1's button picture, below the others.
entry='    {\&levelScene<Level_Screen_7>, "levelscreen_level_1.png", {383.00f, 100.00f}},'
sed -i -e 's|#include "game/levels/level6/level_screen_6.h"|&\n#include "game/levels/level7/level_screen_7.h"|' \
  -e "/levelscreen_level_6.png/a\\
$entry" game/app/levels.cpp

# Its playthrough (its button instead of level 1's), its test and its part of the whole game.
sed -e 's/^tap 383 684$/tap 383 100/' -e 's/level1_/level7_/g' \
  tests/replays/level1_playthrough.txt >tests/replays/level7_playthrough.txt
# Its taps and keys replays: the same play, its button tapped, or reached by one Tab more than
# level 6's.
sed -e 's/^tap 383 684$/tap 383 100/' -e 's/level1_/level7_/g' \
  tests/replays/level1_taps.txt >tests/replays/level7_taps.txt
awk '/^key tab$/ && ++tabs == 2 { for (i = 0; i < 7; ++i) print; next } { print }' \
  tests/replays/level1_keys.txt | sed -e 's/level1_/level7_/g' >tests/replays/level7_keys.txt
cat >tests/game/level7_test.cpp <<'TEST'
#include <gtest/gtest.h>

#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

TEST(Level7PlaythroughTest, TheReplayPlaysFromLevelSelectToThePopupAndOn) {
  expectPlaysToThePopupAndOn({.level = 7,
                              .script = "level7_playthrough.txt",
                              .all_done_dump = "level7_all_done.json",
                              .tasks = 6,
                              .shots = {"level7_start.png", "level7_complete.png"}});
}

}  // namespace
}  // namespace cradle::testing
TEST
N=7
{ printf 'tap 534 412\n\n# ---- Level %s ----\n' $N
  grep -v -e '^#' -e '^$' -e '^shot ' -e '^dump ' tests/replays/level${N}_playthrough.txt | tail -n +5
  echo "dump level${N}_popup.json"; } >>tests/replays/all_levels.txt

say "the whole suite with seven levels"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs" --output-on-failure

# expect_failure WHAT MESSAGE COMMAND...: COMMAND must fail and say MESSAGE.
expect_failure() {
  what=$1 message=$2
  shift 2
  if "$@" >out.txt 2>&1; then
    cat out.txt
    echo "scratch level: $what passed" >&2
    exit 1
  fi
  if ! grep -qF -- "$message" out.txt; then
    cat out.txt
    echo "scratch level: $what failed without saying: $message" >&2
    exit 1
  fi
  say "$what stops: $message"
}

cp game/app/levels.cpp levels.cpp.kept
grep -v 'Level_Screen_7' levels.cpp.kept >game/app/levels.cpp
cmake --build --preset default -j "$jobs" --target game_tests >/dev/null
expect_failure "a level folder the list lacks" \
  "game/levels/level7/level.json is built in, but game/app/levels.cpp lists 6 levels" \
  build/default/tests/game_tests --gtest_filter='LevelFoldersTest.*'
cp levels.cpp.kept game/app/levels.cpp

mv tests/replays/level7_playthrough.txt level7_playthrough.kept
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target cradle >/dev/null
expect_failure "a level without its playthrough" \
  "level 7 of the list of levels has no tests/replays/level7_playthrough.txt" \
  build/default/host/desktop/cradle --headless --quiet --monkey 1 100

cp level7_playthrough.kept tests/replays/level8_playthrough.txt
expect_failure "a gap in the playthroughs' numbers" \
  "tests/replays/level7_playthrough.txt is missing" cmake --preset default

cd "$root"
rm -rf "$scratch"
say "every list follows the list of levels"
