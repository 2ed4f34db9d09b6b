// Level 4 through real touches: the table set from its replay script, and the corners of the
// eight drops: letting go short, dragging on after a hit, placed items, pages and the popup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "tests/support/game_fixture.h"
#include "tests/support/playthrough.h"

namespace cradle::testing {
namespace {

using cradle::testing::PrintTo;  // table cases print by name

namespace fs = std::filesystem;

struct Point {
  float x, y;
};

constexpr Point kAway{384, 950};  // above the baby's head, far from every spot
constexpr Point kParked{5000, 5000};

// How a finished item shows: the table cloth laid, the cloth worn, the rest set in place.
enum class Kind { kLaid, kWorn, kPlaced };

struct Item {
  const char* name;
  const char* stem;  // its nodes are named from it: flower_pot_icon, flower_pot_tip, ...
  int number;        // `selected_tool` while held, and its task
  int page;
  Point icon;  // the icon's slot on its own page, where the finger picks it
  Point spot;  // where the finger lets the tip meet its spot
  Kind kind;

  std::string icon_node() const { return std::string(stem) + "_icon"; }
  std::string tip() const { return std::string(stem) + "_tip"; }
  std::string done() const { return std::string(stem) + "_done"; }
  std::string task() const { return "task_done_" + std::to_string(number); }
  // What follows the finger.
  std::string held() const {
    if (kind == Kind::kLaid) return icon_node();
    return kind == Kind::kWorn ? "held_cloth" : "clean_" + std::string(stem);
  }
  // What shows once the item is done, and where.
  std::string result() const {
    if (kind == Kind::kPlaced) return held();
    return kind == Kind::kLaid ? "laid_table_cloth" : "worn_cloth";
  }
  Point resultAt() const {
    if (kind == Kind::kPlaced) return spot;
    return kind == Kind::kLaid ? Point{384, 298.35f} : Point{397.98f, 536.96f};
  }
  // Only the two cloths bring the hint hand while dragged.
  Point hint() const {
    if (kind == Kind::kPlaced) return kParked;
    return kind == Kind::kLaid ? Point{478.84f, 401.18f} : Point{495.82f, 535.96f};
  }
  std::string dirty() const { return "dirty_" + std::string(stem); }

