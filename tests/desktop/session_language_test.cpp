// The program speaks its session's language: --lang when the pack has it, else LANGUAGE
// (unless the locale is C or POSIX) before the first of LC_ALL, LC_MESSAGES and LANG, each
// matched to the pack's languages, and the dump says which. A --lang the pack lacks is
// reported, naming the pack's languages, and the session's language is spoken.
#include "host/desktop/session_language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/language.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

struct Session {
  std::vector<std::string> args;
  std::string environment;
  std::string language;
  bool warned = false;  // --lang named a language the pack lacks
};

// Every variable unset unless the case sets it.
const std::string kClean = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG= ";

TEST(SessionLanguageTest, TheDumpNamesTheLanguageTheSessionAskedFor) {
  const Session cases[] = {
      {{}, "LANG=de_DE.UTF-8", "de"},
      {{}, "LANG=de_DE.UTF-8 LC_MESSAGES=es_ES.UTF-8", "es"},
      {{}, "LANG=de_DE.UTF-8 LC_MESSAGES=es_ES.UTF-8 LC_ALL=fr_FR.UTF-8", "fr"},
      {{}, "LC_ALL=fr_FR.UTF-8 LANGUAGE=qaa:ja", "ja"},
      {{}, "LC_ALL=C LANGUAGE=fr:de", "en"},  // C turns LANGUAGE off
      {{}, "LANG=POSIX LANGUAGE=fr", "en"},
      {{}, "LANGUAGE=fr", "en"},  // no locale is C
      {{}, "LANG=pt_PT.UTF-8", "pt-BR"},
      {{}, "LANG=zh_TW.UTF-8", "zh-Hant"},
      {{}, "LANG=zh_HK.UTF-8", "zh-Hant"},
      {{}, "LANG=en_US.UTF-8 LANGUAGE=zh_Hant", "zh-Hant"},
      {{}, "LANG=zh_CN.UTF-8", "zh-Hans"},
      {{}, "LANG=ur_PK.UTF-8", "ur"},
      {{}, "LANG=bn_BD.UTF-8", "bn"},
      {{}, "LANG=th_TH.UTF-8", "th"},
      {{}, "LANG=fil_PH.UTF-8", "fil"},
      {{}, "LANG=en_GB.UTF-8 LANGUAGE=sv:de", "sv"},
      {{}, "LANG=C.UTF-8", "en"},
      {{}, "", "en"},
      {{"--lang", "ar"}, "LANG=de_DE.UTF-8 LANGUAGE=ja", "ar"},
      {{"--lang", "zh-CN"}, "", "zh-Hans"},
      {{"--lang", "en"}, "LANG=de_DE.UTF-8", "en"},
      {{"--lang", "qaa"}, "LANG=de_DE.UTF-8", "de", true},
      {{"--lang", "deu"}, "LANG=fr_FR.UTF-8", "fr", true},
      {{"--lang", "de:fr"}, "LANG=ja_JP.UTF-8", "ja", true},
      {{"--lang", " de"}, "", "en", true},
  };
  testing::ScratchDir dir;
  std::ofstream(dir / "dump.txt") << "wait 0.1\ndump language.json\n";
  for (const Session& c : cases) {
    std::vector<std::string> args = {"--headless", "--quiet",
                                     "--assets",   testing::sourcePath("assets").string(),
                                     "--replay",   "dump.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto run = testing::runCradle(dir.path(), args, kClean + c.environment);
    ASSERT_EQ(run.status, 0) << c.environment << run.err;
    auto state = testing::readJson(dir / "language.json");
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["language"], c.language) << c.environment;
    const bool warned = run.err.find("is not a language of the pack") != std::string::npos;
    EXPECT_EQ(warned, c.warned) << c.args.back() << ": " << run.err;
    if (c.warned) {
      const std::string pack = testing::sourcePath("assets").string();
      const std::string named = engine::languageList(engine::packLanguages(pack));
      EXPECT_NE(run.err.find("The pack speaks " + named + "."), std::string::npos) << run.err;
    }
  }
}

// The window is titled with the game's name in the language it speaks.
TEST(SessionLanguageTest, TheWindowsTitleIsTheGamesNameInItsLanguage) {
  const std::string pack = testing::sourcePath("assets").string();
  EXPECT_EQ(windowTitle(pack, "de"), "Wiege");
  EXPECT_EQ(windowTitle(pack, "ar"), "المهد");
  EXPECT_EQ(windowTitle(pack, "en"), "Cradle");
  EXPECT_EQ(windowTitle(pack + "/missing", "de"), "Cradle");
}

// The help ends its sentences and names every language the pack speaks.
TEST(SessionLanguageTest, TheHelpListsThePacksLanguages) {
  testing::ScratchDir dir;
  auto run = testing::runCradle(dir.path(),
                                {"--assets", testing::sourcePath("assets").string(), "--help"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t at = run.out.find("--lang CODE");
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string option = run.out.substr(at, run.out.find("--help", at) - at);
  for (const char* code : {"en,", "ar,", "pt-BR,", "zh-Hans", "ja,"}) {
    EXPECT_NE(option.find(code), std::string::npos) << code << " in " << option;
  }
}

}  // namespace
}  // namespace cradle
