// A language's pictures are held to the pack's rules in play and in `--check-assets`: one of
// another size than the English picture, or a language folder that links out of the pack, is
// refused with one warning and the English picture is shown; the check names the fault and
// never a path outside the pack.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

bool writeFilled(const fs::path& path, int side, engine::Color4 colour) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, 255));
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

constexpr const char* kButton = "levelscreen_level_1.png";
constexpr engine::Color4 kForeign{20, 200, 60, 255};  // no picture of the game is this green

// The pack copied, with German's first level button 2048x2048 and French a link to a folder
// beside the pack whose button is the right size.
class LanguagePackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::ScratchDir();
    const fs::path pack = dir_->path() / "pack";
    fs::copy(testing::sourcePath("assets"), pack, fs::copy_options::recursive);
    ASSERT_TRUE(writeFilled(pack / "i18n" / "de" / kButton, 2048, kForeign));
    fs::create_directories(dir_->path() / "elsewhere");
    ASSERT_TRUE(writeFilled(dir_->path() / "elsewhere" / kButton, 170, kForeign));
    fs::remove_all(pack / "i18n" / "fr");
    fs::create_symlink("../../elsewhere", pack / "i18n" / "fr");
  }
  static void TearDownTestSuite() { delete dir_; }

  // Level select in `language`: its dump, its shot and its log.
  struct Played {
    nlohmann::json state;
    testing::Picture shot;
    std::string log;
  };
  static std::optional<Played> play(const std::string& language) {
    auto run = testing::runCradle(
        dir_->path(),
        {"--headless", "--quiet", "--assets", "pack", "--lang", language, "--log", "game.log",
         "--replay", testing::sourcePath("tests/replays/language_pack_rules.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    auto state = testing::readJson(dir_->path() / "language_select.json");
    auto shot = testing::readPng(dir_->path() / "language_select.png");
    if (!state || !shot) return std::nullopt;
    return Played{*state, *shot, testing::readText(dir_->path() / "game.log")};
  }
  // The first level button: its box in the dump and its middle in the shot.
  static void expectEnglishButton(const Played& played, const Played& english) {
    const nlohmann::json* button = testing::findNode(played.state.at("nodes"), "level_button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->at("box"),
              testing::findNode(english.state.at("nodes"), "level_button_1")->at("box"));
    const engine::Vec2 middle = testing::designToWindow({383, 683.72f}, 600, 800);
    const int x = int(middle.x), y = int(middle.y);
    EXPECT_EQ(played.shot.at(x, y), english.shot.at(x, y));
    EXPECT_FALSE(testing::colorNear(played.shot.at(x, y), kForeign, 8));
  }
  static inline testing::ScratchDir* dir_ = nullptr;
};

TEST_F(LanguagePackTest, APictureOrAFolderPastThePacksRulesIsRefusedInPlayWithOneWarning) {
  const std::string wrong_size =
      "cannot use \"i18n/de/levelscreen_level_1.png\": 2048x2048, the common picture is 170x170; "
      "drawing the English picture";
  const std::string linked_out =
      "cannot use the language folder \"i18n/fr\": a link that leads out of the pack; drawing "
      "the English pictures";
  std::optional<Played> english = play("en");
  ASSERT_TRUE(english);
  for (const auto& [language, warning] : {std::pair{"de", wrong_size}, {"fr", linked_out}}) {
    SCOPED_TRACE(language);
    std::optional<Played> played = play(language);
    ASSERT_TRUE(played);
    expectEnglishButton(*played, *english);
    EXPECT_EQ(count(played->log, warning), 1u) << played->log;
    // The rest of German's own pictures are still German's: one refusal, no more.
    EXPECT_EQ(count(played->log, "cannot use"), 1u) << played->log;
  }
}

TEST_F(LanguagePackTest, TheCheckNamesTheFaultsAndNoPathOutsideThePack) {
  auto run = testing::runCradle(dir_->path(), {"--check-assets", "pack"});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("i18n/de/levelscreen_level_1.png: 2048x2048, the common picture is "
                         "170x170\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("i18n/fr: a link that leads out of the pack\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("elsewhere"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(".."), std::string::npos) << run.out;
}

TEST_F(LanguagePackTest, ALanguagesFolderLinkedToTheRootIsOneProblemNamingNothingOfIt) {
  const fs::path pack = dir_->path() / "pack";
  fs::rename(pack / "i18n", dir_->path() / "i18n.kept");
  fs::create_symlink("/", pack / "i18n");
  auto run = testing::runCradle(dir_->path(), {"--check-assets", "pack"});
  fs::remove(pack / "i18n");
  fs::rename(dir_->path() / "i18n.kept", pack / "i18n");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("i18n: a link that leads out of the pack\n"), std::string::npos)
      << run.out;
  for (const std::string outside : {"proc", "etc", "usr", ".."}) {
    EXPECT_EQ(run.out.find(outside), std::string::npos) << outside << "\n" << run.out;
  }
}

}  // namespace
}  // namespace cradle
