// The program's real window under an X server of the test's own: a replay in the window
// stops at once for a signal or the close button, with a status that says which; the picture
// and the touch mapping follow a resize; a failed write ends the program with an error; a
// broken graphics stack falls back to the software renderer, which loads no GL at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "tests/desktop/x_display.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;
using testing::WindowedCradle;
using testing::XServer;

// Plays as long as anyone waits, once it has said it started.
constexpr const char* kLongReplay = "dump started.json\nwait 3600\n";

// Whether nine in ten of a grid of points show about the same colour: the title's bubbles
// move, its background and buttons stand still.
bool mostlyAlike(const testing::Picture& a, const testing::Picture& b) {
  int alike = 0, points = 0;
  for (int gy = 1; gy < 20; ++gy) {
    for (int gx = 1; gx < 20; ++gx, ++points) {
      const int x = a.width * gx / 20, y = a.height * gy / 20;
      alike += bool(testing::colorNear(a.at(x, y), b.at(x, y), 24));
    }
  }
  return alike * 10 >= points * 9;
}

// The title as a game started at 600x800 draws it once its window is 900x600.
std::optional<testing::Picture> resizedShot(const fs::path& path) {
  DriverOptions options;
  options.assets = testing::sourcePath("assets").string();
  options.echo_log = false;
  Driver driver(options, cradleGame());
  if (!driver.launch()) return std::nullopt;
  driver.frames(60);
  driver.resize(900, 600);
  driver.frames(60);
  if (!driver.screenshot(path.string())) return std::nullopt;
  return testing::readPng(path);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x_.display())
      GTEST_SKIP() << "no Xvfb to open windows on (display \"" << x_.name() << "\")";
    testing::writeText(dir_ / "long.txt", kLongReplay);
  }
  // The program's window, once it shows and its replay has started.
  std::optional<Window> started() {
    std::optional<Window> w;
    testing::waitFor([&] { return fs::exists(dir_ / "started.json") && (w = x_.find("Cradle")); });
    return w;
  }

  XServer x_;
  testing::ScratchDir dir_;
};

struct Stop {
  std::string name;
  int signal;  // 0: the window's close button
  int status;
};

void PrintTo(const Stop& s, std::ostream* out) {
  *out << s.name;
}