  friend void PrintTo(const Item& item, std::ostream* os) { *os << item.name; }
};

const Item kItems[] = {
    {"TableCloth", "table_cloth", 1, 1, {150, 85}, {391, 404}, Kind::kLaid},
    {"Cloth", "cloth", 2, 1, {320, 85}, {397.98f, 536.96f}, Kind::kWorn},
    {"FlowerPot", "flower_pot", 3, 1, {480, 85}, {613.62f, 514.00f}, Kind::kPlaced},
    {"Bottle", "bottle", 4, 1, {610, 85}, {192.31f, 492.03f}, Kind::kPlaced},
    {"Bowl", "bowl", 5, 2, {150, 85}, {301.14f, 383.21f}, Kind::kPlaced},
    {"Plate", "plate", 6, 2, {340, 85}, {392.98f, 457.09f}, Kind::kPlaced},
    {"Spoon1", "spoon_1", 7, 2, {500, 85}, {474.85f, 410.17f}, Kind::kPlaced},
    {"Spoon2", "spoon_2", 8, 2, {630, 85}, {518.78f, 379.22f}, Kind::kPlaced},
};
const Item& kTableCloth = kItems[0];
// The clean items that replace dirty ones.
const std::span<const Item> kPlacedItems(kItems + 2, 6);

std::string at(const char* op, Point p) {
  return std::string(op) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string dragLine(Point from, Point to) {
  return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
         std::to_string(to.x) + " " + std::to_string(to.y) + " 20";
}

class Level4Test : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openLevel(4);
  }
  void toPage(int page) {
    if (fields()["panel_page"] == page) return;
    tap(page == 2 ? 729 : 40, 84);
    wait(1.1f);
  }
  void set(const Item& item) {
    toPage(item.page);
    play(dragLine(item.icon, item.spot));
  }
  void expectAt(const std::string& name, Point p) {
    const json n = node(name);
    EXPECT_NEAR(n["x"].get<float>(), p.x, 0.01f) << name;
    EXPECT_NEAR(n["y"].get<float>(), p.y, 0.01f) << name;
  }
  bool popupShown() { return !node("lc_menu").is_null(); }
};

TEST(Level4PlaythroughTest, TheReplaySetsTheTableFromLevelSelectToThePopupAndOn) {
  // The moment the last item is set: every task done, no card, no popup yet.
  const ReplayRun run = expectPlaysToThePopupAndOn(
      {.level = 4,
       .script = "level4_playthrough.txt",
       .all_done_dump = "level4_all_done.json",
       .tasks = 8,
       .card_state = 1,
       .shots = {"level4_start.png", "level4_half_set.png", "level4_complete.png"}});
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_FALSE(run.dumpFile("level4_all_done.json")["layer"]["listeners_paused"].get<bool>());
  EXPECT_EQ(run.driver->engine().audio().effectCount("Complete.mp3"), 8);
}

TEST_F(Level4Test, TheTableOpensWithNoNotesIconAndNothingToSetYet) {
  EXPECT_TRUE(node("notes_icon").is_null());
  EXPECT_FALSE(node("worn_cloth")["visible"].get<bool>());
  EXPECT_FALSE(node("laid_table_cloth")["visible"].get<bool>());
  EXPECT_EQ(node("eyes")["actions"], 1);  // blinking
  for (const Item& item : kItems) {
    EXPECT_EQ(node(item.tip())["z"], -1) << item.name;  // beneath the background
    EXPECT_EQ(fields()[item.done()], 0) << item.name;
  }
  EXPECT_EQ(fields()["task_done_8"], 0);
  EXPECT_EQ(fields()["selected_tool"], 0);
  expectAt("hint_hand", kParked);
}

class Level4ItemTest : public Level4Test, public ::testing::WithParamInterface<Item> {
 protected:
  // While the item is held: where it is, the hint hand, its icon.
  void expectHeldAt(const Item& item, Point finger) {
    EXPECT_EQ(fields()["selected_tool"], item.number);
    EXPECT_EQ(node(item.held())["z"], 50);
    expectAt(item.held(), finger);
    expectAt(item.tip(), finger);
    expectAt("hint_hand", item.hint());
    if (item.kind != Kind::kLaid) {
      EXPECT_FALSE(node(item.icon_node())["visible"].get<bool>());
    }
  }
};

TEST_P(Level4ItemTest, LetGoShortGoesBackAndTheNextTryIsSetWhereItStays) {
  const Item& item = GetParam();
  toPage(item.page);
  play(at("down", item.icon) + "\n" + at("move", kAway));
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), 1);
  expectHeldAt(item, kAway);

  play(at("up", kAway));
  EXPECT_EQ(fields()["selected_tool"], 0);
  EXPECT_EQ(fields()[item.task()], 0);
  EXPECT_EQ(effectCount("Complete.mp3"), 0);
  expectAt(item.icon_node(), item.icon);
  EXPECT_TRUE(node(item.icon_node())["visible"].get<bool>());
  expectAt(item.tip(), kParked);
  expectAt("hint_hand", kParked);
  if (item.kind != Kind::kLaid) expectAt(item.held(), kParked);

  // At once again, onto its spot: done the moment the tip meets it, touches never held.
  play(at("down", item.icon) + "\n" + at("move", item.spot));
  EXPECT_EQ(fields()[item.task()], 1);
  EXPECT_EQ(fields()[item.done()], 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(node(item.result())["visible"].get<bool>());
  expectAt(item.result(), item.resultAt());
  expectAt(item.tip(), kParked);
  expectAt("hint_hand", kParked);
  expectAt(item.icon_node(), item.icon);
  EXPECT_TRUE(node(item.icon_node())["visible"].get<bool>());
  if (item.kind == Kind::kWorn) {
    EXPECT_FALSE(node("held_cloth")["visible"].get<bool>());
  }

  // The finger goes on: nothing follows it, and lifting it only empties the hand.
  play(at("move", kAway) + "\n" + at("move", item.icon) + "\n" + at("up", item.icon));
  EXPECT_EQ(fields()["selected_tool"], 0);
  expectAt(item.result(), item.resultAt());
  expectAt(item.icon_node(), item.icon);
  EXPECT_EQ(effectCount("Complete.mp3"), 1);

  // Never picked again; no card, no popup.
  play(at("down", item.icon));
  EXPECT_EQ(fields()["selected_tool"], 0);
  play(at("move", kAway) + "\n" + at("up", kAway));
  EXPECT_EQ(effectCount("Pimple Burst.mp3"), 2);
  expectAt(item.result(), item.resultAt());
  wait(2.5f);
  EXPECT_EQ(fields()["card_state"], 1);
  expectAt("card_bg", kParked);
  EXPECT_FALSE(popupShown());
}

