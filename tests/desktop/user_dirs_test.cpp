// Screenshots land in the player's pictures folder as the desktop names it.
#include "host/desktop/user_dirs.h"

#include <gtest/gtest.h>

#include "tests/desktop/desktop_support.h"

namespace {

// A quoted value that is absolute or starts with $HOME is taken; anything else falls back to
// Pictures below the home given. That home is only text here, so /home/kid need not exist.
TEST(PicturesFolderTest, ReadsTheDesktopsNameForIt) {
  struct Case {
    const char* name;
    const char* dirs;  // user-dirs.dirs, or nullptr for none
    const char* want;  // below the home folder when relative
  };
  const Case cases[] = {
      {"no file", nullptr, "/home/kid/Pictures"},
      {"under home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
      {"absolute", "# made by xdg-user-dirs\nXDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
      {"other folders only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/home/kid/Pictures"},
      {"relative is ignored", "XDG_PICTURES_DIR=\"pics\"\n", "/home/kid/Pictures"},
      {"unquoted is ignored", "XDG_PICTURES_DIR=$HOME/x\n", "/home/kid/Pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so no case reads the user-dirs.dirs of the one before.
    cradle::testing::ScratchDir config;
    if (c.dirs) cradle::testing::writeText(config / "user-dirs.dirs", c.dirs);
    EXPECT_EQ(cradle::picturesFolder("/home/kid", config.path().string()), c.want);
  }
}

// An empty config argument means .config below the home given. $HOME in the file stands for that
// same argument, not the test process's own home, so "$HOME/P" becomes the scratch folder's path
// plus "/P".
TEST(PicturesFolderTest, TheConfigFolderDefaultsToTheHomes) {
  cradle::testing::ScratchDir home;
  std::filesystem::create_directories(home / ".config");
  cradle::testing::writeText(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/P\"\n");
  EXPECT_EQ(cradle::picturesFolder(home.path().string(), ""), home.path().string() + "/P");
}

}  // namespace
