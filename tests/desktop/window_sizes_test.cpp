// The game on windows of every shape, phones upright and turned, tablets, desktops: the
// frame keeps its shape (the baby's head and the round buttons stay round), the scene
// reaches every edge of the window (no black bar, no clear colour), every target lies
// inside the frame (or, a level's tool strip on a tall window, in the frame's columns of the
// safe area below it), and every playthrough ends exactly as on a window of the design's
// size, but for the strip's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/director/view.h"
#include "engine/image/image.h"
#include "engine/render/sdl/software_canvas.h"
#include "game/level/strip_placement.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/monkey.h"
#include "tests/desktop/desktop_support.h"
#include "tests/support/game_fixture.h"
#include "tests/support/picture_diff.h"

namespace cradle::testing {
namespace {

// Phones upright and turned (390x844 about 9:19.5, 360x800 9:20), a tablet, a 3:4 window, a
// 16:9 and a 21:9 desktop, a square window and the design's own size.
const WindowSize kSizes[] = {{390, 844},   {844, 390},   {360, 800},   {820, 1180}, {600, 800},
                             {1920, 1080}, {2520, 1080}, {1000, 1000}, {768, 1024}};

// Pictures of round things: a circle as wide as the picture's shorter side.
const char* const kRound[] = {"baby_face", "card_close", "lc_home", "lc_reset", "lc_next"};

// The level select has one round button a level of the list, level_button_1 to _N.
bool isLevelButton(const std::string& name) {
  return name.rfind("level_button_", 0) == 0;
}

bool isRound(const std::string& name) {
  return isLevelButton(name) ||
         std::find(std::begin(kRound), std::end(kRound), name) != std::end(kRound);
}

// What a finger can press or a tool can be dropped on.
bool isTarget(const json& node) {
  static const std::vector<std::string> buttons = {"play_button", "home_button", "notes_icon",
                                                   "next_button", "prev_button", "card_close"};
  const std::string name = node.value("name", "");
  return node["z"] == -1 || node["kind"] == "item" || isLevelButton(name) ||
         std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

void walk(const json& node, engine::Vec2 offset,
          const std::function<void(const json&, engine::Rect)>& visit) {
  const auto& b = node["box"];
  const engine::Rect box{b[0].get<float>() + offset.x, b[1].get<float>() + offset.y,
                         b[2].get<float>() + offset.x, b[3].get<float>() + offset.y};
  visit(node, box);
  // Children of a menu are placed in its space; the layer and the scene sit at the origin.
  const engine::Vec2 inner =
      node["kind"] == "menu"
          ? engine::Vec2{offset.x + node["x"].get<float>(), offset.y + node["y"].get<float>()}
          : offset;
  for (const json& child : node["children"]) walk(child, inner, visit);
}

class WindowSizesTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  void checkScreen(Driver& driver, const std::string& shot) {
    SCOPED_TRACE(shot);
    const WindowSize size = GetParam();
    const json state = driver.dump();
    const float scale = driver.engine().director().view()->scale();
    const engine::Rect frame{0, 0, 768, 1024};
    const engine::Rect reach = driver.engine().director().view()->reachRectInPoints();
    int round = 0;
    walk(state["nodes"], {0, 0}, [&](const json& node, engine::Rect box) {
      const std::string name = node.value("name", "");
      if (isRound(name) && frame.intersectsRect(box)) {
        const engine::Image* image = driver.engine().images().get(node["image"]);
        const float side = float(std::min(image->width, image->height));
        const float wide = side * box.width() * scale / float(image->width);
        const float tall = side * box.height() * scale / float(image->height);
        EXPECT_NEAR(wide, tall, 1.0f) << name << " is not round";
        ++round;
      }
      if (isTarget(node) && reach.intersectsRect(box)) {
        EXPECT_TRUE(box.min_x >= reach.min_x - 0.01f && box.min_y >= reach.min_y - 0.01f &&
                    box.max_x <= reach.max_x + 0.01f && box.max_y <= reach.max_y + 0.01f)
            << name << " reaches past the safe area's part of the frame's columns";
      }
    });
    if (shot != "title.png") {
      EXPECT_GT(round, 0) << "nothing round on this screen";
    }

    driver.engine().draw(canvas_->renderer());
    const std::vector<engine::Color4> pixels = pixelsOf(canvas_->renderer());
    const auto clear = std::find(pixels.begin(), pixels.end(), engine::Color4{0, 0, 0, 255});
    if (clear != pixels.end()) {
      const auto at = clear - pixels.begin();
      ADD_FAILURE() << "the clear colour shows at (" << at % size.width << ", " << at / size.width
                    << ")";
    }
  }

  std::unique_ptr<engine::SoftwareCanvas> canvas_;
};

// Every screen of the tour: title, level select, level 1, its card, feeding, the popup.
TEST_P(WindowSizesTest, EveryScreenIsRoundWholeAndReachableInsideTheFrame) {
  const WindowSize size = GetParam();
  auto driver = startGame(size);
  ASSERT_NE(driver, nullptr);
  canvas_ = engine::SoftwareCanvas::create(size.width, size.height);
  ASSERT_TRUE(canvas_);
  std::string error;
  auto script = loadReplay(sourcePath("tests/replays/every_screen.txt").string(), &error);
  ASSERT_TRUE(script) << error;
  int screens = 0;
  for (const ReplayCommand& c : script->commands) {
    if (c.op == ReplayCommand::Op::kShot) {
      checkScreen(*driver, c.path);
      ++screens;
    } else {
      for (const ReplayCommand& step : followingStrip(c, *driver)) {
        ASSERT_TRUE(driver->run(step, &error)) << error;
      }
    }
  }
  EXPECT_EQ(screens, 6);
}

// Every dump a script writes, and the state it ends in, keyed by name; without the view's
// pixels per point, which are the window's and not the game's.
std::map<std::string, json> dumpsOf(const std::string& script, WindowSize size) {
  ReplayOptions options;
  options.width = size.width;
  options.height = size.height;
  options.follow_strip = true;
  options.folder_tag = script + "_" + sizeName(size);
  ReplayRun run = playReplayFile(script, options);
  EXPECT_TRUE(run.ok) << run.error;
  std::map<std::string, json> dumps;
  if (!run.ok) return dumps;
  for (const auto& entry : std::filesystem::directory_iterator(run.out)) {
    if (entry.path().extension() == ".json") {
      dumps[entry.path().filename().string()] = run.dumpFile(entry.path().filename().string());
    }
  }
  dumps["end"] = run.driver->dump();
  // A touch box is bounded by its neighbours, which a strip gone down leaves further apart;
  // the finger-sized test measures them at every size.
  const std::function<void(json&)> forget = [&](json& node) {
    node.erase("touch_box");
    for (json& child : node["children"]) forget(child);
  };
  for (auto& [name, dump] : dumps) {
    dump.erase("view_scale");
    forget(dump["nodes"]);
  }
  std::filesystem::remove_all(run.out);
  return dumps;
}

// The same state, numbers (in log lines too) within a thousandth of a point: a replay's design
// points reach the game through the window's pixels, and back to points, within float rounding.
bool nearNumbers(double a, double b) {
  return std::abs(a - b) <= 1e-3;
}

// On a tall window the strip and what waits in it sit lower by the strip's drop: a node of the
// strip's band, and a touch there that the log writes, may read that much lower.
struct StripPlace {
  float drop = 0;
  bool lowered(double got, double want) const {
    return drop != 0 && want >= 0 && want < kStripBandTop && nearNumbers(got, want + drop);
  }
};

// Log lines too: the touch lines print their points.
bool sameText(const std::string& a, const std::string& b, const StripPlace& strip) {
  static const std::regex number(R"(-?[0-9]+\.[0-9]+)");
  if (std::regex_replace(a, number, "#") != std::regex_replace(b, number, "#")) return false;
  std::sregex_iterator ia(a.begin(), a.end(), number), ib(b.begin(), b.end(), number), end;
  for (; ia != end && ib != end; ++ia, ++ib) {
    const double x = std::stod(ia->str()), y = std::stod(ib->str());
    if (!nearNumbers(x, y) && !strip.lowered(x, y)) return false;
  }
  return true;
}

// A node of the strip's band (or a place the highlight offers there) lowered with the strip,
// as it would stand in the frame.
json raised(const json& node, float drop) {
  json back = node;
  if (node.contains("y")) back["y"] = node["y"].get<double>() - drop;
  back["box"][1] = node["box"][1].get<double>() - drop;
  back["box"][3] = node["box"][3].get<double>() - drop;
  return back;
}

bool lowered(const json& got, const json& want, const StripPlace& strip) {
  if (!got.contains("box") || !want.contains("box")) return false;
  const char* key = want.contains("y") ? "y" : nullptr;
  const double g = key ? got[key].get<double>() : got["box"][1].get<double>();
  const double w = key ? want[key].get<double>() : want["box"][1].get<double>();
  return strip.lowered(g, w);
}

bool sameState(const json& a, const json& b, std::string& where, const StripPlace& strip) {
  if (a.is_number() && b.is_number()) return nearNumbers(a.get<double>(), b.get<double>());
  if (a.is_string() && b.is_string()) {
    return sameText(a.get<std::string>(), b.get<std::string>(), strip);
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    if (lowered(a, b, strip)) return sameState(raised(a, strip.drop), b, where, {});
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !sameState(it.value(), b.at(it.key()), where, strip)) {
        where = it.key() + "." + where;
        return false;
      }
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!sameState(a[i], b[i], where, strip)) {
        where = std::to_string(i) + "." + where;
        return false;
      }
    }
    return true;
  }
  return a == b;
}