INSTANTIATE_TEST_SUITE_P(EachItem, Level4ItemTest, ::testing::ValuesIn(kItems), caseName<Item>);

class Level4PlacedItemTest : public Level4Test, public ::testing::WithParamInterface<Item> {};

TEST_P(Level4PlacedItemTest, StaysRaisedOverItsDirtyTwinForTheRestOfTheLevel) {
  const Item& item = GetParam();
  set(item);
  toPage(item.page == 1 ? 2 : 1);  // the panel slides; the placed item does not
  const json clean = node(item.held());
  const json twin = node(item.dirty());
  EXPECT_EQ(clean["z"], 50);
  EXPECT_EQ(twin["z"], 2);
  EXPECT_TRUE(twin["visible"].get<bool>());
  EXPECT_EQ(clean["box"], twin["box"]);  // covers it exactly
}

INSTANTIATE_TEST_SUITE_P(EachItem, Level4PlacedItemTest, ::testing::ValuesIn(kPlacedItems),
                         caseName<Item>);

TEST_F(Level4Test, EachPageSlotPicksOnlyTheItemOfThePageOnShow) {
  // The table cloth first: laid, it still slides with its page.
  set(kTableCloth);
  for (int page : {2, 1, 2}) {
    SCOPED_TRACE(page);
    toPage(page);
    for (const Item& item : kItems) {
      const float off = item.page == page ? 0 : (item.page == 1 ? -768 : 768);
      expectAt(item.icon_node(), {item.icon.x + off, item.icon.y});
      if (item.page != page || item.number == kTableCloth.number) continue;
      play(at("down", item.icon));
      EXPECT_EQ(fields()["selected_tool"], item.number) << item.name;
      play(at("up", item.icon));
    }
  }
  // The laid table cloth's slot picks nothing on its page.
  toPage(1);
  play(at("down", kTableCloth.icon));
  EXPECT_EQ(fields()["selected_tool"], 0);
  play(at("up", kTableCloth.icon));
}

TEST_F(Level4Test, ThePopupComesOneSecondAfterTheLastItemWhateverTheOrder) {
  // Back to front: page 2 first, the table cloth last.
  for (int i = 7; i >= 1; --i) {
    set(kItems[i]);
    wait(1.5f);
    ASSERT_FALSE(popupShown()) << kItems[i].name;
  }
  ASSERT_EQ(fields()["task_done_2"], 1);
  toPage(1);
  play(at("down", kTableCloth.icon) + "\n" + at("move", kTableCloth.spot));
  ASSERT_EQ(fields()["task_done_1"], 1);
  const double last_item = engine().time();
  play(at("up", kTableCloth.spot));
  runUntil(last_item + 0.97);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(paused());
  runUntil(last_item + 1.03);
  EXPECT_TRUE(popupShown());
  EXPECT_TRUE(paused());
  wait(3);
  EXPECT_EQ(effectCount("level_complete.mp3"), 1);
  EXPECT_EQ(effectCount("Complete.mp3"), 8);
  EXPECT_EQ(fields()["card_state"], 1);
  expectAt("card_bg", kParked);
}

}  // namespace
}  // namespace cradle::testing
