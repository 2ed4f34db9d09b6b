// A tool in the hand goes home whenever the level stops listening to the finger that holds
// it (the card, the popup, an arrow's slide), and the rest of that touch reaches nothing.
// The popup ends the level's play; the card's close answers whatever else holds the layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/particle_system.h"
#include "tests/support/game_fixture.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

constexpr float kNotesX = 697, kNotesY = 262;

// A tool of a level's panel: its icon, where that icon waits, and how far into the level's
// playthrough its gate is open (nullptr: from the start).
struct Tool {
  const char* name;
  int level;
  const char* icon;
  int page;
  float x, y;
  const char* setup = nullptr;
};

std::string point(const char* verb, float x, float y) {
  return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class HeldToolTest : public GameTest {
 protected:
  void openAt(const Tool& t) {
    if (t.setup) {
      playPlaythroughUpTo(t.level, t.setup);
    } else {
      openLevel(t.level);
    }
    ASSERT_EQ(scene(), "Level_Screen_" + std::to_string(t.level));
    if (fields()["panel_page"] != t.page) {
      play(t.page == 2 ? "tap 729 84\nwait 1.1" : "tap 39 84\nwait 1.1");
    }
  }
  // Picks the tool and draws it up off the panel, away from every target.
  void pickAndHold(const Tool& t) {
    play(point("down", t.x, t.y) + point("move", t.x, 160) + point("move", t.x + 10, 170));
  }
  // Particle systems emitting inside the frame, other than the star bursts.
  std::vector<std::string> sprayingOnScreen() {
    std::vector<std::string> found;
    engine::visitInDrawOrder(engine().director().runningScene(), [&](engine::Node* n) {
      if (n->kind() != engine::NodeKind::kParticles || n->name() == "star_burst") return;
      const engine::Vec2 p = n->position();
      const bool inside = p.x > -100 && p.x < 868 && p.y > -100 && p.y < 1124;
      if (inside && static_cast<engine::ParticleSystem*>(n)->emitting()) found.push_back(n->name());
    });
    return found;
  }
  // The tool is home and nothing of it goes on; the finger still down, then lifted, moves
  // nothing and is heard by nothing.
  void expectHomeAndTheFingerForgotten(const Tool& t) {
    EXPECT_EQ(fields()["selected_tool"], 0);
    EXPECT_TRUE(node(t.icon)["visible"].get<bool>());
    EXPECT_NEAR(node(t.icon)["x"].get<float>(), t.x, 0.01f);
    EXPECT_NEAR(node(t.icon)["y"].get<float>(), t.y, 0.01f);
    EXPECT_NEAR(node("hint_hand")["x"].get<float>(), 5000, 0.01f);
    EXPECT_TRUE(playingLoops().empty());
    EXPECT_EQ(sprayingOnScreen(), std::vector<std::string>{});
    const int lines = touchLines();
    play("move 400 400\nmove 420 420\nup 420 420");
    EXPECT_EQ(touchLines(), lines);
    EXPECT_EQ(fields()["selected_tool"], 0);
    EXPECT_NEAR(node(t.icon)["x"].get<float>(), t.x, 0.01f);
  }
};

// --- the card brought up by the notes icon while a tool is held ---

class CardTakesTheToolTest : public HeldToolTest, public ::testing::WithParamInterface<Tool> {};

TEST_P(CardTakesTheToolTest, TheToolGoesHomeAndTheLiftMeetsNothing) {
  const Tool& t = GetParam();
  openAt(t);
  play(point("tap", kNotesX, kNotesY));
  pickAndHold(t);
  ASSERT_NE(fields()["selected_tool"], 0);
  wait(0.35f);
  ASSERT_EQ(fields()["card_state"], 2);
  expectHomeAndTheFingerForgotten(t);
  // Once the card is closed, the same tool is the child's again.
  play("tap 635 790\nwait 0.4");
  play(point("down", t.x, t.y) + point("move", t.x, 160));
  EXPECT_NE(fields()["selected_tool"], 0);
}

// Every tool of every level that has the notes card (level 4 has none).
INSTANTIATE_TEST_SUITE_P(
    EveryTool, CardTakesTheToolTest,
    ::testing::Values(
        Tool{"l1_hair_band", 1, "hair_icon", 1, 150, 85},
        Tool{"l1_spoon_1", 1, "spoon_1", 1, 380, 50}, Tool{"l1_cloth", 1, "cloth_icon", 1, 605, 85},
        Tool{"l1_spoon_2", 1, "spoon_2", 2, 150, 50},
        Tool{"l1_tissue", 1, "tissue_icon", 2, 380, 85},
        Tool{"l1_bottle", 1, "bottle_icon", 2, 605, 85},
        Tool{"l2_diaper", 2, "diaper_icon", 1, 150, 85},
        Tool{"l2_cream", 2, "cream_icon", 1, 384, 85},
        Tool{"l2_socks", 2, "socks_icon", 1, 605, 85},
        Tool{"l2_nose_cream", 2, "snot_cream_icon", 2, 150, 85},
        Tool{"l2_pacifier", 2, "pacifier_icon", 2, 310, 85},
        Tool{"l2_top", 2, "top_icon", 2, 460, 85}, Tool{"l2_toy", 2, "toy_icon", 2, 620, 85},
        Tool{"l3_toothbrush", 3, "toothbrush_icon", 1, 150, 85},
        Tool{"l3_soap", 3, "soap_icon", 1, 384, 85},
        Tool{"l3_hair_cream", 3, "hair_cream_icon", 1, 605, 85},
        Tool{"l3_shower", 3, "shower_icon", 2, 150, 85, "# Page 2."},
        Tool{"l3_towel", 3, "towel_icon", 2, 384, 85, "# The towel"},
        Tool{"l3_comb", 3, "comb_icon", 2, 605, 85},
        Tool{"l5_vacuum", 5, "vacuum_icon", 1, 150, 85},
        Tool{"l5_frame", 5, "frame_icon", 1, 384, 85},
        Tool{"l5_spray", 5, "spray_icon", 1, 605, 85},
        Tool{"l5_dryer", 5, "dryer_icon", 2, 260, 85},
        Tool{"l5_towel", 5, "towel_icon", 2, 530, 85, "# The towel"},
        Tool{"l6_pacifier", 6, "pacifier_icon", 1, 150, 85},
        Tool{"l6_toy_1", 6, "toy_1_icon", 1, 320, 85},
        Tool{"l6_toy_2", 6, "toy_2_icon", 1, 480, 85},
        Tool{"l6_glove_1", 6, "glove_1_icon", 1, 610, 85},
        Tool{"l6_glove_2", 6, "glove_2_icon", 2, 150, 85},
        Tool{"l6_cap", 6, "cap_icon", 2, 340, 85}, Tool{"l6_bottle", 6, "bottle_icon", 2, 500, 85},
        Tool{"l6_dryer", 6, "dryer_icon", 2, 630, 85}),
    caseName<Tool>);

// --- the popup's second: the last card closed, the popup on its way ---

class PopupSecondTest : public HeldToolTest {
 protected:
  // The level played to its last card, which the child closes.
  void closeTheLastCard(int level) {
    playPlaythroughUpTo(level, "dump level" + std::to_string(level) + "_all_done");
    ASSERT_EQ(fields()["card_state"], 2);
    play("tap 635 790\nwait 0.4");
    ASSERT_TRUE(engine().director().runningScene()->find("lc_bg") == nullptr);
  }
  // Effects started since the popup's jingle, which must be the last one started.
  std::vector<std::string> effectsAfterTheJingle() {
    std::vector<std::string> after;
    bool jingle = false;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      if (e.op != "play_effect") continue;
      if (jingle) after.push_back(e.file);
      jingle = jingle || e.file == "level_complete.mp3";
    }
    EXPECT_TRUE(jingle);
    return after;
  }
};

