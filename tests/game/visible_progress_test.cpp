// Rubbing steps stopped halfway (tests/replays/visible_progress.txt): what the child has done
// so far shows, half-faded, and the step is not counted yet. The shots of this replay are the
// ones the art guide shows; the art rules check that the pictures stay visible when faint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

struct Halfway {
  const char* dump;   // written by the replay, its shot beside it
  const char* scene;  // the level's layer class
  const char* layer;  // the picture the step fades
};

constexpr Halfway kSteps[] = {
    {"progress_level1_tissue", "Level_Screen_1", "food_stain_1"},
    {"progress_level2_cream", "Level_Screen_2", "cream_layer"},
    {"progress_level3_soap", "Level_Screen_3", "body_foam"},
    {"progress_level3_comb", "Level_Screen_3", "dirty_hair"},
    {"progress_level5_spray", "Level_Screen_5", "dirty_glass_1"},
    {"progress_level5_dryer", "Level_Screen_5", "dirty_table"},
};

json findNamed(const json& tree, const std::string& name) {
  if (tree.value("name", "") == name) return tree;
  for (const auto& child : tree["children"]) {
    json found = findNamed(child, name);
    if (!found.is_null()) return found;
  }
  return nullptr;
}

TEST(VisibleProgressTest, EachRubbingStepStoppedHalfwayShowsHalfFaded) {
  ReplayRun run = playReplayFile("visible_progress.txt");
  ASSERT_TRUE(run.ok) << run.error;
  for (const Halfway& step : kSteps) {
    SCOPED_TRACE(step.dump);
    const json state = run.dumpFile(std::string(step.dump) + ".json");
    EXPECT_EQ(state["scene"], step.scene);
    const json layer = findNamed(state["nodes"], step.layer);
    ASSERT_FALSE(layer.is_null());
    EXPECT_NEAR(layer["opacity"].get<int>(), 128, 10);
    EXPECT_GT(std::filesystem::file_size(run.out / (std::string(step.dump) + ".png")), 1000u);
  }
}

}  // namespace
}  // namespace cradle::testing