class WindowStopTest : public WindowTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(WindowStopTest, EndsAReplayInTheWindowAtOnceWithAStatusThatSaysWhy) {
  WindowedCradle cradle(x_, dir_.path(), {"--quiet", "--replay", "long.txt"});
  std::optional<Window> window = started();
  ASSERT_TRUE(window) << testing::readText(dir_ / ".stderr");
  const auto asked = std::chrono::steady_clock::now();
  if (GetParam().signal) {
    cradle.signal(GetParam().signal);
  } else {
    x_.close(*window);
  }
  EXPECT_EQ(cradle.exitStatus(), GetParam().status) << testing::readText(dir_ / ".stderr");
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked);
  std::printf("%s: ended %.0f ms after it was asked\n", GetParam().name.c_str(), ms.count());
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowStopTest,
                         ::testing::Values(Stop{"SIGTERM", SIGTERM, 128 + SIGTERM},
                                           Stop{"SIGINT", SIGINT, 128 + SIGINT},
                                           Stop{"close", 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowTest, AResizedWindowRefitsItsPictureAndItsTouches) {
  testing::writeText(dir_ / "start.txt", "dump started.json\n");
  WindowedCradle cradle(x_, dir_.path(),
                        {"--quiet", "--replay", "start.txt", "--record", "rec.txt"});
  std::optional<Window> window = started();
  ASSERT_TRUE(window);
  // From 600x800 to a landscape window: it shows what a game started at 600x800 and then
  // given 900x600 draws.
  x_.resize(*window, 900, 600);
  std::optional<testing::Picture> expected = resizedShot(dir_ / "resized.png");
  ASSERT_TRUE(expected);
  EXPECT_TRUE(testing::waitFor([&] {
    std::optional<testing::Picture> shown = x_.capture(*window, 900, 600);
    return shown && mostlyAlike(*shown, *expected);
  })) << "the window does not show the picture of its new size";
  // The middle of the window is the middle of the frame at any size; the old 600x800 mapping
  // would put it at (576, 640).
  x_.press(*window, 450, 300, true);
  x_.press(*window, 450, 300, false);
  std::string recorded;
  EXPECT_TRUE(testing::waitFor([&] {
    recorded = testing::readText(dir_ / "rec.txt");
    return recorded.find("up ") != std::string::npos;
  })) << recorded;
  float x = 0, y = 0;
  const std::size_t down = recorded.find("down ");
  ASSERT_NE(down, std::string::npos) << recorded;
  ASSERT_EQ(std::sscanf(recorded.c_str() + down, "down %f %f", &x, &y), 2) << recorded;
  EXPECT_NEAR(x, 384, 1);
  EXPECT_NEAR(y, 512, 1);
  cradle.signal(SIGTERM);
  EXPECT_EQ(cradle.exitStatus(), 128 + SIGTERM);
}

// A graphics stack that cannot draw, as a machine has it: each falls back to the software
// renderer, said once, and the game plays from the title to level select in its window.
struct BrokenGraphics {
  std::string name;
  std::vector<std::string> environment;
};

void PrintTo(const BrokenGraphics& b, std::ostream* out) {
  *out << b.name;
}

class BrokenGraphicsTest : public WindowTest,
                           public ::testing::WithParamInterface<BrokenGraphics> {};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

TEST_P(BrokenGraphicsTest, StartsWithTheSoftwareRendererSaysSoOnceAndPlays) {
  WindowedCradle cradle(x_, dir_.path(),
                        {"--quiet", "--log", "log.txt", "--replay",
                         testing::sourcePath("tests/replays/broken_graphics.txt")},
                        GetParam().environment);
  ASSERT_TRUE(testing::waitFor([&] { return fs::exists(dir_ / "select.json"); }, 40))
      << testing::readText(dir_ / ".stderr");
  cradle.signal(SIGTERM);
  EXPECT_EQ(cradle.exitStatus(), 128 + SIGTERM) << testing::readText(dir_ / ".stderr");
  EXPECT_EQ(testing::readJson(dir_ / "title.json")->at("scene"), "HelloWorld");
  EXPECT_EQ(testing::readJson(dir_ / "select.json")->at("scene"), "Level_Screen");
  const std::string log = testing::readText(dir_ / "log.txt");
  EXPECT_EQ(count(log, "drawing with the software renderer"), 1u) << log;
  // The window's own pixels: the title, not a black frame.
  std::optional<testing::Picture> shot = testing::readPng(dir_ / "title.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 600);
  EXPECT_NE(shot->at(300, 400), (engine::Color4{0, 0, 0, 255})) << "the title is drawn";
}

INSTANTIATE_TEST_SUITE_P(Stacks, BrokenGraphicsTest,
                         ::testing::Values(
                             // Mesa finds no driver and falls back to indirect GLX, which the X
                             // server refuses with an X error inside the first GL call.
                             BrokenGraphics{"no_dri_driver", {"LIBGL_DRIVERS_PATH=/nonexistent"}},
                             BrokenGraphics{"no_gl_library",
                                            {"SDL_RENDER_DRIVER=opengl",
                                             "SDL_OPENGL_LIBRARY=/nonexistent/libGL.so.1"}}),
                         [](const auto& info) { return info.param.name; });

// The GL libraries (and Mesa's drivers) the process has mapped.
std::vector<std::string> glLibrariesMapped(pid_t pid) {
  std::vector<std::string> found;
  std::istringstream maps(testing::readText("/proc/" + std::to_string(pid) + "/maps"));
  for (std::string line; std::getline(maps, line);) {
    const std::string file = fs::path(line.substr(line.find_last_of(' ') + 1)).filename();
    const bool gl = file.rfind("libGL", 0) == 0 || file.rfind("libEGL", 0) == 0 ||
                    file.find("_dri.so") != std::string::npos;
    if (gl && std::find(found.begin(), found.end(), file) == found.end()) found.push_back(file);
  }
  return found;
}

TEST_F(WindowTest, TheSoftwareRendererAskedForLoadsNoGlLibrary) {
  for (const bool software : {true, false}) {
    fs::remove(dir_ / "started.json");
    WindowedCradle cradle(x_, dir_.path(), {"--quiet", "--log", "log.txt", "--replay", "long.txt"},
                          {software ? "SDL_RENDER_DRIVER=software" : "CRADLE_TEST=1"});
    ASSERT_TRUE(started()) << testing::readText(dir_ / ".stderr");
    const std::vector<std::string> mapped = glLibrariesMapped(cradle.pid());
    if (software) {
      EXPECT_EQ(mapped, std::vector<std::string>{});
    } else {
      // Xvfb's GL (Mesa's llvmpipe) works: the same look finds what a GL window maps.
      EXPECT_FALSE(mapped.empty());
    }
    cradle.signal(SIGTERM);
    EXPECT_EQ(cradle.exitStatus(), 128 + SIGTERM);
    EXPECT_EQ(count(testing::readText(dir_ / "log.txt"), "drawing with the software renderer"),
              software ? 1u : 0u);
  }
}

TEST_F(WindowTest, ARecordingThatCannotBeWrittenIsAnError) {
  for (const std::string path : {"/nonexistent/rec.txt", "/dev/full"}) {
    WindowedCradle cradle(x_, dir_.path(), {"--quiet", "--record", path});
    // Unwritable from the start: no window. A full disk: the first input fails. A window
    // that is mapped may not take input yet on a loaded machine, so the click repeats until
    // the program has ended.
    std::optional<int> status;
    if (path == "/dev/full") {
      std::optional<Window> window;
      ASSERT_TRUE(testing::waitFor([&] { return bool(window = x_.find("Cradle")); }));
      for (int tries = 0; tries < 40 && !status; ++tries) {
        x_.press(*window, 300, 400, true);
        x_.press(*window, 300, 400, false);
        status = cradle.exitStatus(0.5);
      }
    } else {
      status = cradle.exitStatus();
    }
    EXPECT_EQ(status, 1) << path;
    EXPECT_NE(testing::readText(dir_ / ".stderr").find("cannot write " + path), std::string::npos)
        << testing::readText(dir_ / ".stderr");
  }
}

TEST_F(WindowTest, AShotThatCannotBeWrittenEndsTheWindowsReplayWithAnError) {
  testing::writeText(dir_ / "full.txt", "wait 0.2\nshot /dev/full\n");
  WindowedCradle cradle(x_, dir_.path(), {"--quiet", "--replay", "full.txt"});
  EXPECT_EQ(cradle.exitStatus(), 2);
  EXPECT_NE(testing::readText(dir_ / ".stderr").find("line 2: cannot write /dev/full"),
            std::string::npos)
      << testing::readText(dir_ / ".stderr");
}

// Every write that fails is an error naming what could not be written, with the same status
// in a window and headless (docs/limits.md): the replay's shots and dumps, the log's copy, the
// recording, and what goes to standard output.
struct FailedWrite {
  std::string name;
  std::vector<std::string> args;
  int status;                      // in a window and headless alike, unless...
  int headless = -1;               // ...headless has its own
  std::string said;                // on standard error
  std::string output = ".stdout";  // where standard output goes ("-": closed)
};

void PrintTo(const FailedWrite& w, std::ostream* out) {
  *out << w.name;
}

const std::vector<FailedWrite>& failedWrites() {
  static const std::vector<FailedWrite> writes = {
      {"shot", {"--replay", "shot.txt"}, 2, -1, "line 2: cannot write /dev/full"},
      {"dump", {"--replay", "dump.txt"}, 2, -1, "line 2: cannot write /dev/full"},
      {"full_log",
       {"--log", "/dev/full", "--replay", "plain.txt"},
       1,
       -1,
       "cannot write log file /dev/full"},
      {"unwritable_log",
       {"--log", "/nonexistent/log.txt", "--replay", "plain.txt"},
       1,
       -1,
       "cannot write log file /nonexistent/log.txt"},
      // Headless there is no one at the window to record.
      {"unwritable_record", {"--record", "/nonexistent/rec.txt"}, 1, 2, "/nonexistent/rec.txt"},
      {"help_to_a_full_disk", {"--help"}, 1, -1, "cannot write to standard output", "/dev/full"},
      {"version_to_a_full_disk",
       {"--version"},
       1,
       -1,
       "cannot write to standard output",
       "/dev/full"},
      {"check_to_a_full_disk",
       {"--check-assets"},
       1,
       -1,
       "cannot write to standard output",
       "/dev/full"},
      {"help_to_a_closed_output", {"--help"}, 1, -1, "cannot write to standard output", "-"},
  };
  return writes;
}

class FailedWriteTest : public ::testing::TestWithParam<std::tuple<FailedWrite, bool>> {};

TEST_P(FailedWriteTest, IsAnErrorWithThePathAndTheStatusOfItsKind) {
  const auto& [write, windowed] = GetParam();
  std::optional<testing::XServer> x;
  if (windowed && !x.emplace().display()) GTEST_SKIP() << "no Xvfb to open windows on";
  testing::ScratchDir dir;
  testing::writeText(dir / "shot.txt", "wait 0.1\nshot /dev/full\n");
  testing::writeText(dir / "dump.txt", "wait 0.1\ndump /dev/full\n");
  testing::writeText(dir / "plain.txt", "wait 0.1\n");
  std::string command = "cd " + testing::shellQuote(dir.path().string()) +
                        " && SDL_AUDIODRIVER=dummy " +
                        (windowed ? "SDL_VIDEODRIVER=x11 DISPLAY=" + x->name()
                                  : std::string("SDL_VIDEODRIVER=dummy")) +
                        " timeout 60 " + testing::shellQuote(testing::cradleBinary().string());
  if (!windowed) command += " --headless";
  for (const std::string& a : write.args) command += " " + testing::shellQuote(a);
  command +=
      " --quiet 2>.stderr " + (write.output == "-" ? std::string(">&-") : ">" + write.output);
  const int raw = std::system(command.c_str());
  const std::string said = testing::readText(dir / ".stderr");
  ASSERT_TRUE(WIFEXITED(raw)) << said;
  EXPECT_EQ(WEXITSTATUS(raw), windowed || write.headless < 0 ? write.status : write.headless)
      << said;
  EXPECT_NE(said.find(write.said), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Writes, FailedWriteTest,
                         ::testing::Combine(::testing::ValuesIn(failedWrites()),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "_in_a_window" : "_headless");
                         });

}  // namespace
}  // namespace cradle
