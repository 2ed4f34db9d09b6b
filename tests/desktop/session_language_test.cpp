// The program speaks its session's language: --lang over LANGUAGE over LC_ALL over
// LC_MESSAGES over LANG, each matched to the pack's languages, and the dump says which.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

struct Session {
  std::vector<std::string> args;
  std::string environment;
  std::string language;
};

// Every variable unset unless the case sets it.
const std::string kClean = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG= ";

TEST(SessionLanguageTest, TheDumpNamesTheLanguageTheSessionAskedFor) {
  const Session cases[] = {
      {{}, "LANG=de_DE.UTF-8", "de"},
      {{}, "LANG=de_DE.UTF-8 LC_MESSAGES=es_ES.UTF-8", "es"},
      {{}, "LANG=de_DE.UTF-8 LC_MESSAGES=es_ES.UTF-8 LC_ALL=fr_FR.UTF-8", "fr"},
      {{}, "LC_ALL=fr_FR.UTF-8 LANGUAGE=sv:ja", "ja"},
      {{}, "LANG=pt_PT.UTF-8", "pt-BR"},
      {{}, "LANG=zh_TW.UTF-8", "en"},
      {{}, "LANG=C.UTF-8", "en"},
      {{}, "", "en"},
      {{"--lang", "ar"}, "LANG=de_DE.UTF-8 LANGUAGE=ja", "ar"},
      {{"--lang", "zh-CN"}, "", "zh-Hans"},
      {{"--lang", "xx"}, "LANG=de_DE.UTF-8", "en"},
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
  }
}

}  // namespace
}  // namespace cradle
