// Touch and key dispatch: priority by drawing order, claims, swallowing, pausing, menus,
// transitions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/event/listener.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

// Posts touches and keys through the engine and counts which listeners hear them. A touch is
// offered from the topmost node down until a listener claims and swallows it; those that claim it
// by returning true from on_began get its moves and then one end, either ended or cancelled. Only
// one finger is followed at a time. Counts is the tally that listen() fills through its lambdas,
// so a test can compare who heard what. The fixture supplies a running layer, and addMenu puts a
// swallowing menu above it.
struct Counts {
  int began = 0, moved = 0, ended = 0, cancelled = 0, keys = 0;
};

// The lambdas hold c by reference, so it must live as long as events are sent to the node. claim
// is what on_began answers; the tally is raised first, so a touch that is declined still counts as
// began.
void listen(Node* node, Counts& c, bool claim = true, bool swallow = false) {
  auto touch = std::make_unique<TouchListener>();
  touch->swallow = swallow;
  touch->on_began = [&c, claim](const Touch&) { return ++c.began, claim; };
  touch->on_moved = [&c](const Touch&) { ++c.moved; };
  touch->on_ended = [&c](const Touch&) { ++c.ended; };
  touch->on_cancelled = [&c](const Touch&) { ++c.cancelled; };
  node->addListener(std::move(touch));
  auto keys = std::make_unique<KeyboardListener>();
  keys->on_released = [&c](int) { ++c.keys; };
  node->addListener(std::move(keys));
}

class EventsTest : public EngineTest {
 protected:
  void SetUp() override { layer = runLayer(engine()); }

  // Spots are measured from the menu's own position, the centre of the view at (384, 512). Each
  // item writes its name into fired when chosen; fired is kept as a pointer and must live as long
  // as the items can fire.
  Menu* addMenu(std::vector<std::string>* fired, std::vector<Vec2> spots) {
    std::vector<std::unique_ptr<MenuItemImage>> items;
    for (size_t i = 0; i < spots.size(); ++i) {
      std::string name = "item" + std::to_string(i);
      items.push_back(
          make<MenuItemImage>(engine(), name, "item_100x100.png", "item_100x100.png",
                              [fired, name](MenuItemImage*) { fired->push_back(name); }));
      items.back()->setPosition(spots[i]);
    }
    return layer->addChild(make<Menu>(engine(), "menu", std::move(items)), 9);
  }
  Layer* layer = nullptr;
};

TEST_F(EventsTest, TheNodeDrawnOnTopIsAskedFirst) {
  Counts below, above;
  auto* low = layer->addChild(std::make_unique<Node>(engine()), 1);
  auto* high = layer->addChild(std::make_unique<Node>(engine()), 1);  // same z, later arrival
  listen(low, below, true, true);
  listen(high, above, true, true);
  tap({10, 10});
  EXPECT_EQ(above.began, 1);
  EXPECT_EQ(below.began, 0);
  layer->reorderChild(low, 1);  // now the newest arrival at z 1
  tap({10, 10});
  EXPECT_EQ(below.began, 1);
  EXPECT_EQ(above.began, 1);
}

TEST_F(EventsTest, MovedAndEndedGoToTheListenersThatClaimed) {
  Counts claimer, decliner;
  auto* a = layer->addChild(std::make_unique<Node>(engine()), 1);
  // The decliner sits above the layer, so it is asked first; its refusal must not keep the touch
  // from the layer below.
  listen(a, decliner, false);
  listen(layer, claimer, true);
  down({1, 1});
  move({2, 2});
  up({2, 2});
  EXPECT_EQ(decliner.began, 1);
  EXPECT_EQ(decliner.moved + decliner.ended, 0);
  EXPECT_EQ(claimer.moved, 1);
  EXPECT_EQ(claimer.ended, 1);
}

TEST_F(EventsTest, ASecondFingerIsIgnoredAndCannotEndTheFirst) {
  Vec2 ended_at{-1, -1};
  int began = 0, moved = 0;
  auto touch = std::make_unique<TouchListener>();
  touch->on_began = [&](const Touch&) { return ++began, true; };
  touch->on_moved = [&](const Touch&) { ++moved; };
  touch->on_ended = [&](const Touch& t) { ended_at = t.location; };
  layer->addListener(std::move(touch));
  auto finger = [&](InputKind kind, Vec2 p, int pointer) {
    engine().postInput({kind, px(p), 0, pointer});
    frames(1);
  };
  finger(InputKind::kTouchDown, {1, 1}, 0);
  finger(InputKind::kTouchDown, {5, 5}, 1);
  finger(InputKind::kTouchMove, {6, 6}, 1);
  finger(InputKind::kTouchUp, {6, 6}, 1);
  EXPECT_EQ(ended_at, (Vec2{-1, -1}));
  finger(InputKind::kTouchMove, {2, 2}, 0);
  finger(InputKind::kTouchUp, {3, 3}, 0);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(ended_at, (Vec2{3, 3}));
}

