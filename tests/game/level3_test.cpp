// Level 3, the bath, through real touches: the playthrough from its replay script, the
// picture it starts from, and the corners of its rubbed-in steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"
#include "tests/support/scratch_dir.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

namespace fs = std::filesystem;

// Where a child's finger goes: the tool's panel icon (all at y 85) and the point that holds
// the tool's tip on its target.
struct Stroke {
  float icon_x, x, y;
};
constexpr Stroke kBrush{150, 503, 510};
constexpr Stroke kSoap{384, 394, 445};
constexpr Stroke kCream{605, 505, 648};
constexpr Stroke kShowerOnHair{150, 405, 593};
constexpr Stroke kShowerOnBody{150, 414, 325};
constexpr Stroke kTowel{384, 386, 657};
constexpr Stroke kComb{605, 390, 700};
constexpr int kMovesToFinish = 253;  // 255 down to 2, or 0 up to 253
constexpr int kMovesToRinse = 251;   // a full foam, 253, down to 2
constexpr int kDrops = 15;
constexpr float kCardAfter = 2.6f;  // the card comes 2.5 s after a finished step

std::string point(float x, float y) {
  return std::to_string(x) + " " + std::to_string(y);
}

class Level3Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(3);
  }

  // The tool picked and its first move onto its target.
  void hold(Stroke s) { play("down " + point(s.icon_x, 85) + "\nmove " + point(s.x, s.y)); }
  void rubOn(Stroke s, int moves) { play("rub " + point(s.x, s.y) + " " + std::to_string(moves)); }
  void moveTo(float x, float y) { play("move " + point(x, y)); }
  void lift(Stroke s) { play("up " + point(s.x, s.y)); }
  // `moves` moves on the target in one drag, the first of them the move onto it.
  void stroke(Stroke s, int moves) {
    hold(s);
    rubOn(s, moves - 1);
    lift(s);
  }
  // A whole step: on its target until it ends mid-drag, then the card it brings closed.
  void finish(Stroke s) {
    stroke(s, kMovesToFinish + 10);
    closeCardWhenItComes(kCardAfter);
  }
  // Soap on the body (the shower opens), then the shower rinses it (the towel opens).
  void soapAndRinseBody() {
    finish(kSoap);
    toPageTwo();
    stroke(kShowerOnBody, kMovesToRinse);
  }
  int opacity(const std::string& name) { return node(name)["opacity"].get<int>(); }
  std::vector<int> drops() {
    const json state = dump();
    std::vector<int> all;
    for (int i = 1; i <= kDrops; ++i) all.push_back(findOpacity(state["nodes"], drop(i)));
    return all;
  }
  static std::string drop(int i) { return "water_drops_" + std::to_string(i); }
  bool parked(const std::string& name) { return node(name)["x"].get<float>() >= 2000; }
  void expectAt(const std::string& name, float x, float y) {
    const json n = node(name);
    EXPECT_NEAR(n["x"].get<float>(), x, 0.01f) << name;
    EXPECT_NEAR(n["y"].get<float>(), y, 0.01f) << name;
  }
  // Loop plays and stops of one sound file, and the stops of any effect.
  int loopPlays(const std::string& file) {
    int n = 0;
    for (const engine::AudioEvent& e : engine().audio().events()) {
      n += e.op == "play_effect" && e.loop && e.file == file;
    }
    return n;
  }
  int stops() {
    int n = 0;
    for (const engine::AudioEvent& e : engine().audio().events()) n += e.op == "stop_effect";
    return n;
  }

 private:
  static int findOpacity(const json& n, const std::string& name) {
    if (n.value("name", "") == name) return n["opacity"].get<int>();
    for (const auto& child : n["children"]) {
      if (int found = findOpacity(child, name); found >= 0) return found;
    }
    return -1;
  }
};