class PopupTakesTheToolTest : public PopupSecondTest, public ::testing::WithParamInterface<Tool> {};

TEST_P(PopupTakesTheToolTest, TheToolGoesHomeAndNothingOfItGoesOn) {
  const Tool& t = GetParam();
  closeTheLastCard(t.level);
  ASSERT_EQ(fields()["panel_page"], t.page);
  pickAndHold(t);
  ASSERT_NE(fields()["selected_tool"], 0);
  wait(1.2f);
  ASSERT_EQ(nodeCount("lc_menu"), 1);
  expectHomeAndTheFingerForgotten(t);
  wait(3);
  EXPECT_EQ(effectsAfterTheJingle(), std::vector<std::string>{});
}

// The tools still free to pick when their level is over.
INSTANTIATE_TEST_SUITE_P(Tools, PopupTakesTheToolTest,
                         ::testing::Values(Tool{"l1_tissue", 1, "tissue_icon", 2, 380, 85},
                                           Tool{"l1_bottle", 1, "bottle_icon", 2, 605, 85},
                                           Tool{"l6_bottle", 6, "bottle_icon", 2, 500, 85},
                                           Tool{"l6_dryer", 6, "dryer_icon", 2, 630, 85}),
                         caseName<Tool>);

// A drink begun in the popup's second ends with the popup: no chime, no card, no tap after
// the jingle, and the bottle is back in the panel.
TEST_F(PopupSecondTest, ADrinkBegunInThePopupsSecondPlaysNothingAfterTheJingle) {
  closeTheLastCard(6);
  play("drag 500 85 382 528 20");
  ASSERT_TRUE(paused());
  wait(7);
  ASSERT_EQ(nodeCount("lc_menu"), 1);
  EXPECT_EQ(effectsAfterTheJingle(), std::vector<std::string>{});
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_TRUE(node("bottle_icon")["visible"].get<bool>());
  EXPECT_NEAR(node("bottle_icon")["x"].get<float>(), 500, 0.01f);
  EXPECT_FALSE(engine().director().runningScene()->layer()->hasPendingCallbacks());
  EXPECT_TRUE(playingLoops().empty());
}

