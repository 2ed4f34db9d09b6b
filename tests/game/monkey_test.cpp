// The random-input run: a short seeded run keeps every promise and enters every level, the
// checks hold over the played-through replays, and each check catches the fault it guards.
#include "host/desktop/monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/level/level.h"
#include "host/desktop/monkey_watch.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

// Two kinds of test share this fixture. The random runs hand the driver to runMonkey and read its
// verdict from the returned result, while the playthrough and fault tests call watch(), which
// hangs a MonkeyWatch on the driver's frame hooks, and then read broken_. watch() has to come
// after SetUp(), because it binds to the engine of the current launch.
class MonkeyTest : public GameTest {
 protected:
  // Checks the promises after every frame from now on; the first broken one is kept.
  void watch() {
    // Made before the hooks are set, since both go through watch_. They capture the fixture rather
    // than the watch, so a second watch() swaps the object under them.
    watch_ = std::make_unique<MonkeyWatch>(engine());
    broken_.clear();
    driver().setFrameHooks([this] { watch_->beforeFrame(); },
                           [this] {
                             std::string broken = watch_->afterFrame();
                             // An empty string means the frame kept its promises. afterFrame()
                             // still runs once something is broken, but later messages are
                             // dropped, so broken_ names the first fault and not its consequences.
                             if (broken_.empty()) broken_ = broken;
                           });
  }
  // The hooks use watch_ and broken_, so they are taken off before those members are destroyed.
  void TearDown() override { driver().setFrameHooks(nullptr, nullptr); }

  std::unique_ptr<MonkeyWatch> watch_;
  std::string broken_;
};

TEST_F(MonkeyTest, AShortSeededRunKeepsEveryPromiseAndEntersEveryLevel) {
  MonkeyResult result = runMonkey(driver(), 20261223, 30000);
  ASSERT_TRUE(result.ok) << result.failure;
  EXPECT_EQ(result.events, 30000u);
  for (int level = 1; level <= levelCount(); ++level) {
    // Entries are indexed by the level number itself, so slot 0 is not read here.
    EXPECT_GE(result.level_entries[std::size_t(level)], 1) << "level " << level;
  }
  EXPECT_GT(result.touch_holds, 0);
  // Its jumps to the last seconds of levels reach their popups.
  EXPECT_GT(result.end_starts, 0);
  EXPECT_GT(result.popups, 0);
}

// The same child at uneven frames, as a loaded phone steps them.
class UnevenFramesMonkeyTest : public MonkeyTest {
 protected:
  std::optional<std::uint64_t> jitterSeed() const override { return 20261224; }
};

TEST_F(UnevenFramesMonkeyTest, AShortSeededRunKeepsEveryPromiseAndEntersEveryLevel) {
  MonkeyResult result = runMonkey(driver(), 424242, 30000);
  ASSERT_TRUE(result.ok) << result.failure;
  for (int level = 1; level <= levelCount(); ++level) {
    EXPECT_GE(result.level_entries[std::size_t(level)], 1) << "level " << level;
  }
  EXPECT_GT(result.touch_holds, 0);
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameGame) {
  MonkeyResult first = runMonkey(driver(), 7, 3000);
  // Without this the second run would start wherever the first one stopped, and equal seeds would
  // not give equal counts.
  SetUp();  // a fresh launch
  MonkeyResult second = runMonkey(driver(), 7, 3000);
  ASSERT_TRUE(first.ok && second.ok) << first.failure << second.failure;
  EXPECT_EQ(first.frames, second.frames);
  EXPECT_EQ(first.level_entries, second.level_entries);
  EXPECT_EQ(first.effects, second.effects);
}