TEST(Level3PlaythroughTest, TheReplayPlaysFromLevelSelectToThePopupAndOn) {
  expectPlaysToThePopupAndOn(
      {.level = 3,
       .script = "level3_playthrough.txt",
       .all_done_dump = "level3_all_done.json",
       .tasks = 6,
       .shots = {"level3_start.png", "level3_shower.png", "level3_complete.png"}});
}

TEST_F(Level3Test, TheSceneDrawsInItsOrderFromItsFirstState) {
  // Draw order is z, then creation: the tips under the background, the drops over the baby.
  const std::vector<std::string> expected = {"brush_tip",
                                             "soap_tip",
                                             "hair_cream_tip",
                                             "lips_target",
                                             "background",
                                             "tub_layer_1",
                                             "tub_layer_2",
                                             "held_brush",
                                             "held_hair_cream",
                                             "baby_body",
                                             "baby_face",
                                             "eyebrows",
                                             "eyes",
                                             "lips",
                                             "dirty_hair",
                                             "hair_foam",
                                             "body_foam",
                                             "tub_layer_3",
                                             "tub_layer_4",
                                             "panel_strip",
                                             "notes_icon",
                                             "toothbrush_icon",
                                             "soap_icon",
                                             "held_soap",
                                             "hair_cream_icon",
                                             "shower_icon",
                                             "held_shower",
                                             "towel_icon",
                                             "held_towel",
                                             "comb_icon",
                                             "held_comb",
                                             "water_drops_1"};
  const json state = dump();
  const json& children = state["nodes"]["children"][0]["children"];
  std::vector<std::string> names;
  for (std::size_t i = 0; i < expected.size(); ++i) names.push_back(children[i]["name"]);
  EXPECT_EQ(names, expected);

  EXPECT_EQ(opacity("hair_foam"), 0);
  EXPECT_EQ(opacity("body_foam"), 0);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 0));
  EXPECT_EQ(node("water_drops_15")["z"], 9);
  EXPECT_EQ(opacity("lips_target"), 255);
  EXPECT_EQ(opacity("dirty_hair"), 255);
  EXPECT_EQ(node("eyes")["actions"], 1);  // blinking
  EXPECT_FALSE(node("shampoo_particles")["visible"].get<bool>());
  for (const char* waiting : {"held_brush", "held_hair_cream", "held_towel"}) {
    expectAt(waiting, 2000, 2000);
  }
  for (const char* parked_node : {"held_soap", "held_shower", "held_comb", "soap_bubbles",
                                  "shower_spray", "brush_fog", "shampoo_particles"}) {
    expectAt(parked_node, 5000, 5000);
  }
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()["shower_enabled"], 0);
  EXPECT_EQ(fields()["towel_enabled"], 0);
}

struct TapCase {
  const char* name;
  int page;
  float icon_x;
  bool gives_hint;
  float hint_x, hint_y;
};