// The notes icon in the popup's second brings no card and no click.
TEST_F(PopupSecondTest, TheNotesIconInThePopupsSecondOpensNothing) {
  closeTheLastCard(2);
  play(point("tap", kNotesX, kNotesY));
  wait(3);
  ASSERT_EQ(nodeCount("lc_menu"), 1);
  EXPECT_EQ(effectsAfterTheJingle(), std::vector<std::string>{});
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_NEAR(node("card_bg")["x"].get<float>(), 5000, 0.01f);
  for (const char* item : {"settings_item", "home_item", "music_item", "restart_item"}) {
    EXPECT_FALSE(node(item)["enabled"].get<bool>()) << item;
  }
}

// --- the card's close during a step ---

struct Step {
  const char* name;
  int level;
  const char* begin;     // the drag that begins the step
  float seconds;         // how long the step holds touches
  float tool_x, tool_y;  // another tool, tried while the step runs
};

class CardDuringAStepTest : public HeldToolTest, public ::testing::WithParamInterface<Step> {};

TEST_P(CardDuringAStepTest, TheCloseAnswersAtOnceAndTheStepKeepsItsHold) {
  const Step& s = GetParam();
  openLevel(s.level);
  play(point("tap", kNotesX, kNotesY) + s.begin);
  wait(0.5f);
  ASSERT_EQ(fields()["card_state"], 2);
  const int tool = fields()["selected_tool"];
  play("tap 635 790\nwait 0.35");
  EXPECT_EQ(fields()["card_state"], 1);
  EXPECT_TRUE(paused());
  // Nothing else is picked while the step runs, and that finger is never heard.
  play(point("down", s.tool_x, s.tool_y) + "move 400 300\nmove 420 320");
  EXPECT_EQ(fields()["selected_tool"], tool);
  wait(s.seconds);
  EXPECT_EQ(fields()["selected_tool"], 0);
  play("move 430 330\nup 430 330");
  EXPECT_EQ(fields()["selected_tool"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CardDuringAStepTest,
    ::testing::Values(Step{"l1_meal", 1, "drag 380 60 484 580 5", 2, 605, 85},
                      Step{"l2_diaper", 2, "drag 150 85 391 372 5", 3, 384, 85},
                      Step{"l6_pacifier", 6, "drag 150 85 382 578 5", 3, 320, 85}),
    caseName<Step>);

// --- an arrow's slide: its hold lasts to the slide's end, and a sliding icon is no target ---

struct Slide {
  const char* name;
  int level;
  bool back;           // the prev arrow, from page 2; else the next arrow
  const char* during;  // what is brought up once the slide is under way
};

class SlideTest : public HeldToolTest, public ::testing::WithParamInterface<Slide> {
 protected:
  // The point of an icon passing over the middle of the panel, in design units.
  bool slidingIconAt(float& x, float& y) {
    for (const auto& child : engine().director().runningScene()->layer()->children()) {
      const std::string& name = child->name();
      const bool icon = name.size() > 5 && name.compare(name.size() - 5, 5, "_icon") == 0;
      const engine::Vec2 p = child->position();
      if (icon && name != "notes_icon" && child->runningActions() > 0 && p.x > 120 && p.x < 650 &&
          p.y < 150) {
        x = p.x, y = p.y;
        return true;
      }
    }
    return false;
  }
};

TEST_P(SlideTest, NoIconIsPickedInPassingAndTheHoldEndsWithTheSlide) {
  const Slide& s = GetParam();
  openLevel(s.level);
  if (s.back) toPageTwo();
  const std::string arrow = s.back ? "tap 39 84\n" : "tap 729 84\n";
  if (std::string(s.during) == "card") {
    play(point("tap", kNotesX, kNotesY) + arrow + "wait 0.3\ntap 635 790\nwait 0.32");
    ASSERT_EQ(fields()["card_state"], 1);
  } else {
    play(arrow + "wait 0.3\ntap 84 812\nwait 0.3");
    ASSERT_EQ(fields()["settings_closed"], 0);
  }
  float x = 0, y = 0;
  ASSERT_TRUE(slidingIconAt(x, y));
  const int lines = touchLines();
  play(point("down", x, y) + "move 400 300\nmove 420 320\nup 420 320");
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(touchLines(), lines);
  EXPECT_TRUE(paused());
  wait(0.5f);
  EXPECT_FALSE(paused());
  EXPECT_EQ(fields()["panel_page"], s.back ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, SlideTest,
    ::testing::Values(
        Slide{"l1_next_card", 1, false, "card"}, Slide{"l1_prev_card", 1, true, "card"},
        Slide{"l1_next_settings", 1, false, "settings"},
        Slide{"l1_prev_settings", 1, true, "settings"}, Slide{"l2_next_card", 2, false, "card"},
        Slide{"l2_prev_card", 2, true, "card"}, Slide{"l2_next_settings", 2, false, "settings"},
        Slide{"l2_prev_settings", 2, true, "settings"}, Slide{"l3_next_card", 3, false, "card"},
        Slide{"l3_prev_card", 3, true, "card"}, Slide{"l3_next_settings", 3, false, "settings"},
        Slide{"l3_prev_settings", 3, true, "settings"},
        Slide{"l4_next_settings", 4, false, "settings"},
        Slide{"l4_prev_settings", 4, true, "settings"}, Slide{"l5_next_card", 5, false, "card"},
        Slide{"l5_prev_card", 5, true, "card"}, Slide{"l5_next_settings", 5, false, "settings"},
        Slide{"l5_prev_settings", 5, true, "settings"}, Slide{"l6_next_card", 6, false, "card"},
        Slide{"l6_prev_card", 6, true, "card"}, Slide{"l6_next_settings", 6, false, "settings"},
        Slide{"l6_prev_settings", 6, true, "settings"}),
    caseName<Slide>);

// --- the replay that shows it ---

TEST(CardTakesTheToolReplayTest, TheClothGoesHomeAndTheCardClosesDuringTheMeal) {
  ReplayRun run = playReplayFile("card_takes_the_tool.txt");
  ASSERT_TRUE(run.ok) << run.error;
  for (const char* name : {"card_takes_the_tool.json", "card_after_the_lift.json"}) {
    SCOPED_TRACE(name);
    const json state = run.dumpFile(name);
    EXPECT_EQ(state["layer"]["fields"]["card_state"], 2);
    EXPECT_EQ(state["layer"]["fields"]["selected_tool"], 0);
    json cloth;
    ASSERT_TRUE(findNode(state["nodes"], "cloth_icon", cloth));
    EXPECT_TRUE(cloth["visible"].get<bool>());
    EXPECT_NEAR(cloth["x"].get<float>(), 605, 0.01f);
    EXPECT_NEAR(cloth["y"].get<float>(), 85, 0.01f);
  }
  const json meal = run.dumpFile("card_closed_during_meal.json");
  EXPECT_EQ(meal["layer"]["fields"]["card_state"], 1);
  EXPECT_EQ(meal["layer"]["fields"]["selected_tool"], 2);  // the spoon, at the mouth
  EXPECT_TRUE(meal["layer"]["listeners_paused"].get<bool>());
  EXPECT_TRUE(std::filesystem::exists(run.out / "card_takes_the_tool.png"));
}

}  // namespace
}  // namespace cradle::testing
