// The language the game speaks: the device's wishes matched to the pack's languages, the
// desktop's variables in their order, and pictures taken from the language's folder first.
#include "engine/core/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/log/log.h"
#include "tests/support/fake_images.h"
#include "tests/support/scratch_dir.h"

namespace cradle::testing {
namespace {

// Follows a language choice from the environment to the picture on disk. desktopLanguages turns
// variables into an ordered list of wishes, pickLanguage reduces that list to one entry of the
// pack, and ImageCache uses the chosen language to find pictures. The first two are tested on
// values alone, with this list as the pack. The folder tests build a small asset tree, since
// packLanguages and resolve look at real directories.
const std::vector<std::string> kPack = {"en", "de", "fr", "pt-BR", "zh-Hans", "ja"};

struct Wish {
  std::vector<std::string> wished;
  std::string spoken;
};

// Encoding, modifier and letter case do not affect the match, and a region the pack lacks falls
// back to the same language. Wishes are tried in order: "sv" and "nb" find nothing, so "de" wins.
// When the list runs out, or is empty, the answer is "en".
TEST(LanguageTest, WishesMatchTheSameLanguageInTheSameScriptElseEnglish) {
  const Wish cases[] = {
      {{"de"}, "de"},
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"fr_CA@euro"}, "fr"},
      {{"pt-PT"}, "pt-BR"},  // along the region
      {{"pt"}, "pt-BR"},
      {{"PT_br"}, "pt-BR"},
      {{"zh-CN"}, "zh-Hans"},
      {{"zh_SG.GB2312"}, "zh-Hans"},
      {{"zh"}, "zh-Hans"},
      {{"zh-TW"}, "en"},  // Traditional characters: not Simplified
      {{"zh-Hant-HK"}, "en"},
      {{"zh-Hant", "ja"}, "ja"},
      {{"sv", "nb", "de"}, "de"},  // the first the pack has
      {{"ko", "fr", "de"}, "fr"},
      {{"C"}, "en"},
      {{"POSIX", "de"}, "en"},  // C is a choice: English
      {{"C.UTF-8"}, "en"},
      {{"en-GB"}, "en"},
      {{"", "xx"}, "en"},
      {{}, "en"},
  };
  for (const Wish& c : cases) {
    std::string label;
    // The quotes keep an empty wish visible in a failure message.
    for (const auto& w : c.wished) label += "'" + w + "' ";
    EXPECT_EQ(engine::pickLanguage(c.wished, kPack), c.spoken) << label;
  }
}

// LANGUAGE is split at colons and its empty piece dropped, giving sv, pt_PT, ja; the empty LC_ALL
// adds nothing. The pack has no "sv", so pt_PT decides and yields "pt-BR".
TEST(LanguageTest, TheDesktopAsksLanguageThenLcAllThenLcMessagesThenLang) {
  std::map<std::string, std::string> env = {{"LANG", "de_DE.UTF-8"},
                                            {"LC_MESSAGES", "fr_FR.UTF-8"},
                                            {"LC_ALL", ""},
                                            {"LANGUAGE", "sv:pt_PT::ja"}};
  // Like the C function, this returns null for an unset variable. It captures the map by
  // reference, so the edits further down are seen by later calls.
  auto getenv = [&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  const std::vector<std::string> expected = {"sv", "pt_PT", "ja", "fr_FR.UTF-8", "de_DE.UTF-8"};
  EXPECT_EQ(engine::desktopLanguages(getenv), expected);
  EXPECT_EQ(engine::pickLanguage(engine::desktopLanguages(getenv), kPack), "pt-BR");
  // Without LANGUAGE, LC_ALL leads, and Japanese beats the French and German still set below it.
  env.erase("LANGUAGE");
  env["LC_ALL"] = "ja_JP.UTF-8";
  EXPECT_EQ(engine::pickLanguage(engine::desktopLanguages(getenv), kPack), "ja");
}

class LanguageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty root the paths below would be relative to the working directory; a fatal
    // failure here also skips the test body.
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directories(root_ / "i18n" / "de");
    std::filesystem::create_directories(root_ / "i18n" / "ja");
    std::ofstream(root_ / "i18n" / "de" / "words_8x8.png") << "x";
    // A plain file among the folders must not be listed as a language.
    std::ofstream(root_ / "i18n" / "not_a_folder") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_ = testing_support::makeScratchDir("cradle_language");
  FakeImages decoder_;
  engine::Log log_;
};

TEST_F(LanguageFolderTest, ThePackSpeaksEnglishAndEachOfItsLanguageFolders) {
  EXPECT_EQ(engine::packLanguages(root_.string()), (std::vector<std::string>{"en", "de", "ja"}));
  // A missing root is no error: English remains, as it needs no folder.
  EXPECT_EQ(engine::packLanguages((root_ / "missing").string()), std::vector<std::string>{"en"});
}

TEST_F(LanguageFolderTest, PicturesComeFromTheLanguagesFolderWhereItHasThem) {
  const std::string root = root_.string();
  engine::ImageCache german(decoder_, log_, root, "de");
  EXPECT_EQ(german.resolve("words_8x8.png"), root + "/i18n/de/words_8x8.png");
  // This picture exists nowhere in the tree, so resolve returns the common path without requiring
  // a file there.
  EXPECT_EQ(german.resolve("face_8x8.png"), root + "/face_8x8.png");  // the common pack
  engine::ImageCache english(decoder_, log_, root, "en");
  EXPECT_EQ(english.resolve("words_8x8.png"), root + "/words_8x8.png");
  engine::ImageCache japanese(decoder_, log_, root, "ja");
  // The ja folder exists but is empty, so the fallback is decided for each picture, not for each
  // language.
  EXPECT_EQ(japanese.resolve("words_8x8.png"), root + "/words_8x8.png");
}

}  // namespace
}  // namespace cradle::testing