class Level3TapTest : public Level3Test, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Level3TapTest, ATapWithoutMovingShowsTheHintWhileDownAndChangesNothing) {
  const TapCase& c = GetParam();
  if (c.page == 2) soapAndRinseBody();  // the shower and the towel are open now
  const json before = fields();
  const int picks = effectCount("Pimple Burst.mp3");
  play("down " + point(c.icon_x, 85));
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks + 1);
  if (c.gives_hint) {
    expectAt("hint_hand", c.hint_x, c.hint_y);
  } else {
    EXPECT_TRUE(parked("hint_hand"));
  }
  play("up " + point(c.icon_x, 85));
  EXPECT_TRUE(parked("hint_hand"));
  EXPECT_EQ(fields(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryTool, Level3TapTest,
                         ::testing::Values(TapCase{"toothbrush", 1, 150, true, 494.82f, 528.97f},
                                           TapCase{"soap", 1, 384, true, 474.85f, 423.15f},
                                           TapCase{"hair_cream", 1, 605, true, 502.80f, 680.72f},
                                           TapCase{"shower", 2, 150, false, 0, 0},
                                           TapCase{"towel", 2, 384, false, 0, 0},
                                           TapCase{"comb", 2, 605, true, 502.80f, 680.72f}),
                         caseName<TapCase>);

TEST_F(Level3Test, BrushingResumesWhereItStoppedAndEndsAtTwoWithTheToolPutAway) {
  hold(kBrush);
  EXPECT_EQ(node("lips")["image"], "L2_lips_04.png");
  EXPECT_FALSE(node("toothbrush_icon")["visible"].get<bool>());
  expectAt("brush_fog", 386.99f, 524.98f);
  rubOn(kBrush, 99);
  lift(kBrush);
  EXPECT_EQ(opacity("lips_target"), 155);
  EXPECT_EQ(node("lips")["image"], "L2_lips_01.png");
  EXPECT_TRUE(node("toothbrush_icon")["visible"].get<bool>());
  EXPECT_TRUE(parked("held_brush"));
  EXPECT_TRUE(parked("brush_fog"));

  hold(kBrush);
  moveTo(kBrush.x, 900);  // off the mouth: nothing counts and the fog goes
  EXPECT_EQ(opacity("lips_target"), 154);
  EXPECT_TRUE(parked("brush_fog"));
  moveTo(kBrush.x, kBrush.y);
  rubOn(kBrush, 150);
  EXPECT_EQ(opacity("lips_target"), 3);
  EXPECT_EQ(fields()["task_done_1"], 0);

  rubOn(kBrush, 1);  // the end, in the middle of the drag
  EXPECT_EQ(opacity("lips_target"), 2);
  EXPECT_EQ(fields()["task_done_1"], 1);
  EXPECT_EQ(fields()["brush_finished"], 1);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  EXPECT_TRUE(dump()["layer"]["listeners_paused"].get<bool>());
  EXPECT_EQ(node("lips")["image"], "L2_lips_01.png");
  EXPECT_TRUE(node("toothbrush_icon")["visible"].get<bool>());
  EXPECT_TRUE(parked("held_brush"));
  EXPECT_TRUE(parked("brush_tip"));
  EXPECT_TRUE(parked("brush_fog"));
  rubOn(kBrush, 5);  // the rest of the drag reaches nobody
  lift(kBrush);
  EXPECT_EQ(opacity("lips_target"), 2);

  wait(2.3f);  // 2.4 s after the end
  EXPECT_EQ(fields()["card_state"], 1);
  wait(0.2f);
  ASSERT_EQ(fields()["card_state"], 2);
  expectAt("card_ticks", 555, 635);  // the first task's tick sits in the second cell
  EXPECT_TRUE(node("card_ticks")["visible"].get<bool>());
  tap(635, 790);
  wait(0.5f);

  const int picks = effectCount("Pimple Burst.mp3");
  stroke(kBrush, 20);  // the toothbrush can no longer be picked
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), picks);
  EXPECT_EQ(opacity("lips_target"), 2);
  EXPECT_EQ(node("lips")["image"], "L2_lips_01.png");
}

struct DragCase {
  const char* name;
  Stroke stroke;
  int page;
  const char* icon;
  bool icon_stays;
};

