// Every rubbing step of every level, seen as the child sees it: the frame is shot before the
// step, at four fifths of its count (the finger lifted, the tool back in the panel) and once
// it has counted, and the step's pictures are compared there, pixel by pixel. At four fifths
// the picture must be plainly unfinished and plainly other than at the count; at the count it
// must be finished: nothing of the step is left to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "tests/support/game_fixture.h"
#include "tests/support/scratch_dir.h"

namespace cradle::testing {
namespace {

constexpr float kBlink = 1.5f;  // the eyes' five pictures, 0.3 s each

struct RubbingStep {
  const char* name;
  int level;
  const char* starts_at;              // the playthrough's comment line that begins the step
  const char* before;                 // what the child does first within it (may be empty)
  engine::Vec2 icon;                  // the tool's panel icon
  engine::Vec2 finger;                // where the finger rubs
  int count;                          // moves on the target that finish the step
  std::vector<const char*> pictures;  // the nodes whose boxes hold what the step changes
  bool seen_in_cue = false;           // its counted picture is unseen: a cue shows it
  float settles = 1.8f;  // seconds from the count until the step's own animation is over
  float card = 2.5f;     // seconds from the count until the card comes
};

const std::vector<RubbingStep>& steps() {
  static const std::vector<RubbingStep> table = {
      {"level1_tissue",
       1,
       "# The tissue",
       "",
       {380, 85},
       {372, 638},
       253,
       {"food_stain_1", "food_stain_2"},
       false,
       1.5f,
       2.0f},
      // The rubbed-in cream fades away with the dirt in 2 s, then come the stars and, 2 s
      // later, the card.
      {"level2_cream",
       2,
       "# The cream rubbed",
       "",
       {384, 85},
       {477, 387},
       255,
       {"cream_layer"},
       false,
       3.6f,
       4.0f},
      {"level3_brush",
       3,
       "# Page 1: the toothbrush",
       "",
       {150, 85},
       {503, 510},
       253,
       {"brush_foam"},
       true},
      {"level3_soap", 3, "# The soap", "", {384, 85}, {394, 445}, 253, {"body_foam"}},
      {"level3_hair_cream", 3, "# The hair cream", "", {605, 85}, {505, 648}, 253, {"hair_foam"}},
      // The hair is rinsed first; the step counts when the body is.
      {"level3_shower",
       3,
       "# The shower",
       "down 150 85\nmove 405 593\nrub 405 593 250\nup 405 593\nwait 0.5\n",
       {150, 85},
       {414, 325},
       251,
       {"body_foam"}},
      {"level3_towel",
       3,
       "# The towel",
       "",
       {384, 85},
       {386, 657},
       253,
       {"water_drops_1", "water_drops_2", "water_drops_3", "water_drops_4", "water_drops_5",
        "water_drops_6", "water_drops_7", "water_drops_8", "water_drops_9", "water_drops_10",
        "water_drops_11", "water_drops_12", "water_drops_13", "water_drops_14", "water_drops_15"}},
      {"level3_comb", 3, "# The comb", "", {605, 85}, {390, 700}, 253, {"dirty_hair"}},
      {"level5_vacuum",
       5,
       "# The vacuum",
       "",
       {150, 85},
       {570, 380},
       253,
       {"floor_dirt_1", "floor_dirt_2", "floor_dirt_3"}},
      // Two panes are sprayed together first; the step counts with the third.
      {"level5_spray",
       5,
       "# The spray",
       "down 605 85\nmove 260 737\nrub 260 737 252\nup 260 737\nwait 0.5\n",
       {605, 85},
       {108, 597},
       253,
       {"dirty_glass_2"}},
      {"level5_dryer", 5, "# The dryer", "", {260, 85}, {223, 280}, 253, {"dirty_table"}},
      {"level5_towel",
       5,
       "# The towel",
       "",
       {530, 85},
       {175, 815},
       251,
       {"glass_water_1", "glass_water_2", "glass_water_3"}},
  };
  return table;
}

struct Box {
  int x0, y0, x1, y1;     // pixels of the 768x1024 shot, rows from the top
  engine::Image picture;  // what the node shows, one pixel a point at this size
  int left = 0, top = 0;  // where the picture's first pixel is in the shot
  // Whether the picture paints the shot's pixel (x, y).
  bool paints(int x, int y) const {
    const int px = x - left, py = y - top;
    if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) return false;
    return picture.rgba[(std::size_t(py) * picture.width + px) * 4 + 3] > 96;
  }
};

class RubbingProgressTest : public GameTest, public ::testing::WithParamInterface<RubbingStep> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    folder_ = testing_support::makeScratchDir(std::string("cradle_rub_") + GetParam().name);
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    // A failed step keeps its shots where one can look at them.
    if (HasFailure()) {
      const auto kept = std::filesystem::temp_directory_path() / "cradle_rubbing" / GetParam().name;
      std::filesystem::create_directories(kept, ignored);
      std::filesystem::copy(folder_, kept,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing,
                            ignored);
    }
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::Image shoot(const std::string& name) {
    const std::string path = (folder_ / (name + ".png")).string();
    play("shot " + path);
    std::optional<engine::Image> image = engine().images().decoder().decodeFile(path);
    EXPECT_TRUE(image && image->width == 768 && image->height == 1024) << path;
    return image ? std::move(*image) : engine::Image{};
  }