TEST_F(EventsTest, ATouchAtNoRealPlaceMeetsNothingAndEndsAsCancelled) {
  std::vector<std::string> seen;
  auto touch = std::make_unique<TouchListener>();
  touch->on_began = [&](const Touch&) { return seen.push_back("began"), true; };
  touch->on_moved = [&](const Touch& t) {
    seen.push_back("moved " + std::to_string(t.location.x));
  };
  touch->on_ended = [&](const Touch&) { seen.push_back("ended"); };
  touch->on_cancelled = [&](const Touch& t) {
    seen.push_back("cancelled " + std::to_string(int(t.location.x)));
  };
  layer->addListener(std::move(touch));
  auto finger = [&](InputKind kind, Vec2 pixels) {
    engine().postInput({kind, pixels});
    frames(1);
  };
  const float nan = std::nanf(""), inf = INFINITY;
  // Either coordinate being NaN or infinite is enough for the press to be dropped.
  finger(InputKind::kTouchDown, {nan, 10});
  finger(InputKind::kTouchDown, {10, inf});
  EXPECT_TRUE(seen.empty());
  finger(InputKind::kTouchDown, px({40, 10}));
  // A place that is not finite cannot continue the touch, so it ends here as cancelled, told with
  // the last real x, 40. The release that follows has no claimer left.
  finger(InputKind::kTouchMove, {nan, nan});
  finger(InputKind::kTouchUp, {-inf, 5});
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "cancelled 40"}));
  finger(InputKind::kTouchDown, px({50, 10}));  // the cancelled finger is gone
  EXPECT_EQ(seen.back(), "began");
}

TEST_F(EventsTest, AFingerDownWhenTheGameFreezesIsForgottenWhenItThaws) {
  Counts c;
  listen(layer, c);
  down({1, 1});
  engine().director().stopAnimation();
  up({1, 1});  // lost while frozen, as on a phone sent to the background
  engine().director().startAnimation();
  tap({2, 2});
  // A finger still held from before the freeze would make the tap a second finger, which is
  // ignored, and began would stay at 1.
  EXPECT_EQ(c.began, 2);
  EXPECT_EQ(c.ended, 1);      // the new touch's, not a stale one for the first
  EXPECT_EQ(c.cancelled, 1);  // the first finger's claimer heard it was gone, once
}

// A handler that starts the game afresh (runWithScene) destroys its own scene while the touch
// or key is still being handed round: nothing freed is touched (run under ASan), no listener
// of the scene gone hears more of it, and the new scene has the next touch and key.
TEST_F(EventsTest, HandlersMayDestroyTheirSceneWhileEventsAreDispatched) {
  Counts below;  // the listeners beneath the one that starts afresh, in every scene
  int scenes = 0;
  std::function<void()> restart = [&] {
    ++scenes;
    Layer* fresh = runLayer(engine());
    listen(fresh->addChild(std::make_unique<Node>(engine()), 1), below, false);
    Node* top = fresh->addChild(std::make_unique<Node>(engine()), 3);
    auto touch = std::make_unique<TouchListener>();
    touch->on_began = [&restart](const Touch&) { return restart(), true; };  // claims, and goes
    top->addListener(std::move(touch));
    auto keys = std::make_unique<KeyboardListener>();
    keys->on_released = [&restart](int) { restart(); };
    top->addListener(std::move(keys));
  };
  restart();
  tap({10, 10});
  EXPECT_EQ(scenes, 2);
  keyUp(kKeyBack);
  EXPECT_EQ(scenes, 3) << "the new scene hears the next key";
  tap({10, 10});
  EXPECT_EQ(scenes, 4);
  EXPECT_EQ(below.began + below.ended + below.cancelled + below.keys, 0);
}