class Level3DragTest : public Level3Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Level3DragTest, OnlyTheHairCreamsIconStaysInThePanelWhileDragged) {
  const DragCase& c = GetParam();
  if (c.page == 2) toPageTwo();
  hold(c.stroke);
  rubOn(c.stroke, 10);
  EXPECT_EQ(node(c.icon)["visible"].get<bool>(), c.icon_stays);
  expectAt(c.icon, c.stroke.icon_x, 85);
  lift(c.stroke);
  EXPECT_TRUE(node(c.icon)["visible"].get<bool>());
  EXPECT_EQ(fields()["selected_tool"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    PickedFromThePanel, Level3DragTest,
    ::testing::Values(DragCase{"toothbrush", kBrush, 1, "toothbrush_icon", false},
                      DragCase{"soap", kSoap, 1, "soap_icon", false},
                      DragCase{"hair_cream", kCream, 1, "hair_cream_icon", true},
                      DragCase{"comb", kComb, 2, "comb_icon", false}),
    caseName<DragCase>);

TEST_F(Level3Test, TheShowerOpensWithSoapOrCreamAndTheTowelWithARinse) {
  toPageTwo();
  for (Stroke s : {kShowerOnBody, kTowel}) {
    stroke(s, 10);
    EXPECT_EQ(effectCount("Pimple Burst.mp3"), 0);  // neither can be picked yet
    EXPECT_TRUE(parked(s.icon_x == kTowel.icon_x ? "held_towel" : "held_shower"));
  }
  toPageOne();
  finish(kCream);
  EXPECT_EQ(fields()["shower_enabled"], 1);
  EXPECT_EQ(fields()["towel_enabled"], 0);
  toPageTwo();
  stroke(kTowel, 10);
  EXPECT_TRUE(parked("held_towel"));

  stroke(kShowerOnHair, kMovesToRinse);
  EXPECT_EQ(fields()["hair_rinsed"], 1);
  EXPECT_EQ(fields()["towel_enabled"], 1);
  EXPECT_EQ(fields()["task_done_4"], 0);  // the body is still to be soaped and rinsed
  EXPECT_EQ(fields()["shower_enabled"], 1);
  hold(kTowel);
  EXPECT_EQ(fields()["selected_tool"], 5);
  lift(kTowel);
}

TEST_F(Level3Test, TheShowerOverHairWithoutCreamLeavesHairAndDropsAlone) {
  finish(kSoap);
  toPageTwo();
  stroke(kShowerOnHair, 40);
  EXPECT_EQ(opacity("hair_foam"), 0);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 0));
  EXPECT_EQ(fields()["hair_rinsed"], 0);
  EXPECT_EQ(fields()["towel_enabled"], 0);
  EXPECT_EQ(opacity("body_foam"), 253);
}

TEST_F(Level3Test, RinsingBothFoamsEndsTheShowerWithTheDropsFullButNoFuller) {
  finish(kSoap);
  finish(kCream);
  toPageTwo();
  hold(kShowerOnHair);
  rubOn(kShowerOnHair, kMovesToRinse - 1);
  EXPECT_EQ(opacity("hair_foam"), 2);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, kMovesToRinse));
  moveTo(kShowerOnBody.x, kShowerOnBody.y);
  rubOn(kShowerOnBody, kMovesToRinse + 5);
  lift(kShowerOnBody);
  EXPECT_EQ(opacity("body_foam"), 2);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 255));
  EXPECT_EQ(fields()["task_done_4"], 1);
  EXPECT_EQ(fields()["shower_enabled"], 0);
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_TRUE(parked("held_shower"));
  EXPECT_TRUE(parked("shower_spray"));
  EXPECT_TRUE(node("shower_icon")["visible"].get<bool>());
  closeCardWhenItComes(kCardAfter);
  hold(kShowerOnBody);
  EXPECT_EQ(fields()["selected_tool"], 0);  // closed again
  lift(kShowerOnBody);
}

TEST_F(Level3Test, TheTowelDriesTheDropsUnderItAndTheFirstDryOneEndsTheStep) {
  soapAndRinseBody();
  ASSERT_EQ(drops(), std::vector<int>(kDrops, kMovesToRinse));
  stroke(kTowel, 100);
  const std::vector<int> after = drops();
  // Drops 1 to 6 lie on the face and chin, under the towel; the others stay wet.
  for (int i = 1; i <= kDrops; ++i) {
    EXPECT_EQ(after[i - 1], i <= 6 ? kMovesToRinse - 100 : kMovesToRinse) << drop(i);
  }

  stroke(kTowel, 200);  // what the drag has left after the end reaches nobody
  // Drop 1 reached 2 first and ended the step; the whole baby is dried with it: every drop
  // fades away, those the towel never reached too.
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 0));
  EXPECT_EQ(fields()["task_done_5"], 1);
  EXPECT_EQ(fields()["towel_enabled"], 0);
  EXPECT_TRUE(parked("held_towel"));
  EXPECT_TRUE(node("towel_icon")["visible"].get<bool>());
}

