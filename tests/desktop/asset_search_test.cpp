// The program's own path leads to its pack: an uninstalled build tree's source folder, wherever
// the build folder is; installed; in a build tree, or beside it; and when none has one, every
// folder tried is named.
#include "host/desktop/asset_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Builds small folder trees under the system's temporary folder and asks findAssets which pack
// belongs to a program placed in them. exe() and pack() create near-empty files at paths relative
// to root_, so the layout decides the answer. A test then compares the pack found, or the folders
// looked in, with paths under root_. The last test needs no tree: it asks for the path of the
// running test program.
class AssetSearchTest : public testing::Test {
 protected:
  // The folder carries the test's name, so tests of this fixture do not share one; clearing it
  // first drops what an interrupted run left behind.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("cradle-search-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path pack(const std::string& dir) {
    fs::create_directories(root_ / dir);
    std::ofstream(root_ / dir / "Panal.png") << "png";
    return root_ / dir;
  }
  fs::path exe(const std::string& path) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << "";
    return root_ / path;
  }
  fs::path root_;
};

// Where an installed program in `bin` (relative to the scratch root) finds its pack, as this
// build was configured: usr/share/cradle/assets for usr/games by default.
std::string installedPack(const std::string& bin) {
  return (fs::path(bin) / cradle::installedPackFromProgram()).lexically_normal().string();
}

TEST_F(AssetSearchTest, FindsThePackForEachLayout) {
  struct Case {
    const char* name;
    const char* executable;
    std::string pack;
  };
  const Case cases[] = {
      {"installed", "usr/bin/cradle", installedPack("usr/bin")},
      {"installed as a game", "usr/games/cradle", installedPack("usr/games")},
      {"build tree", "repo/build/default/host/desktop/cradle", "repo/assets"},
      {"beside the program", "portable/cradle", "portable/assets"},
  };
  for (const Case& c : cases) {
    const fs::path want = pack(c.pack);
    const cradle::AssetSearch search = cradle::findAssets(exe(c.executable).string());
    ASSERT_TRUE(search.found) << c.name;
    EXPECT_EQ(fs::path(*search.found), want) << c.name;
  }
}

TEST_F(AssetSearchTest, ABuildTreePlaysItsSourceFolderBeforeAnyPackNearIt) {
  const fs::path source = pack("checkout/assets");
  pack("elsewhere/assets");  // a pack near the build folder is not the project's
  const fs::path program = exe("elsewhere/build/host/desktop/cradle");
  std::ofstream(program.parent_path() / cradle::kBuildTreePackFile) << source.string() << "\n";
  auto search = cradle::findAssets(program.string());
  EXPECT_EQ(fs::path(search.found.value_or("")), source);
  EXPECT_EQ(search.looked.size(), 1u);
}

TEST_F(AssetSearchTest, ABuildTreeWhoseSourceFolderIsGoneLooksOnNearTheProgram) {
  const fs::path near = pack("build/assets");
  const fs::path program = exe("build/host/cradle");
  std::ofstream(program.parent_path() / cradle::kBuildTreePackFile)
      << (root_ / "moved/assets").string();
  auto search = cradle::findAssets(program.string());
  EXPECT_EQ(fs::path(search.found.value_or("")), near);
  EXPECT_EQ(search.looked.front(), (root_ / "moved/assets").string());
}

TEST_F(AssetSearchTest, TheInstalledPackWinsOverAProjectAbove) {
  const fs::path installed = pack(installedPack("repo/usr/games"));
  pack("repo/assets");
  auto search = cradle::findAssets(exe("repo/usr/games/cradle").string());
  EXPECT_EQ(fs::path(search.found.value_or("")), installed);
}

TEST_F(AssetSearchTest, WithoutAPackEveryFolderTriedIsListed) {
  auto search = cradle::findAssets(exe("opt/bin/cradle").string());
  EXPECT_FALSE(search.found);
  ASSERT_GE(search.looked.size(), 3u);
  EXPECT_EQ(search.looked.front(), (root_ / installedPack("opt/bin")).string());
  EXPECT_EQ(search.looked[1], (root_ / "opt/bin/assets").string());
}

TEST(ExecutablePathTest, IsTheRunningProgramNotItsBareName) {
  const fs::path self = cradle::executablePath("desktop_tests");
  EXPECT_TRUE(self.is_absolute());
  EXPECT_TRUE(fs::exists(self));
}

}  // namespace
