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

const std::vector<std::string> kPack = {"en", "de", "fr", "pt-BR", "zh-Hans", "ja"};
const std::vector<std::string> kPackWithTraditional = {"en", "pt-BR", "zh-Hans", "zh-Hant"};

struct Wish {
  std::vector<std::string> wished;
  std::string spoken;
};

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
      {{"qaa", "nb", "de"}, "de"},  // the first the pack has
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
    for (const auto& w : c.wished) label += "'" + w + "' ";
    EXPECT_EQ(engine::pickLanguage(c.wished, kPack), c.spoken) << label;
  }
}

TEST(LanguageTest, TraditionalChineseGoesByScriptAndRegion) {
  const Wish cases[] = {
      {{"zh_TW.UTF-8"}, "zh-Hant"}, {{"zh_HK"}, "zh-Hant"},      {{"zh-MO"}, "zh-Hant"},
      {{"zh_Hant"}, "zh-Hant"},     {{"zh-Hant-HK"}, "zh-Hant"}, {{"zh_CN.UTF-8"}, "zh-Hans"},
      {{"zh-Hans-TW"}, "zh-Hans"},  {{"zh_SG"}, "zh-Hans"},      {{"pt_PT"}, "pt-BR"},
  };
  for (const Wish& c : cases) {
    EXPECT_EQ(engine::pickLanguage(c.wished, kPackWithTraditional), c.spoken) << c.wished[0];
  }
}

struct Session {
  std::map<std::string, std::string> env;
  std::vector<std::string> wished;
};

// gettext's order: the messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; LANGUAGE's list comes first unless that locale is C or POSIX.
TEST(LanguageTest, TheDesktopAsksLanguageThenTheMessagesLocaleAsGettextDoes) {
  const Session cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}},
       {"ja_JP.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", "qaa:pt_PT::ja"}},
       {"qaa", "pt_PT", "ja", "de_DE.UTF-8"}},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "fr:de"}}, {"C"}},  // C turns LANGUAGE off
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, {"POSIX"}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}}, {"C.UTF-8"}},
      {{{"LANGUAGE", "fr:de"}}, {}},  // no locale at all is C
      {{{"LC_MESSAGES", "C"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, {"C"}},
      {{{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", ""}}, {"es_ES.UTF-8"}},
      {{}, {}},
  };
  for (const Session& c : cases) {
    auto getenv = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    std::string label;
    for (const auto& [name, value] : c.env) label += name + "=" + value + " ";
    EXPECT_EQ(engine::desktopLanguages(getenv), c.wished) << label;
  }
}

TEST(LanguageTest, OnlyALanguageOfThePackMatches) {
  EXPECT_EQ(engine::matchLanguage({"de-AT"}, kPack), "de");
  EXPECT_EQ(engine::matchLanguage({"C"}, kPack), "en");
  for (const char* lacking : {"qaa", "deu", "de:fr", " de", "zh-Hant", ""}) {
    EXPECT_EQ(engine::matchLanguage({lacking}, kPack), std::nullopt) << "'" << lacking << "'";
  }
  EXPECT_EQ(engine::languageList({"en", "de", "pt-BR"}), "en, de, pt-BR");
}

TEST(LanguageTest, ArabicUrduAndPersianAreWrittenRightToLeft) {
  for (const char* code : {"ar", "ur", "fa", "ar-EG", "he"}) {
    EXPECT_TRUE(engine::isRightToLeft(code)) << code;
  }
  for (const char* code : {"en", "de", "hi", "zh-Hant", "sw"}) {
    EXPECT_FALSE(engine::isRightToLeft(code)) << code;
  }
}

class LanguageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directories(root_ / "i18n" / "de");
    std::filesystem::create_directories(root_ / "i18n" / "ja");
    std::ofstream(root_ / "i18n" / "de" / "words_8x8.png") << "x";
    std::ofstream(root_ / "i18n" / "not_a_folder") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_ = testing_support::makeScratchDir("cradle_language");
  FakeImages decoder_;
  engine::Log log_;
};

TEST_F(LanguageFolderTest, ThePackSpeaksEnglishAndEachOfItsLanguageFolders) {
  EXPECT_EQ(engine::packLanguages(root_.string()), (std::vector<std::string>{"en", "de", "ja"}));
  EXPECT_EQ(engine::packLanguages((root_ / "missing").string()), std::vector<std::string>{"en"});
}

TEST_F(LanguageFolderTest, PicturesComeFromTheLanguagesFolderWhereItHasThem) {
  const std::string root = root_.string();
  engine::ImageCache german(decoder_, log_, root, "de");
  EXPECT_EQ(german.resolve("words_8x8.png"), root + "/i18n/de/words_8x8.png");
  EXPECT_EQ(german.resolve("face_8x8.png"), root + "/face_8x8.png");  // the common pack
  engine::ImageCache english(decoder_, log_, root, "en");
  EXPECT_EQ(english.resolve("words_8x8.png"), root + "/words_8x8.png");
  engine::ImageCache japanese(decoder_, log_, root, "ja");
  EXPECT_EQ(japanese.resolve("words_8x8.png"), root + "/words_8x8.png");
}

}  // namespace
}  // namespace cradle::testing