TEST_F(Level3Test, EveryCombStrokeOnTheHairLeavesItsOwnBurstOfClippings) {
  toPageTwo();
  hold(kComb);
  moveTo(700, 200);  // beside the hair: no burst
  EXPECT_EQ(nodeCount("hair_clippings"), 1);
  moveTo(kComb.x, kComb.y);
  rubOn(kComb, kMovesToFinish + 10);
  lift(kComb);
  EXPECT_EQ(nodeCount("hair_clippings"), kMovesToFinish);
  EXPECT_EQ(opacity("dirty_hair"), 2);
  EXPECT_EQ(fields()["task_done_6"], 1);
  EXPECT_EQ(fields()["comb_finished"], 1);
  EXPECT_TRUE(parked("held_comb"));
  EXPECT_TRUE(node("comb_icon")["visible"].get<bool>());
}

// --- the three loops ---

enum class Before { kNothing, kRinsedBody, kRinsedBodyAndCreamedHair };

struct LoopCase {
  const char* name;
  const char* field;  // <field>_on, <field>_id
  const char* file;
  Before before;  // what makes the tool pickable and its step one drag from its end
  Stroke on_target;
  float off_x, off_y;     // a finger point that takes the tool off its target
  bool stops_off_target;  // the shower's spray and the towel sound wherever they are held
};

class Level3LoopTest : public Level3Test, public ::testing::WithParamInterface<LoopCase> {
 protected:
  void prepare() {
    const Before before = GetParam().before;
    if (before == Before::kNothing) return;
    soapAndRinseBody();
    if (before == Before::kRinsedBodyAndCreamedHair) {
      toPageOne();
      finish(kCream);  // the hair's rinse will end the shower step
      toPageTwo();
    }
  }
  bool on() { return fields()[std::string(GetParam().field) + "_on"] == 1; }
};

TEST_P(Level3LoopTest, ItLoopsWhileItsStepRunsAndStopsOnReleaseAndAtTheEnd) {
  const LoopCase& c = GetParam();
  prepare();
  const int plays = loopPlays(c.file);
  const int stopped = stops();
  hold(c.on_target);
  EXPECT_TRUE(on());
  EXPECT_EQ(loopPlays(c.file), plays + 1);
  moveTo(c.off_x, c.off_y);
  EXPECT_EQ(on(), !c.stops_off_target);
  moveTo(c.on_target.x, c.on_target.y);
  EXPECT_TRUE(on());
  EXPECT_EQ(loopPlays(c.file), plays + (c.stops_off_target ? 2 : 1));
  lift(c.on_target);
  EXPECT_FALSE(on());
  EXPECT_EQ(stops(), stopped + (c.stops_off_target ? 2 : 1));

  // Held on until the step ends in the middle of the drag: the loop ends with it.
  hold(c.on_target);
  rubOn(c.on_target, kMovesToFinish + 10);
  EXPECT_FALSE(on());
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(engine().audio().events().back().op, "stop_effect");
  EXPECT_EQ(engine().audio().events().back().id,
            fields()[std::string(c.field) + "_id"].get<unsigned>());
}