float stripDropAt(WindowSize size) {
  engine::View view("window", {float(size.width), float(size.height)});
  view.setDesignResolution({768, 1024}, engine::ResolutionPolicy::kFixedHeight);
  return stripDrop(&view);
}

TEST_P(WindowSizesTest, EveryPlaythroughEndsAsOnTheDesignSizedWindow) {
  std::vector<std::string> scripts;
  for (int level = 1; level <= levelCount(); ++level) {
    scripts.push_back("level" + std::to_string(level) + "_playthrough.txt");
  }
  scripts.push_back("all_levels.txt");
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const auto want = dumpsOf(script, {768, 1024});
    const auto got = dumpsOf(script, GetParam());
    const StripPlace strip{stripDropAt(GetParam())};
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [name, dump] : want) {
      std::string where;
      EXPECT_TRUE(sameState(got.at(name), dump, where, strip)) << name << " differs at " << where;
    }
  }
}

// Random play over the whole window, the bleed included, keeps every promise there.
TEST_P(WindowSizesTest, RandomPlayOverTheWholeWindowKeepsEveryPromise) {
  auto driver = startGame(GetParam());
  ASSERT_NE(driver, nullptr);
  MonkeyResult result = runMonkey(*driver, 20261224, 8000);
  ASSERT_TRUE(result.ok) << result.failure;
  EXPECT_EQ(result.events, 8000u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizesTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return sizeName(info.param); });

}  // namespace
}  // namespace cradle::testing