  // The boxes the pictures have now (a parked one has none on the screen).
  std::vector<Box> boxes(const std::vector<const char*>& names) {
    std::vector<Box> out;
    for (const char* name : names) {
      const json n = node(name);
      EXPECT_FALSE(n.is_null()) << name;
      if (n.is_null()) continue;
      const json& b = n["box"];
      Box box{int(std::floor(b[0].get<float>())), 1024 - int(std::ceil(b[3].get<float>())),
              int(std::ceil(b[2].get<float>())), 1024 - int(std::floor(b[1].get<float>()))};
      auto picture =
          engine().images().decoder().decodeFile(assetRoot() + "/" + n["image"].get<std::string>());
      EXPECT_TRUE(picture) << name;
      if (!picture) continue;
      box.picture = std::move(*picture);
      box.left = int(std::lround(b[0].get<float>()));
      box.top = 1024 - int(std::lround(b[3].get<float>()));
      box.x0 = std::max(box.x0, 0);
      box.y0 = std::max(box.y0, 0);
      box.x1 = std::min(box.x1, 768);
      box.y1 = std::min(box.y1, 1024);
      if (box.x0 < box.x1 && box.y0 < box.y1) out.push_back(std::move(box));
    }
    return out;
  }

  // The checklist's flags, and nothing else of the level.
  json tasks() {
    json out = json::object();
    const json all = fields();
    for (const auto& [key, value] : all.items()) {
      if (key.rfind("task_done_", 0) == 0) out[key] = value;
    }
    return out;
  }

  std::filesystem::path folder_;
};

void PrintTo(const RubbingStep& step, std::ostream* os) {
  *os << step.name;
}

int distance(const engine::Image& a, const engine::Image& b, std::size_t i) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
  return d;
}

// The pixels of the boxes where `from` and `to` differ by more than `threshold`.
std::vector<std::size_t> changed(const std::vector<Box>& boxes, const engine::Image& from,
                                 const engine::Image& to, int threshold) {
  std::vector<bool> seen(std::size_t(768) * 1024);
  std::vector<std::size_t> out;
  for (const Box& box : boxes) {
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) {
        const std::size_t p = std::size_t(y) * 768 + x;
        if (seen[p] || !box.paints(x, y)) continue;
        seen[p] = true;
        if (distance(from, to, p * 4) > threshold) out.push_back(p * 4);
      }
    }
  }
  return out;
}

double meanDistance(const std::vector<std::size_t>& pixels, const engine::Image& a,
                    const engine::Image& b) {
  double sum = 0;
  for (std::size_t i : pixels) sum += distance(a, b, i);
  return pixels.empty() ? 0 : sum / double(pixels.size());
}

std::string rubs(const RubbingStep& step, int moves) {
  const std::string at = std::to_string(step.finger.x) + " " + std::to_string(step.finger.y);
  return "down " + std::to_string(step.icon.x) + " " + std::to_string(step.icon.y) + "\nmove " +
         at + "\nrub " + at + " " + std::to_string(moves - 1) + "\n";
}

TEST_P(RubbingProgressTest, FourFifthsLooksUnfinishedAndTheCountLooksFinished) {
  const RubbingStep& step = GetParam();
  playPlaythroughUpTo(step.level, step.starts_at);
  play(std::string(step.before) + "wait 0.3");
  const json before = tasks();
  const engine::Image start = shoot("start");

  const int four_fifths = step.count * 4 / 5;
  const std::string at = std::to_string(step.finger.x) + " " + std::to_string(step.finger.y);
  play(rubs(step, four_fifths) + "up " + at + "\nwait 1.2");
  EXPECT_EQ(tasks(), before) << "nothing counts at four fifths";
  const std::vector<Box> where = boxes(step.pictures);
  ASSERT_FALSE(where.empty());
  const engine::Image part = shoot("part");

  // The rest and a few more: moves past the count meet held touches.
  play(rubs(step, step.count - four_fifths + 5) + "up " + at);
  wait(step.settles);
  EXPECT_NE(tasks(), before) << "the step counted";
  const engine::Image done = shoot("done");
  // A blink of the eyes later, so that they show the same picture; a card that comes
  // meanwhile is closed, as the child would.
  const double done_at = engine().time();
  if (step.card < step.settles + kBlink) closeCardWhenItComes(step.card - step.settles + 0.1f);
  runUntil(done_at + kBlink);
  const engine::Image later = shoot("later");

  if (step.seen_in_cue) {
    // The cue shows the way there and goes once the step has counted.
    const std::vector<std::size_t> cue = changed(where, start, part, 12);
    ASSERT_GT(cue.size(), 400u) << "the cue shows at four fifths";
    EXPECT_GE(meanDistance(cue, part, done), 10.0);
    EXPECT_LE(meanDistance(cue, start, done), 3.0) << "the cue has gone";
    return;
  }
  const std::vector<std::size_t> step_pixels = changed(where, start, done, 12);
  ASSERT_GT(step_pixels.size(), 400u) << "the step changes its picture";
  const double to_part = meanDistance(step_pixels, start, part);
  const double to_done = meanDistance(step_pixels, start, done);
  EXPECT_LE(to_part / to_done, 0.75) << "at four fifths the picture looks far from finished";
  EXPECT_GE(meanDistance(step_pixels, part, done), 10.0) << "four fifths and the count differ";
  EXPECT_LE(meanDistance(step_pixels, done, later), 2.0) << "at the count nothing is left to do";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RubbingProgressTest, ::testing::ValuesIn(steps()),
                         [](const ::testing::TestParamInfo<RubbingStep>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cradle::testing