INSTANTIATE_TEST_SUITE_P(Loops, Level3LoopTest,
                         ::testing::Values(LoopCase{"hair_cream", "cream_sound", "Pimple Burst.mp3",
                                                    Before::kNothing, kCream, 505, 300, true},
                                           LoopCase{"towel", "towel_sound", "towel touch.mp3",
                                                    Before::kRinsedBody, kTowel, 700, 900, false},
                                           LoopCase{"shower", "shower_sound", "Shower.mp3",
                                                    Before::kRinsedBodyAndCreamedHair,
                                                    kShowerOnHair, 150, 300, false}),
                         caseName<LoopCase>);

// --- one spray over both foams ---

// The game's own foam pictures leave the chin between them. With a body foam tall enough to
// reach the hair, one point of the spray lies on both.
class Level3TallFoamTest : public Level3Test {
 protected:
  static void SetUpTestSuite() {
    // One pack per process: the test runner may run these tests side by side.
    pack_ = testing_support::makeScratchDir("cradle_level3_tall_foam");
    // Copies, not links: the game follows no link out of its pack.
    fs::copy(assetRoot(), pack_, fs::copy_options::recursive);
    // 390 x 410 at the body foam's place: it reaches up to y 650, into the hair foam.
    fs::copy_file(pack_ / "durty_hair.png", pack_ / "L3_body_mask.png",
                  fs::copy_options::overwrite_existing);
  }
  static void TearDownTestSuite() { fs::remove_all(pack_); }
  std::string assetFolder() const override { return pack_.string(); }

  // Both foams full: the body soaped, the hair creamed, and the shower in the hand.
  void foamBoth() {
    finish(kSoap);
    finish(kCream);
    toPageTwo();
  }

  static inline fs::path pack_;
};

constexpr Stroke kShowerOnBoth{150, 410, 500};      // the spray at (390, 620)
constexpr Stroke kShowerOnHairOnly{150, 405, 680};  // spray at (385, 800)
constexpr Stroke kShowerOnBodyOnly{150, 414, 180};  // spray at (394, 300)

TEST_F(Level3TallFoamTest, OneMoveOverBothFoamsLowersBothAndRaisesTheDropsTwice) {
  foamBoth();
  ASSERT_NEAR(node("body_foam")["box"][3].get<float>(), 650.11f, 0.01f);
  hold(kShowerOnBoth);
  EXPECT_EQ(opacity("hair_foam"), 252);
  EXPECT_EQ(opacity("body_foam"), 252);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 2));
  rubOn(kShowerOnBoth, 249);
  EXPECT_EQ(opacity("hair_foam"), 3);
  EXPECT_EQ(fields()["task_done_4"], 0);

  rubOn(kShowerOnBoth, 1);  // both reach 2 together: the body's rinse ends the step
  EXPECT_EQ(opacity("hair_foam"), 2);
  EXPECT_EQ(opacity("body_foam"), 2);
  EXPECT_EQ(fields()["task_done_4"], 1);
  EXPECT_EQ(drops(), std::vector<int>(kDrops, 255));
}

TEST_F(Level3TallFoamTest, ARinseThatEndsTheStepOnTheHairLeavesTheBodyUntouched) {
  foamBoth();
  hold(kShowerOnHairOnly);
  rubOn(kShowerOnHairOnly, kMovesToRinse - 2);  // the hair one short, at 3
  moveTo(kShowerOnBodyOnly.x, kShowerOnBodyOnly.y);
  rubOn(kShowerOnBodyOnly, kMovesToRinse - 1);
  ASSERT_EQ(opacity("hair_foam"), 3);
  ASSERT_EQ(opacity("body_foam"), 2);
  ASSERT_EQ(fields()["body_rinsed"], 1);

  moveTo(kShowerOnBoth.x, kShowerOnBoth.y);
  EXPECT_EQ(opacity("hair_foam"), 2);
  EXPECT_EQ(fields()["task_done_4"], 1);
  EXPECT_EQ(opacity("body_foam"), 2);  // the spray was put away before the body's turn
  EXPECT_TRUE(parked("shower_spray"));
}

}  // namespace
}  // namespace cradle::testing
