// The child lock kept between runs of the real program, in $XDG_CONFIG_HOME/cradle/: a lock
// turned on by a grown-up's hold is on at the next start, the file is replaced whole, and a
// damaged or unreadable file means unlocked, said once however often the game asks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/desktop/kept_settings.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

// The title's lock held for three seconds and a bit, then a dump.
constexpr const char* kLock =
    "wait 2.6\ndown 672 936\nwait 3.2\nup 672 936\nwait 0.2\ndump after.json\n";
// Into a level and back to the title (every screen asks for the lock), then a dump.
constexpr const char* kLook =
    "wait 2.6\ntap 392.98 159.58\nwait 2\ntap 383 683.72\nwait 1.5\nkey back\nwait 1\ndump "
    "after.json\n";

class KeptLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::writeText(dir_ / "lock.txt", kLock);
    testing::writeText(dir_ / "look.txt", kLook);
  }
  fs::path folder() const { return dir_ / "config" / "cradle"; }
  fs::path file() const { return folder() / DesktopServices::kFileName; }
  // A headless run of `script` with the test's config folder; its final dump.
  nlohmann::json run(const std::string& script) {
    fs::remove(dir_ / "after.json");
    fs::remove(dir_ / "log.txt");
    auto result = testing::runCradle(
        dir_.path(), {"--headless", "--quiet", "--log", "log.txt", "--replay", script},
        "XDG_CONFIG_HOME=" + testing::shellQuote((dir_ / "config").string()));
    EXPECT_EQ(result.status, 0) << result.err;
    return testing::readJson(dir_ / "after.json").value_or(nlohmann::json::object());
  }
  int logCount(const std::string& text) {
    const std::string log = testing::readText(dir_ / "log.txt");
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }

  testing::ScratchDir dir_;
};

TEST_F(KeptLockTest, ALockTurnedOnIsOnAtTheNextStartAndOffOnceTurnedOff) {
  EXPECT_TRUE(run("lock.txt")["child_lock"].get<bool>());
  EXPECT_EQ(nlohmann::json::parse(testing::readText(file()))["child_lock"], "on");
  // Replaced whole: no file of the writing is left beside it, and only the user may read it.
  EXPECT_FALSE(fs::exists(file().string() + ".new"));
  struct stat info {};
  ASSERT_EQ(stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const nlohmann::json again = run("look.txt");
  EXPECT_TRUE(again["child_lock"].get<bool>());
  EXPECT_TRUE(again["full_screen_held"].get<bool>()) << "a kept lock fills the screen at start";
  EXPECT_EQ(again["scene"], "Level_Screen_1") << "locked, the back key stayed in the level";

  EXPECT_FALSE(run("lock.txt")["child_lock"].get<bool>());  // the same hold turns it off
  const nlohmann::json off = run("look.txt");
  EXPECT_FALSE(off["child_lock"].get<bool>());
  EXPECT_EQ(off["scene"], "Level_Screen");
}

struct Damage {
  std::string name;
  std::string content;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFileTest : public KeptLockTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, MeansUnlockedWithOneWarningAndIsReplacedByTheNextLock) {
  fs::create_directories(folder());
  testing::writeText(file(), GetParam().content);
  const nlohmann::json state = run("look.txt");
  EXPECT_FALSE(state["child_lock"].get<bool>());
  EXPECT_EQ(state["scene"], "Level_Screen") << "unlocked, the back key left the level";
  EXPECT_EQ(logCount("is damaged"), 1) << testing::readText(dir_ / "log.txt");
  EXPECT_TRUE(run("lock.txt")["child_lock"].get<bool>());
  EXPECT_EQ(nlohmann::json::parse(testing::readText(file()))["child_lock"], "on");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(Damage{"cut_short", "{\n \"child_lock\": \"o"},
                                           Damage{"empty", ""},
                                           Damage{"not_an_object", "[\"child_lock\", \"on\"]"},
                                           Damage{"binary", std::string("\0\xff\xfe{", 4)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(KeptLockTest, AFileTooLargeForSettingsIsNotReadAndMeansUnlocked) {
  fs::create_directories(folder());
  testing::writeText(file(), "{\"child_lock\": \"on\", \"pad\": \"" +
                                 std::string(DesktopServices::kMaxBytes, 'x') + "\"}");
  EXPECT_FALSE(run("look.txt")["child_lock"].get<bool>());
  EXPECT_EQ(logCount("larger than 64 KiB"), 1) << testing::readText(dir_ / "log.txt");
}

TEST_F(KeptLockTest, AnUnreadableFileMeansUnlockedAndALockThatCannotBeKeptHoldsForTheRun) {
  fs::create_directories(file());  // a folder where the file should be
  const nlohmann::json state = run("lock.txt");
  EXPECT_EQ(logCount("cannot read"), 1) << testing::readText(dir_ / "log.txt");
  EXPECT_EQ(logCount("cannot keep the settings"), 1) << testing::readText(dir_ / "log.txt");
  EXPECT_TRUE(state["child_lock"].get<bool>());
  EXPECT_FALSE(run("look.txt")["child_lock"].get<bool>());
}

struct Folder {
  const char* xdg;
  const char* home;
  std::string expected;
};

TEST(SettingsFolderTest, IsXdgConfigHomesOrHomesConfigAndNeverARelativePath) {
  const Folder cases[] = {
      {"/x/config", "/home/a", "/x/config/cradle"},
      {nullptr, "/home/a", "/home/a/.config/cradle"},
      {"", "/home/a", "/home/a/.config/cradle"},
      {"relative/config", "/home/a", "/home/a/.config/cradle"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Folder& c : cases) {
    EXPECT_EQ(settingsFolder(c.xdg, c.home), c.expected)
        << (c.xdg ? c.xdg : "(none)") << " " << (c.home ? c.home : "(none)");
  }
}

}  // namespace
}  // namespace cradle
