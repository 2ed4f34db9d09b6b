// On a large tablet the backgrounds are drawn straight from their decoded pixels, so the
// pictures held (decoded, and as scaled copies) stay near what a phone holds: the title, the
// level select and level 1 (tests/replays/large_tablet.txt), drawn every frame as a window
// draws them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shared/game_state.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"
#include "tests/desktop/desktop_support.h"

namespace cradle::testing {
namespace {

std::uint64_t picturesHeldAtMost(int width, int height) {
  std::unique_ptr<Driver> driver = startGame({width, height}, true);
  EXPECT_NE(driver, nullptr);
  if (!driver) return 0;
  std::string error;
  auto script = loadReplay(sourcePath("tests/replays/large_tablet.txt").string(), &error);
  EXPECT_TRUE(script) << error;
  if (!script) return 0;
  std::erase_if(script->commands, [](const ReplayCommand& c) { return !c.path.empty(); });
  EXPECT_TRUE(driver->runScript(*script, &error)) << error;
  EXPECT_EQ(driver->dump().at("scene"), "Level_Screen_1");
  return driver->stats().mostHeld();
}

TEST(LargeTabletMemoryTest, PicturesHeldStayUnderABoundAtEverySize) {
  constexpr std::uint64_t kMB = 1 << 20;
  // Each screen-sized background as a scaled copy held 15-40 MB more at the two largest.
  struct Size {
    int width, height;
    std::uint64_t bound;
  };
  for (const Size& s :
       {Size{600, 800, 64 * kMB}, Size{1536, 2048, 88 * kMB}, Size{2048, 2732, 96 * kMB}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    EXPECT_LE(picturesHeldAtMost(s.width, s.height), s.bound);
  }
}

}  // namespace
}  // namespace cradle::testing
