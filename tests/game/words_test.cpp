// The game's words in each language the pack speaks: the title, the level select, a ticked
// checklist card and the popup show that language's own pictures, and the game around them
// is the English game to the last box, touch and sound (the card's ticks mirrored right to
// left).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/language.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

constexpr const char* kShots[] = {"words_title.png", "words_levels.png", "words_card.png",
                                  "words_popup.png"};

// A right-to-left card is the English one mirrored about the frame's middle: so are its ticks.
void mirrorTicks(json& node) {
  if (node.value("name", "") == "card_ticks" && node["x"].get<double>() < 768) {
    node["x"] = 768 - node["x"].get<double>();
    json& box = node["box"];
    box = json::array({768 - box[2].get<double>(), box[1], 768 - box[0].get<double>(), box[3]});
  }
  for (json& child : node["children"]) mirrorTicks(child);
}

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class WordsTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The English game beside this language's, in a folder of its own.
  const ReplayRun& english() {
    static const ReplayRun run =
        playReplayFile("words.txt", 768, 1024, "en", "words_english_for_" + GetParam());
    return run;
  }
};

TEST_P(WordsTest, TheLanguagesPicturesShowWhereTheEnglishOnesDo) {
  ASSERT_TRUE(english().ok) << english().error;
  ReplayRun run = playReplayFile("words.txt", 768, 1024, GetParam());
  ASSERT_TRUE(run.ok) << run.error;
  for (const char* dump : {"words_card.json", "words_popup.json"}) {
    json mine = run.dumpFile(dump), theirs = english().dumpFile(dump);
    EXPECT_EQ(mine["language"], GetParam());
    mine.erase("language");
    theirs.erase("language");
    if (engine::isRightToLeft(GetParam())) mirrorTicks(theirs["nodes"]);
    EXPECT_EQ(mine, theirs) << dump;  // the same scene, boxes, fields, sounds and log
  }
  const json card = run.dumpFile("words_card.json");
  EXPECT_EQ(card["layer"]["fields"]["card_state"], 2);
  for (const char* shot : kShots) {
    const bool same = bytesOf(run.out / shot) == bytesOf(english().out / shot);
    EXPECT_EQ(same, GetParam() == "en") << shot;  // words of its own on every screen
  }
}

// Right to left, the first task's tick is at the card's top right; left to right, top left.
TEST(RightToLeftCardTest, TheFirstTasksTickIsOnTheSideItsLanguageReadsFrom) {
  for (const char* language : {"en", "ar", "fa", "ur", "de"}) {
    ReplayRun run = playReplayFile("right_to_left_card.txt", 768, 1024, language);
    ASSERT_TRUE(run.ok) << language << ": " << run.error;
    const json card = run.dumpFile("right_to_left_card.json");
    EXPECT_EQ(card["layer"]["fields"]["card_state"], 2) << language;
    std::vector<double> shown;
    std::function<void(const json&)> visit = [&](const json& node) {
      if (node.value("name", "") == "card_ticks" && node.value("visible", false)) {
        shown.push_back(node["x"].get<double>());
      }
      for (const json& child : node["children"]) visit(child);
    };
    visit(card["nodes"]);
    ASSERT_EQ(shown.size(), 1u) << language;
    const bool rtl = engine::isRightToLeft(language);
    EXPECT_EQ(shown[0], rtl ? 768 - 325 : 325) << language;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WordsTest, ::testing::ValuesIn(packLanguages()),
                         languageTestName);

}  // namespace
}  // namespace cradle::testing
