// Live play decodes pictures ahead and holds a fade dark while they are not ready; a held
// frame passes no game time, so the whole game played live by a script ends in the state a
// headless run ends in, and the scene that comes up after a hold has every picture it draws.
#include <gtest/gtest.h>

#include <memory>

#include "engine/director/director.h"
#include "engine/image/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/shared/game_state.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "tests/desktop/desktop_support.h"

namespace cradle::testing {
namespace {

struct Played {
  nlohmann::json end;
  int held = 0;           // frames held for pictures
  int shown_unready = 0;  // first frames of a scene drawing a picture not yet decoded
};

Played playWholeGame(bool live) {
  MUSIC = 1;
  DriverOptions options;
  options.assets = sourcePath("assets").string();
  options.echo_log = false;
  options.stats = true;  // drawn every frame off-screen, as a window draws
  options.stats_lines = false;
  options.live_pictures = live;
  Driver driver(options, cradleGame());
  EXPECT_TRUE(driver.launch());
  Played played;
  engine::Director& director = driver.engine().director();
  bool fading_out = false;
  driver.setFrameHooks([&] { fading_out = director.showingOutgoing(); },
                       [&] {
                         played.held += driver.engine().holdingForPictures();
                         if (!fading_out || director.showingOutgoing()) return;
                         engine::visitInDrawOrder(director.runningScene(), [&](engine::Node* n) {
                           const auto* sprite = dynamic_cast<engine::Sprite*>(n);
                           const engine::Image* image = sprite ? sprite->image() : nullptr;
                           if (image && n->visible() && !engine::pixelsReady(*image)) {
                             ++played.shown_unready;
                           }
                         });
                       });
  std::string error;
  auto script = loadReplay(sourcePath("tests/replays/all_levels.txt").string(), &error);
  EXPECT_TRUE(script) << error;
  if (!script) return played;
  std::erase_if(script->commands, [](const ReplayCommand& c) { return !c.path.empty(); });
  EXPECT_TRUE(driver.runScript(*script, &error)) << error;
  played.end = driver.dump();
  return played;
}

TEST(LivePlayTest, TheWholeGamePlayedLiveEndsAsHeadlessWithEveryPictureReadyWhenShown) {
  const Played headless = playWholeGame(false);
  const Played live = playWholeGame(true);
  EXPECT_EQ(headless.held, 0);
  EXPECT_EQ(live.shown_unready, 0);
  EXPECT_EQ(live.end, headless.end);
}

}  // namespace
}  // namespace cradle::testing