// The whole game played through reaches every popup, so the popup promises are met there.
TEST_F(MonkeyTest, ThePlaythroughOfEveryLevelKeepsEveryPromise) {
  for (const char* name : {"all_levels.txt"}) {
    SCOPED_TRACE(name);
    SetUp();
    watch();
    std::string error;
    auto script = loadReplay(std::string(CRADLE_SOURCE_DIR) + "/tests/replays/" + name, &error);
    ASSERT_TRUE(script) << error;
    // Only pictures and dumps are dropped; inputs and waits stay, so the levels play out as
    // scripted. The verdict comes from the frame hooks and needs no files.
    std::erase_if(script->commands, [](const ReplayCommand& c) {
      return c.op == ReplayCommand::Op::kShot || c.op == ReplayCommand::Op::kDump;
    });
    ASSERT_TRUE(driver().runScript(*script, &error)) << error;
    // A broken promise does not stop runScript, so a script that ran to its end can still fail
    // here.
    EXPECT_EQ(broken_, "");
    EXPECT_EQ(watch_->seen().popups, levelCount());
    EXPECT_GT(watch_->seen().touch_holds, 0);
  }
}

TEST_F(MonkeyTest, EachCheckCatchesTheFaultItGuards) {
  // Each make causes one fault on a clean level 1, and says is a piece of the message expected for
  // it.
  struct Case {
    const char* fault;
    std::function<void(Driver&, engine::Layer&)> make;
    const char* says;
  };
  auto level = [](engine::Layer& layer) -> Level& { return dynamic_cast<Level&>(layer); };
  const Case cases[] = {
      {"touches held by nothing", [](auto&, auto& layer) { layer.pauseListeners(); },
       "paused with nothing pending to resume them"},
      {"touches held too long",
       [](auto&, auto& layer) {
         layer.pauseListeners();
         // The resume is pending, so the check for touches held by nothing stays quiet, but 60 s
         // lies far beyond the 8 s wait below, so the length of the pause is what gets reported.
         layer.scheduleOnce("much_later", 60, [&layer](float) { layer.resumeListeners(); });
       },
       "paused for 6.5"},
      {"a click with the sound off",
       [](auto& d, auto&) {
         MUSIC = 0;
         d.engine().audio().playEffect("Button.mp3");
       },
       "effect Button.mp3 played with the sound off"},
      {"a loop left behind",
       [](auto& d, auto&) {
         d.engine().audio().playEffect("towel touch.mp3", true);
         // One frame passes with the loop playing in its own level before the scene is replaced.
         d.frame();
         d.engine().director().replaceScene(createLevelScene(d.engine(), 2), 0.5f);
       },
       "looping effect towel touch.mp3"},
      {"a loop left playing under the popup",
       [&](auto& d, auto& layer) {
         d.engine().audio().playEffect("towel touch.mp3", true);
         level(layer).lc(0);
       },
       "plays under the popup"},
      {"an effect after the jingle",
       [&](auto& d, auto& layer) {
         // The popup comes first here, unlike in the case above, so the effect counts as started
         // after its jingle.
         level(layer).lc(0);
         d.engine().audio().playEffect("Complete.mp3");
       },
       "started after the popup's jingle"},
      {"a tool left out under the popup",
       [&](auto&, auto& layer) {
         layer.find("hair_icon")->setVisible(false);
         level(layer).lc(0);
       },
       "not back in the panel under the popup"},
      {"a card that does not close",
       [&](auto& d, auto& layer) {
         level(layer).list_show(0);
         layer.find("card_close")->pauseListeners();
         // The frame hooks carry no touches, so the watch is told of this one by hand, at the same
         // point the driver then delivers.
         watch_->touchDown({635, 790});
         d.touch(engine::InputKind::kTouchDown, {635, 790});
       },
       "the card's close did not answer"},
      {"a node gone to NaN",
       [](auto&, auto& layer) { layer.children().front()->setPosition(NAN, 0); },
       "has a position that is not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    SetUp();
    openLevel(1);
    watch();
    frames(2);
    // Two clean frames first show that the message found below comes from the fault and not from
    // opening the level.
    ASSERT_EQ(broken_, "");
    c.make(driver(), *watch_->layer());
    // Long enough for the slowest check: a pause reported at 6.5 s leaves 1.5 s to spare.
    wait(8);
    EXPECT_NE(broken_.find(c.says), std::string::npos) << broken_;
  }
}

}  // namespace
}  // namespace cradle::testing