// A scene cut away (a replacement without a fade) while a finger is down on its menu's item:
// the rest of the touch reaches nothing, and the item's callback does not run.
TEST_F(EventsTest, AnItemPressedWhenItsSceneGoesIsForgotten) {
  std::vector<std::string> fired;
  addMenu(&fired, {{0, 0}});
  Counts next_layer;
  auto next = std::make_unique<Scene>(engine());
  listen(next->addChild(std::make_unique<Layer>(engine(), "Next")), next_layer);
  down({384, 512});
  engine().director().replaceScene(std::move(next), 0);
  frames(1);
  move({385, 512});
  up({385, 512});
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(next_layer.began + next_layer.moved + next_layer.ended, 0);
  tap({384, 512});
  EXPECT_EQ(next_layer.began, 1);
}

TEST_F(EventsTest, PausedLayerGetsNothingWhileItsMenuStillWorks) {
  Counts c;
  listen(layer, c);
  std::vector<std::string> fired;
  addMenu(&fired, {{0, 0}});  // the menu sits at the centre (384, 512)
  down({100, 100});           // claimed by the layer
  // The pause covers the layer's own listeners and not those of its children, which is why the
  // menu goes on working.
  layer->pauseListeners();
  move({101, 101});
  up({101, 101});
  keyUp(kKeyBack);
  EXPECT_EQ(c.moved + c.ended + c.keys, 0);
  tap({384, 512});
  EXPECT_EQ(fired, std::vector<std::string>{"item0"});
  EXPECT_EQ(c.began, 1);
}

// Pausing a node's listeners takes a touch they claimed away from them: they hear of it as
// cancelled once, wherever the pause comes from, and nothing more of it after a resume. A
// node that did not pause keeps its claim; a touch that ends first is not cancelled.
struct PauseMoment {
  const char* name;
  int pause_in;  // 0: between events, 1: in began, 2: in moved, 3: in ended
  // What the first touch must leave in the counts; it ends in just one of the two ways.
  int cancelled, ended;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const PauseMoment& m, std::ostream* os) {
  *os << m.name;
}

class PauseCancelsTest : public EventsTest, public ::testing::WithParamInterface<PauseMoment> {};

TEST_P(PauseCancelsTest, AClaimedTouchIsCancelledOnceAndThenReachesNothing) {
  const PauseMoment& m = GetParam();
  Counts c, other;
  auto* below = layer->addChild(std::make_unique<Node>(engine()), 1);
  auto* paused = layer->addChild(std::make_unique<Node>(engine()), 2);
  listen(below, other);
  auto touch = std::make_unique<TouchListener>();
  // Only the first touch may pause the node; the tap at the end runs the same handlers and must
  // pass undisturbed.
  bool armed = true;
  auto pauseHere = [&](int where) {
    if (armed && m.pause_in == where) {
      paused->pauseListeners();
      paused->pauseListeners();  // a second reason to hold: still one cancel
    }
  };
  // Returning true after the pause means the claim comes from a node already paused; it is still
  // answered with one cancelled and no ended.
  touch->on_began = [&](const Touch&) { return ++c.began, pauseHere(1), true; };
  touch->on_moved = [&](const Touch&) { ++c.moved, pauseHere(2); };
  touch->on_ended = [&](const Touch&) { ++c.ended, pauseHere(3); };
  touch->on_cancelled = [&](const Touch&) { ++c.cancelled; };
  paused->addListener(std::move(touch));
  down({100, 100});
  pauseHere(0);
  move({101, 101});
  // For in_ended the pause only comes with the release below, so there is nothing to resume yet.
  // For the others the node listens again while the finger is still down, and the touch must not
  // come back to it.
  if (m.pause_in != 3) paused->resumeListeners();
  move({102, 102});
  up({102, 102});
  EXPECT_EQ(c.cancelled, m.cancelled);
  EXPECT_EQ(c.ended, m.ended);
  EXPECT_LE(c.moved, 2);
  // The other claimer heard the whole touch.
  EXPECT_EQ(other.moved, 2);
  EXPECT_EQ(other.ended, 1);
  EXPECT_EQ(other.cancelled, 0);
  // The next touch is claimed afresh.
  armed = false;
  // One resume is enough even after the two pauses: with in_ended this is the only one, and the
  // tap is claimed again.
  paused->resumeListeners();
  tap({100, 100});
  EXPECT_EQ(c.ended, m.ended + 1);
  EXPECT_EQ(c.cancelled, m.cancelled);
}

