// A window started with --quiet on a machine whose sound system cannot open a device says
// nothing on stderr: what ALSA prints as SDL probes it goes to the debug log, not the terminal.
#include <gtest/gtest.h>

#include "tests/desktop/x_display.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

TEST(QuietStartTest, AWindowWithoutASoundDeviceSaysNothingOnStderr) {
  testing::XServer x;
  if (!x.display()) GTEST_SKIP() << "no Xvfb to open windows on (display \"" << x.name() << "\")";
  testing::ScratchDir dir;
  testing::writeText(dir / "start.txt", "dump started.json\nwait 3600\n");
  // ALSA with no configuration finds no device anywhere and says so on stderr, as it does on a
  // machine without a sound card.
  testing::WindowedCradle cradle(
      x, dir.path(), {"--quiet", "--log", "log.txt", "--replay", "start.txt"},
      {"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/nonexistent/alsa.conf"});
  std::optional<Window> window;
  testing::waitFor([&] { return fs::exists(dir / "started.json") && (window = x.find("Cradle")); });
  ASSERT_TRUE(window) << testing::readText(dir / ".stderr");
  x.close(*window);
  EXPECT_EQ(cradle.exitStatus(), 0);
  EXPECT_EQ(testing::readText(dir / ".stderr"), "");
  const std::string log = testing::readText(dir / "log.txt");
  EXPECT_NE(log.find("from the sound libraries as the device opened"), std::string::npos) << log;
  EXPECT_NE(log.find("no audio device, playing silently"), std::string::npos) << log;
}

}  // namespace
}  // namespace cradle
