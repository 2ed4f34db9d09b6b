// The language the game speaks: the device's wishes matched to the pack's languages, the
// desktop's variables in their order, and pictures taken from the language's folder first.
#include "engine/core/language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/log/log.h"
#include "tests/support/fake_images.h"
#include "tests/support/scratch_dir.h"

namespace cradle::testing {
namespace {

// Simplified Chinese and Brazilian Portuguese are the only forms of their languages here, so a
// wish for Traditional Chinese has nothing to match, while European Portuguese still has a near
// relative. Adding a tag to this list can change the expected answers below.
const std::vector<std::string> kPack = {"en", "de", "fr", "pt-BR", "zh-Hans", "ja"};
// With both Chinese scripts on offer, a wish has to be sorted by its script or region; merely
// sharing "zh" is not enough.
const std::vector<std::string> kPackWithTraditional = {"en", "pt-BR", "zh-Hans", "zh-Hant"};

// The wishes stand in order of preference, and the expected answer is spelt as the pack spells it:
// "PT_br" gives "pt-BR".
struct Wish {
  std::vector<std::string> wished;
  std::string spoken;
};

TEST(LanguageTest, WishesMatchTheSameLanguageInTheSameScriptElseEnglish) {
  // A wish the pack lacks passes the turn to the next one, so {"zh-Hant", "ja"} ends at "ja". C
  // and POSIX end the search instead, so {"POSIX", "de"} never gets to German. When the list runs
  // out, English is the answer.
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
    // The quotes keep an empty wish visible in a failure message: {"", "xx"} prints as '' 'xx'.
    for (const auto& w : c.wished) label += "'" + w + "' ";
    EXPECT_EQ(engine::pickLanguage(c.wished, kPack), c.spoken) << label;
  }
}

TEST(LanguageTest, TraditionalChineseGoesByScriptAndRegion) {
  // A script that is named outranks the region: "zh-Hans-TW" stays Simplified, although "zh_TW"
  // alone means Traditional.
  const Wish cases[] = {
      {{"zh_TW.UTF-8"}, "zh-Hant"}, {{"zh_HK"}, "zh-Hant"},      {{"zh-MO"}, "zh-Hant"},
      {{"zh_Hant"}, "zh-Hant"},     {{"zh-Hant-HK"}, "zh-Hant"}, {{"zh_CN.UTF-8"}, "zh-Hans"},
      {{"zh-Hans-TW"}, "zh-Hans"},  {{"zh_SG"}, "zh-Hans"},      {{"pt_PT"}, "pt-BR"},
  };
  for (const Wish& c : cases) {
    // The label reads the first wish, so every row of this table needs at least one.
    EXPECT_EQ(engine::pickLanguage(c.wished, kPackWithTraditional), c.spoken) << c.wished[0];
  }
}

struct Session {
  // A name missing from the map is an unset variable; a name with an empty value is set but empty.
  // The cases need both.
  std::map<std::string, std::string> env;
  std::vector<std::string> wished;
};

// gettext's order: the messages locale is the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; LANGUAGE's list comes first unless that locale is C or POSIX.
TEST(LanguageTest, TheDesktopAsksLanguageThenTheMessagesLocaleAsGettextDoes) {
  // In the case with an empty LC_ALL, the locale comes from LANG. LANGUAGE is then split at its
  // colons, the empty piece in "qaa:pt_PT::ja" is dropped, and the locale is added last. Values
  // come back as written, encoding suffix included.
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
    // Like the C function, this gives null for an unset name, and it keeps the machine's own
    // environment out of the test. The pointer refers to the string inside the case, which
    // outlives the call.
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
  // Unlike pickLanguage, no match gives nullopt here and not English. The text is taken as one
  // tag: "de:fr" is not split, " de" is not trimmed, and "deu" does not count as "de".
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

// The first bytes of a PNG declaring `width` x `height`: all the pack's rules read of it.
void writePngHeader(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal holds zero bytes, which would otherwise end the string
  // at once. These are the chunk's length, 13, and its name; the 13 bytes are two sides of four
  // bytes and the five added last.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (std::uint32_t side : {width, height}) {
    // PNG stores numbers with the high byte first: 2048 is written as 00 00 08 00.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += char((side >> shift) & 0xff);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  std::ofstream(path, std::ios::binary) << bytes;
}

// The lines of `log` that contain `part`.
std::size_t linesWith(const engine::Log& log, const std::string& part) {
  std::size_t n = 0;
  // Each line adds 0 or 1, so a line that holds the text twice still counts once.
  for (const auto& line : log.lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

class LanguageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty root the paths below would become relative, and the folders would be made in
    // the working directory. A fatal failure here also keeps the test's body from running.
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directories(root_ / "i18n" / "de");
    std::filesystem::create_directories(root_ / "i18n" / "ja");
    writePngHeader(root_ / "i18n" / "de" / "words_8x8.png", 8, 8);
    // A plain file among the language folders, which must not be listed as a language.
    std::ofstream(root_ / "i18n" / "not_a_folder") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_ = testing_support::makeScratchDir("cradle_language");
  FakeImages decoder_;
  engine::Log log_;
};

TEST_F(LanguageFolderTest, ThePackSpeaksEnglishAndEachOfItsLanguageFolders) {
  // English leads the list though it has no folder, and "ja" counts although its folder is empty.
  EXPECT_EQ(engine::packLanguages(root_.string()), (std::vector<std::string>{"en", "de", "ja"}));
  EXPECT_EQ(engine::packLanguages((root_ / "missing").string()), std::vector<std::string>{"en"});
}

TEST_F(LanguageFolderTest, PicturesComeFromTheLanguagesFolderWhereItHasThem) {
  const std::string root = root_.string();
  engine::ImageCache german(decoder_, log_, root, "de");
  EXPECT_EQ(german.resolve("words_8x8.png"), root + "/i18n/de/words_8x8.png");
  EXPECT_EQ(german.resolve("face_8x8.png"), root + "/face_8x8.png");  // the common pack
  engine::ImageCache english(decoder_, log_, root, "en");
  // No such common picture was written, so the path returned does not prove that the file exists.
  EXPECT_EQ(english.resolve("words_8x8.png"), root + "/words_8x8.png");
  engine::ImageCache japanese(decoder_, log_, root, "ja");
  EXPECT_EQ(japanese.resolve("words_8x8.png"), root + "/words_8x8.png");
}

// Each case: what the pack holds beside its English 8x8 picture, and whether the language's
// own is shown. Refused ones warn once, however often the picture is asked for.
struct LanguageFile {
  std::string name;
  std::function<void()> make;
  bool used;
  // Part of the expected log line; left empty where the picture is used.
  std::string warning;
};

TEST_F(LanguageFolderTest, ALanguagePictureStandsInOnlyUnderThePacksRules) {
  namespace fs = std::filesystem;
  const fs::path de = root_ / "i18n" / "de", own = de / "pic_8x8.png";
  // This lies beside the root, not in it, so TearDown does not remove it and the test has to.
  const fs::path outside = root_.string() + "_outside.png";
  const std::vector<LanguageFile> cases = {
      {"same size", [&] { writePngHeader(own, 8, 8); }, true, ""},
      {"other size", [&] { writePngHeader(own, 2048, 2048); }, false,
       "\"i18n/de/pic_8x8.png\": 2048x2048, the common picture is 8x8"},
      {"past the limits", [&] { writePngHeader(own, 30000, 30000); }, false,
       "PNG declares 30000x30000 pixels"},
      {"not a PNG", [&] { std::ofstream(own) << "x"; }, false,
       "\"i18n/de/pic_8x8.png\": PNG is cut short"},
      {"a link out of its folder",
       [&] {
         // The size is right on purpose, so only the link's target can be the reason for refusal.
         writePngHeader(outside, 8, 8);
         fs::create_symlink(outside, own);
       },
       false, "a link that leads out of its folder"},
      {"a link inside its folder",
       [&] {
         writePngHeader(de / "other.png", 8, 8);
         // A relative target is resolved from the link's own folder, so this leads to
         // de/other.png.
         fs::create_symlink("other.png", own);
       },
       true, ""},
      {"a FIFO", [&] { mkfifo(own.c_str(), 0600); }, false, "a FIFO, not a regular file"},
  };
  writePngHeader(root_ / "pic_8x8.png", 8, 8);
  for (const LanguageFile& c : cases) {
#ifdef __EMSCRIPTEN__
    if (c.name == "a FIFO") continue;  // the WebAssembly build's file system has no FIFOs
#endif
    SCOPED_TRACE(c.name);
    // This removes a link itself, not its target. A leftover would make create_symlink and mkfifo
    // fail, and a write through an old link would change the file it points to.
    fs::remove(own);
    c.make();
    // A new log and cache for each case keep the warning counts below from mixing between cases.
    engine::Log log;
    engine::ImageCache german(decoder_, log, root_.string(), "de");
    const std::string shown = german.resolve("pic_8x8.png");
    // Asking again must give the same path, and the count of one below shows that the second
    // request added no warning.
    EXPECT_EQ(german.resolve("pic_8x8.png"), shown);
    EXPECT_EQ(shown, (c.used ? de : root_).string() + "/pic_8x8.png");
    EXPECT_EQ(linesWith(log, "drawing the English picture"), c.used ? 0u : 1u);
    if (!c.used) {
      EXPECT_EQ(linesWith(log, c.warning), 1u) << c.warning;
    }
  }
  fs::remove(outside);
}

TEST_F(LanguageFolderTest, ALanguageFolderThatLeadsOutOfThePackIsRefusedWithOneWarning) {
  namespace fs = std::filesystem;
  const fs::path outside = root_.string() + "_elsewhere";
  fs::create_directories(outside);
  // The linked folder holds a picture of the right size, so a wrong use of the link would show up
  // in the path.
  writePngHeader(outside / "pic_8x8.png", 8, 8);
  writePngHeader(root_ / "pic_8x8.png", 8, 8);
  writePngHeader(root_ / "i18n" / "de" / "pic_8x8.png", 8, 8);
  fs::create_symlink(outside, root_ / "i18n" / "fr");  // out of the pack
  fs::create_symlink("de", root_ / "i18n" / "de-AT");  // inside it

  engine::ImageCache french(decoder_, log_, root_.string(), "fr");
  EXPECT_EQ(french.resolve("pic_8x8.png"), root_.string() + "/pic_8x8.png");
  // A second picture is requested to show that the warning is given once for the folder, not once
  // for each picture.
  EXPECT_EQ(french.resolve("words_8x8.png"), root_.string() + "/words_8x8.png");
  EXPECT_EQ(linesWith(log_,
                      "cannot use the language folder \"i18n/fr\": a link that leads out of the "
                      "pack; drawing the English pictures"),
            1u);
  engine::ImageCache austrian(decoder_, log_, root_.string(), "de-AT");
  // The path keeps the link's name, "de-AT", and is not rewritten to the folder it leads to.
  EXPECT_EQ(austrian.resolve("pic_8x8.png"), root_.string() + "/i18n/de-AT/pic_8x8.png");
  EXPECT_EQ(linesWith(log_, "i18n/de-AT"), 0u);
  fs::remove_all(outside);
}

}  // namespace
}  // namespace cradle::testing
