// The `cradle` program end to end: the demo replay run headless through the real binary,
// read back from the dump and the screenshot it writes, and the ways a run must fail.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/desktop/demo_scene.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

using engine::Vec2;
using nlohmann::json;

// What tests/replays/demo.txt adds up to: its waits, taps, drags, rubs and single commands
// (the frame of `background` does not run).
constexpr int kDemoFrames = 30 + 2 + 12 + 1 + 6 + 1 + 1 + 0 + 1 + 15;
// In design units, where the script's drags leave the ball. The dump test compares the ball's
// position with it, and the shot test looks for the ball's colour there, so a change to the demo
// script may have to be followed here.
constexpr Vec2 kBallEnd{562, 300};

using testing::WindowSize;

// Each test plays the whole demo again in its own scratch folder, once per window size, so no test
// reads a dump or a shot that another one left.
class DesktopReplayTest : public ::testing::TestWithParam<WindowSize> {
 protected:
  // The demo draws its own pictures; an empty pack keeps the pack's particles out of them.
  testing::RunResult runDemo() {
    // The program is started with `dir_` as its folder, so the relative name given to --assets
    // means this one.
    std::filesystem::create_directory(dir_ / "no-assets");
    std::string size = testing::sizeName(GetParam());
    return testing::runCradle(
        dir_.path(), {"--headless", "--demo", "--quiet", "--assets", "no-assets", "--size", size,
                      "--replay", testing::sourcePath("tests/replays/demo.txt")});
  }

  testing::ScratchDir dir_;
};

// Checks the numbers of the run: the script writes demo.json, and the frame count, clock, ball and
// button state are read back from it. A failed run stops the test first, with the program's stderr
// as the message.
TEST_P(DesktopReplayTest, TheDemoDumpShowsWhatTheScriptDid) {
  auto run = runDemo();
  ASSERT_EQ(run.status, 0) << run.err;

  auto state = testing::readJson(dir_ / "demo.json");

  ASSERT_TRUE(state) << "no dump in the working directory";
  EXPECT_EQ((*state)["scene"], "DemoLayer");
  EXPECT_EQ((*state)["frame"], kDemoFrames);
  // The frames above add up to 69, so the clock should read 69 / 60 = 1.15 seconds. One frame too
  // many or too few moves it by about 0.017, far beyond the tolerance.
  EXPECT_NEAR((*state)["time"].get<double>(), kDemoFrames / 60.0, 1e-4);
  EXPECT_EQ((*state)["in_transition"], false);
  const float visible_width = 768;  // the frame keeps its shape on every window
  EXPECT_NEAR((*state)["visible_size"][0].get<float>(), visible_width, 1e-3f);
  EXPECT_EQ((*state)["visible_size"][1], 1024.0);
  EXPECT_EQ((*state)["layer"]["fields"]["spins"], 1);
  EXPECT_EQ((*state)["layer"]["fields"]["held"], false);
  const json* ball = testing::findNode((*state)["nodes"], "ball");
  ASSERT_TRUE(ball);
  // With a visible width of 768 the factor is 1, so x is expected at 562 on both window sizes.
  EXPECT_NEAR((*ball)["x"].get<float>(), kBallEnd.x * visible_width / 768, 0.01f);
  EXPECT_NEAR((*ball)["y"].get<float>(), kBallEnd.y, 0.01f);
  // The angle is kept as 360 and not wrapped to 0, which tells a finished spin from one that never
  // began.
  EXPECT_FLOAT_EQ((*ball)["rotation"].get<float>(), 360);  // one whole spin, finished
}

TEST_P(DesktopReplayTest, TheShotIsTheWindowsSizeAndShowsTheScene) {
  const auto [width, height] = GetParam();
  auto run = runDemo();
  ASSERT_EQ(run.status, 0) << run.err;

  auto shot = testing::readPng(dir_ / "demo.png");

  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->width, width);
  EXPECT_EQ(shot->height, height);
  // Takes a point in design units, finds its place in this window, and reads the pixel there with
  // the fraction cut off. The checks below can thus use the same points for every window size.
  auto pixel = [&](Vec2 design) {
    Vec2 p = testing::designToWindow(design, width, height);
    return shot->at(int(p.x), int(p.y));
  };
  EXPECT_TRUE(testing::colorNear(pixel(kBallEnd), kDemoBall, 3)) << "the ball where it was left";
  // Sky here shows that the ball was moved: a picture that still had it at its start would fail.
  EXPECT_TRUE(testing::colorNear(pixel(kDemoBallStart), kDemoSky, 3)) << "the ball's old place";
  EXPECT_TRUE(testing::colorNear(pixel(kDemoSpinButton), kDemoButton, 3)) << "the button";
  // Design y counts upward, so 1014 of 1024 is near the top and 10 is near the bottom.
  EXPECT_TRUE(testing::colorNear(pixel({10, 1014}), kDemoSky, 3)) << "top left corner";
  EXPECT_TRUE(testing::colorNear(pixel({758, 10}), kDemoSky, 3)) << "bottom right corner";
}