// Each row gives name, pause_in, cancelled and ended. The lambda turns the name into the test's
// suffix, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moments, PauseCancelsTest,
                         ::testing::Values(PauseMoment{"between_events", 0, 1, 0},
                                           PauseMoment{"in_began", 1, 1, 0},
                                           PauseMoment{"in_moved", 2, 1, 0},
                                           PauseMoment{"in_ended", 3, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, APauseWithNoFingerDownCancelsNothing) {
  Counts c;
  listen(layer, c);
  tap({100, 100});
  layer->pauseListeners();
  layer->resumeListeners();
  EXPECT_EQ(c.cancelled, 0);
  EXPECT_EQ(c.ended, 1);
}

TEST_F(EventsTest, MenuSwallowsItsTouchAndFiresOnRelease) {
  Counts c;
  listen(layer, c);
  std::vector<std::string> fired;
  Menu* menu = addMenu(&fired, {{0, 0}});
  auto* item = static_cast<MenuItemImage*>(menu->children()[0].get());
  down({384, 512});
  EXPECT_TRUE(item->selected());
  EXPECT_TRUE(fired.empty());
  up({384, 512});
  EXPECT_FALSE(item->selected());
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(c.began, 0);  // the layer never saw it
  tap({10, 10});          // off the item: the layer gets it
  EXPECT_EQ(c.began, 1);
}

TEST_F(EventsTest, OverlappingEnabledItemsTheLastAddedWins) {
  std::vector<std::string> fired;
  // The items are 100 wide and placed 20 apart, so a tap at x 400 lies in both.
  Menu* menu = addMenu(&fired, {{0, 0}, {20, 0}});
  tap({400, 512});
  EXPECT_EQ(fired, std::vector<std::string>{"item1"});
  // A disabled item is passed over and the tap goes to the one beneath; fired keeps the earlier
  // name.
  static_cast<MenuItemImage*>(menu->find("item1"))->setEnabled(false);
  tap({400, 512});
  EXPECT_EQ(fired, (std::vector<std::string>{"item1", "item0"}));
}

TEST_F(EventsTest, AReleaseOffTheItemDoesNotFire) {
  std::vector<std::string> fired;
  addMenu(&fired, {{0, 0}});
  down({384, 512});
  // This is 188 above the centre of an item only 100 high, so the release is well outside.
  move({384, 700});
  up({384, 700});
  EXPECT_TRUE(fired.empty());
}

TEST_F(EventsTest, HiddenAndTransparentNodesKeepTheirBoxes) {
  auto* s = layer->addChild(make<Sprite>(engine(), "s", "box_10x10.png"));
  s->setPosition(50, 50);
  Rect before = s->boundingBox();
  s->setVisible(false);
  s->setOpacity(0);
  EXPECT_EQ(s->boundingBox(), before);
}

TEST_F(EventsTest, NothingIsDispatchedDuringAFade) {
  Counts old_layer, new_layer;
  listen(layer, old_layer);
  auto next = std::make_unique<Scene>(engine());
  auto* next_layer = next->addChild(std::make_unique<Layer>(engine(), "Next"));
  listen(next_layer, new_layer);
  engine().director().replaceScene(std::move(next), 0.5f);
  frames(1);
  // Without a fade under way the zero counts below would say nothing about fades.
  ASSERT_TRUE(engine().director().inTransition());
  tap({10, 10});
  keyUp(kKeyBack);
  frames(10);
  tap({10, 10});
  EXPECT_EQ(old_layer.began + old_layer.keys + new_layer.began + new_layer.keys, 0);
  // The half-second fade is 30 frames, so by now it is over and the new layer hears touches.
  frames(30);
  tap({10, 10});
  EXPECT_EQ(new_layer.began, 1);
}

TEST_F(EventsTest, OfTwoReplacementsInOneFrameTheLastWins) {
  engine().director().replaceScene(std::make_unique<Scene>(engine()), 0.5f);
  auto second = std::make_unique<Scene>(engine());
  second->addChild(std::make_unique<Layer>(engine(), "Second"));
  engine().director().replaceScene(std::move(second), 0.5f);
  frames(40);
  // Only the second scene was given a layer, so finding one already tells the two apart.
  ASSERT_NE(engine().director().runningScene()->layer(), nullptr);
  EXPECT_EQ(engine().director().runningScene()->layer()->className(), "Second");
}

}  // namespace
}  // namespace cradle::testing
