// The desktop driver in-process: design units become the right pixels at any window size,
// each replay command runs the frames it promises, and dumps describe what runs.
#include "host/desktop/driver.h"

#include <gtest/gtest.h>

#include <string>

#include "host/desktop/demo_scene.h"
#include "host/desktop/game_entry.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

using engine::Vec2;
using nlohmann::json;

using testing::sizeName;
using testing::WindowSize;

// Runs the desktop driver inside the test process, feeds it replay scripts or direct touches, and
// checks the frame counter and the JSON dump that follow. launch() starts the demo, or another
// game, in a window of a given size with an empty asset folder, and play() parses a script and
// runs it on that driver. Scripts speak in design units, so one script can be replayed at several
// window sizes. Input takes effect only when a frame runs, which is why tests run frames before
// looking for its result.
class DriverTest : public ::testing::Test {
 protected:
  // The demo with no pack at all: it needs none.
  std::unique_ptr<Driver> launch(WindowSize size, GameEntry game = demoGame(),
                                 bool stretch = false) {
    DriverOptions options{(empty_assets_.path()).string(), size.width, size.height, false, ""};
    options.stretch = stretch;
    auto driver = std::make_unique<Driver>(options, std::move(game));
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(driver->launch());
    return driver;
  }
  // A failed ASSERT leaves only this function: the test is marked as failed, but its body carries
  // on after the call.
  static void play(Driver& driver, const std::string& text) {
    std::string error;
    auto script = parseReplay(text, &error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(driver.runScript(*script, &error)) << error;
  }

  // Doubles as the place for files that replay commands write, and is removed with them when the
  // test ends.
  testing::ScratchDir empty_assets_;
};

TEST_F(DriverTest, DesignUnitsLandOnTheFittedFrameOrStretchOverTheWindow) {
  // The first two have the frame's 3:4 shape, the others leave bars. In 450x800 the frame is
  // 450x600 with 100 pixels below it, so design (0, 0) lands on pixel (0, 700) when fitted and (0,
  // 800) when stretched.
  const WindowSize sizes[] = {{768, 1024}, {600, 800}, {450, 800}, {1200, 800}, {300, 1000}};
  const Vec2 points[] = {{0, 0}, {768, 1024}, {384, 512}, {100, 900}, {767.5f, 0.5f}};
  for (bool stretch : {false, true}) {
    for (WindowSize size : sizes) {
      SCOPED_TRACE(sizeName(size) + (stretch ? " stretched" : " fitted"));
      auto driver = launch(size, demoGame(), stretch);
      for (Vec2 design : points) {
        Vec2 want = stretch ? testing::designToStretchedWindow(design, size.width, size.height)
                            : testing::designToWindow(design, size.width, size.height);

        Vec2 px = driver->designToPixels(design);
        // The way back is checked as well, so the two conversions have to stay inverses of each
        // other.
        Vec2 back = driver->pixelsToDesign(px);

        EXPECT_NEAR(px.x, want.x, 1e-3f);
        EXPECT_NEAR(px.y, want.y, 1e-3f);
        EXPECT_NEAR(back.x, design.x, 1e-3f);
        EXPECT_NEAR(back.y, design.y, 1e-3f);
      }
    }
  }
}

TEST_F(DriverTest, TheSameScriptHitsTheSameNodesAtAnySize) {
  const Vec2 button = kDemoSpinButton, ball = kDemoBallStart;
  const std::string script =
      "tap " + std::to_string(button.x) + " " + std::to_string(button.y) + "\n" +
      // Beside the button and beside the ball: neither may react.
      "tap " + std::to_string(button.x - 100) + " " + std::to_string(button.y) + "\n" + "drag " +
      std::to_string(ball.x + 120) + " " + std::to_string(ball.y) + " 100 100 4\n" + "drag " +
      std::to_string(ball.x) + " " + std::to_string(ball.y) + " 600 300 5\n";
  for (WindowSize size : {WindowSize{600, 800}, WindowSize{450, 800}, WindowSize{1536, 2048},
                          WindowSize{1000, 1000}}) {
    SCOPED_TRACE(sizeName(size));
    auto driver = launch(size);

    play(*driver, script);

    json state = driver->dump();
    // Two taps were sent and one counted, so the tap beside the button missed.
    EXPECT_EQ(state["layer"]["fields"]["spins"], 1);
    EXPECT_EQ(state["layer"]["fields"]["held"], false);
    const json* node = testing::findNode(state["nodes"], "ball");
    ASSERT_TRUE(node);
    const float scale_x = state["scale"][0], scale_y = state["scale"][1];
    // The ball ends where the second drag let go. Had the first drag caught it, it would have been
    // left near (100, 100) and the second would have started away from it.
    EXPECT_NEAR(float((*node)["x"]), 600 * scale_x, 0.01f);
    EXPECT_NEAR(float((*node)["y"]), 300 * scale_y, 0.01f);
    EXPECT_FLOAT_EQ(scale_x, 1);  // the frame keeps its shape on every window
    EXPECT_FLOAT_EQ(scale_y, 1);
  }
}

TEST_F(DriverTest, EachCommandRunsTheFramesItPromises) {
  struct Case {
    const char* command;
    int frames;
  };
  // Waits count 60 frames a second, and 0.01 s, only 0.6 of a frame, still runs one. A tap takes a
  // frame for down and one for up; a drag takes two more than its last number, 3 giving 5, and 22
  // when the number is left out.
  const Case cases[] = {
      {"wait 0.5", 30},
      {"wait 0", 0},
      {"wait 0.01", 1},
      {"wait 2", 120},
      {"down 1 2", 1},
      {"move 1 2", 1},
      {"up 1 2", 1},
      {"tap 1 2", 2},
      {"drag 1 2 3 4", 22},
      {"drag 1 2 3 4 3", 5},
      {"rub 1 2 4", 4},
      {"rub 1 2 0", 0},
      {"key back", 1},
      {"key 82", 1},
      {"foreground", 1},
      {"overlay on", 0},
      {"dump state.json", 0},
      {"shot shot.png", 0},
      // A game in the background is frozen: its frame does not run.
      {"background", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A fresh driver for each case, so that one left in the background cannot freeze the frames of
    // the next.
    auto driver = launch({600, 800});
    std::string command = c.command;
    if (command.rfind("dump", 0) == 0 || command.rfind("shot", 0) == 0) {
      // Both words have four letters, so the first five characters keep the command and its space,
      // and the rest is the file name, moved into the scratch folder.
      command = command.substr(0, 5) + (empty_assets_ / command.substr(5)).string();
    }
    // Only the difference counts, so frames run before the command would not matter.
    const auto before = driver->engine().frame();

    play(*driver, command);

    EXPECT_EQ(driver->engine().frame() - before, std::uint64_t(c.frames));
  }
}

TEST_F(DriverTest, TheOverlayIsSwitchedNotToggled) {
  auto driver = launch({600, 800});

  // Each command is given twice because a toggle would be back where it started after the second.
  play(*driver, "overlay on\noverlay on\n");
  EXPECT_TRUE(driver->overlay());
  play(*driver, "overlay off\noverlay off\n");
  EXPECT_FALSE(driver->overlay());
}

TEST_F(DriverTest, InputArrivesAtTheStartOfTheNextFrame) {
  auto driver = launch({450, 800});
  driver->touch(engine::InputKind::kTouchDown, kDemoBallStart);
  // The touch is only waiting at this point; the dump must not show it until a frame has run.
  EXPECT_EQ(driver->dump()["layer"]["fields"]["held"], false);

  driver->frame();

  EXPECT_EQ(driver->dump()["layer"]["fields"]["held"], true);
}

TEST_F(DriverTest, InputWhileInTheBackgroundIsDropped) {
  auto driver = launch({600, 800});
  const std::string tap_button =
      "tap " + std::to_string(kDemoSpinButton.x) + " " + std::to_string(kDemoSpinButton.y) + "\n";

  // The tap and the wait fall between background and foreground, so neither runs a frame;
  // otherwise the wait alone would add 60 to the count checked below.
  play(*driver, "background\n" + tap_button + "wait 1\nforeground\n");
  EXPECT_EQ(driver->dump()["layer"]["fields"]["spins"], 0);
  // The same tap now works, which shows that the first was dropped for being in the background and
  // not for missing the button.
  play(*driver, tap_button);

  EXPECT_EQ(driver->dump()["layer"]["fields"]["spins"], 1);
  EXPECT_EQ(driver->engine().frame(), 3u);  // foreground, then the tap's two
}

TEST_F(DriverTest, TheGamesDumpHasEveryDocumentedEntry) {
  auto driver = launch({450, 800}, cradleGame());
  driver->frames(3);

  json state = driver->dump();

  // Runs before the reads below because operator[] on a json that is not const adds a missing key
  // as null, which would hide its absence here.
  for (const char* key : {"time", "frame", "scene", "in_transition", "visible_size", "scale",
                          "music_flag", "layer", "nodes", "audio", "host_calls", "log"}) {
    EXPECT_TRUE(state.contains(key)) << key;
  }
  // Exactly the three frames asked for, so launching the game adds none to the counter.
  EXPECT_EQ(state["frame"], 3);
  EXPECT_NE(state["scene"], "");
  // The window is 450x800, but the game still sees the full design frame at scale 1.
  EXPECT_EQ(state["visible_size"], json::array({768.0, 1024.0}));
  EXPECT_EQ(state["scale"], json::array({1.0, 1.0}));
  EXPECT_TRUE(state["layer"].contains("listeners_paused"));
  EXPECT_TRUE(state["layer"]["fields"].is_object());
  EXPECT_TRUE(state["audio"]["music"].contains("file"));
  EXPECT_TRUE(state["audio"]["music"].contains("state"));
  EXPECT_TRUE(state["audio"].contains("effects_volume"));
  EXPECT_TRUE(state["audio"]["events"].is_array());
  const json& scene = state["nodes"];
  // Checks the entries of the root node only; its children just have to exist.
  for (const char* key : {"name", "kind", "image", "x", "y", "z", "visible", "opacity", "scale",
                          "rotation", "box", "actions", "children"}) {
    EXPECT_TRUE(scene.contains(key)) << key;
  }
  EXPECT_FALSE(scene["children"].empty());
}

}  // namespace
}  // namespace cradle