// 600x800 has the 3:4 shape of the 768x1024 design. 450x800 is narrower, so there the points must
// also land right in a window of another shape.
INSTANTIATE_TEST_SUITE_P(Sizes, DesktopReplayTest,
                         ::testing::Values(WindowSize{600, 800}, WindowSize{450, 800}),
                         [](const auto& info) { return testing::sizeName(info.param); });

TEST(DesktopExitTest, FailuresExitNonZeroWithAMessage) {
  // One run of the program and what it must answer. `says` need only be part of stderr, and it is
  // not looked at when `status` is 0, where stderr must be empty.
  struct Case {
    const char* name;
    std::vector<std::string> args;  // after --headless --demo --quiet
    const char* script;             // written to script.txt when set
    int status;
    const char* says;  // on standard error
  };
  const Case cases[] = {
      {"no replay plays ten seconds", {}, nullptr, 0, ""},
      {"missing script",
       {"--replay", "absent.txt"},
       nullptr,
       2,
       "cannot read replay script absent.txt"},
      {"folder as script", {"--replay", "."}, nullptr, 2, "cannot read replay script ."},
      {"unknown command",
       {"--replay", "script.txt"},
       "wait 1\n\nfly 2 3\n",
       2,
       "script.txt: line 3: fly: unknown command 'fly'"},
      {"missing number",
       {"--replay", "script.txt"},
       "# taps\ntap 100\n",
       2,
       "script.txt: line 2: tap: expects 2 numbers, got 1"},
      {"shot nowhere",
       {"--replay", "script.txt"},
       "wait 0.1\nshot no/such/dir/a.png\n",
       2,
       "line 2: cannot write no/such/dir/a.png"},
      {"dump nowhere",
       {"--replay", "script.txt"},
       "dump no/such/dir/a.json\n",
       2,
       "line 1: cannot write no/such/dir/a.json"},
      {"unknown option", {"--fast"}, nullptr, 2, "unknown option --fast"},
      {"bad size", {"--size", "0x800"}, nullptr, 2, "bad --size 0x800"},
      {"size with a tail", {"--size", "600x800junk"}, nullptr, 2, "bad --size 600x800junk"},
      {"size past 32 bits", {"--size", "4294967896x800"}, nullptr, 2, "bad --size"},
      {"size with a sign", {"--size", "+600x800"}, nullptr, 2, "bad --size"},
      {"size with spaces", {"--size", "600 x800"}, nullptr, 2, "bad --size"},
      {"size too large", {"--size", "8193x800"}, nullptr, 2, "sides 1 to 8192"},
      {"size at the limit", {"--size", "8192x8"}, nullptr, 0, ""},
      {"wait past its limit",
       {"--replay", "script.txt"},
       "wait 1e9\n",
       2,
       "script.txt: line 1: wait: wait needs 0 to 3600 seconds"},
      {"endless replay", {"--replay", "/dev/zero"}, nullptr, 2, "larger than the limit"},
      {"random run of the demo", {"--monkey", "5", "20"}, nullptr, 2, "plays the game"},
      {"random run without numbers",
       {"--monkey", "x", "5"},
       nullptr,
       2,
       "--monkey needs two whole numbers, not x 5"},
      {"random run without events",
       {"--monkey", "5"},
       nullptr,
       2,
       "--monkey needs SEED and EVENTS"},
      {"uneven frames", {"--jitter", "7", "--replay", "script.txt"}, "wait 1\ntap 9 9\n", 0, ""},
      {"uneven frames without a seed", {"--jitter"}, nullptr, 2, "--jitter needs a whole number"},
      {"uneven frames of no number",
       {"--jitter", "-3"},
       nullptr,
       2,
       "--jitter needs a whole number SEED, not -3"},
      {"size without value", {"--size"}, nullptr, 2, "--size needs a value"},
      {"replay without value", {"--replay"}, nullptr, 2, "--replay needs a value"},
      {"value after =", {"--size=8192x8"}, nullptr, 0, ""},
      {"bad value after =", {"--size=0x800"}, nullptr, 2, "bad --size 0x800"},
      {"empty value after =", {"--size="}, nullptr, 2, "bad --size"},
      {"replay after =",
       {"--replay=absent.txt"},
       nullptr,
       2,
       "cannot read replay script absent.txt"},
      {"flag given a value", {"--quiet=yes"}, nullptr, 2, "--quiet takes no value"},
      {"random run after =", {"--monkey=5"}, nullptr, 2, "--monkey needs SEED and EVENTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so a script.txt written for one is not there for the next.
    testing::ScratchDir dir;
    if (c.script) testing::writeText(dir / "script.txt", c.script);
    std::vector<std::string> args = {"--headless", "--demo", "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());

    auto run = testing::runCradle(dir.path(), args);

    // Expectations rather than assertions, so one failing case does not keep the rest from
    // running.
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
  }
}

// --help is what help2man turns into the manual page: a usage line, a description, and every
// option the program takes, each on its own line.
TEST(DesktopHelpTest, HelpAndVersionDescribeTheProgram) {
  testing::ScratchDir dir;
  for (const char* flag : {"--help", "-h"}) {
    auto run = testing::runCradle(dir.path(), {flag});
    EXPECT_EQ(run.status, 0) << flag;
    // `rfind` with position 0 can match only at the very start, so this asks whether the output
    // begins with the usage line.
    EXPECT_EQ(run.out.rfind("Usage: cradle [OPTION]...\n", 0), 0u) << run.out;
    for (const char* option :
         {"--size WxH", "--assets DIR", "--headless", "--replay FILE", "--record FILE",
          "--log FILE", "--quiet", "--stats", "--debug", "--screenshots DIR", "--demo",
          "--check-assets [DIR]", "--monkey SEED EVENTS", "-h, --help", "--version"}) {
      // The newline and two spaces in front mean the option must open its own line; being
      // mentioned in another option's description is not enough. The space after it keeps a longer
      // name from matching.
      EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
  }
  auto version = testing::runCradle(dir.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("cradle ", 0), 0u) << version.out;
  // The first newline is also the last character, so the version is exactly one line. Empty output
  // would pass this check, as both sides become `npos`, but it fails the one before.
  EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << version.out;
}

TEST(DesktopMonkeyTest, ARandomRunSaysWhatItDid) {
  testing::ScratchDir dir;

  // No --demo here: the table above expects a random run of the demo to be refused.
  auto run = testing::runCradle(dir.path(), {"--monkey", "5", "2000"});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("monkey: seed 5: 2000 events, ", 0), 0u) << run.out;
  // The rate differs from run to run, so only its unit is looked for.
  EXPECT_NE(run.out.find(" events/s"), std::string::npos) << run.out;
}

class DesktopNoDisplayTest : public ::testing::TestWithParam<const char*> {};

// An unknown driver fails outright; SDL's invisible drivers would run unseen for ever, and
// the last lines are how a machine without X or Wayland looks, the very last without a
// session's runtime folder, which Wayland's client library complains of on stderr.
INSTANTIATE_TEST_SUITE_P(Drivers, DesktopNoDisplayTest,
                         ::testing::Values("SDL_VIDEODRIVER=no-such-driver",
                                           "SDL_VIDEODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                                           "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY",
                                           "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY "
                                           "-u XDG_RUNTIME_DIR"));

// Starts the program without --headless where no window can be seen, then takes the replay script
// out of the command it suggests and checks that the source tree has it.
TEST_P(DesktopNoDisplayTest, ItNamesAHeadlessCommandThatExists) {
  testing::ScratchDir dir;
  const std::string setting = GetParam();
  // A parameter starting with -u is a list of options for `env` and needs that command in front.
  // The others are plain assignments and go before the command as they are.
  const std::string environment = setting.rfind("-u", 0) == 0 ? "env " + setting : setting;

  // If the program ran on unseen, `timeout` would end it after 20 seconds with status 124, and the
  // check for status 1 would fail instead of the test hanging.
  auto run = testing::runCradle(dir.path(), {"--quiet"}, environment + " timeout 20");

  EXPECT_EQ(run.status, 1) << run.err;
  const std::string hint = "cradle --headless --replay ";
  const std::size_t at = run.err.find(hint);
  ASSERT_NE(at, std::string::npos) << run.err;
  std::string script = run.err.substr(at + hint.size());
  // The script's name ends at the first space or newline; with neither, `find_first_of` gives
  // `npos` and the whole rest is kept.
  script = script.substr(0, script.find_first_of(" \n"));
  EXPECT_TRUE(std::filesystem::is_regular_file(testing::sourcePath(script))) << script;
  // The program's own words only, none of the libraries SDL tried.
  std::istringstream lines(run.err);
  // An empty line fails too, since it lacks the prefix.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.rfind("cradle: ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace cradle
