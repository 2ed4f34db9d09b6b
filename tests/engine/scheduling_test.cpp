// One-shot callbacks, and what a scene replacement cancels.
#include <gtest/gtest.h>

#include "engine/action/action.h"
#include "engine/event/listener.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

class SchedulingTest : public EngineTest {
 protected:
  void SetUp() override { layer = runLayer(engine()); }
  Layer* layer = nullptr;
};

// Scheduled between frames, a callback of 1 s falls due as the 60th frame ends and runs at the
// start of the next, as every callback due at a frame's end does.
TEST_F(SchedulingTest, RunsOnceAfterItsDelay) {
  int runs = 0;
  layer->scheduleOnce("cb", 1.0f, [&](float) { ++runs; });
  frames(60);
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
  frames(120);
  EXPECT_EQ(runs, 1);
}

// Long waits end on their own frame, not one late from rounding in the summed steps: the move
// ends with the frame at which its time is up and the callback due then runs next.
TEST_F(SchedulingTest, LongWaitsEndOnTheirFrame) {
  for (int seconds : {4, 20, 30, 60}) {
    const int last = seconds * 60;
    int runs = 0;
    auto* mover = layer->addChild(std::make_unique<Node>(engine()));
    mover->setPosition(0, 0);
    layer->scheduleOnce("wait", float(seconds), [&](float) { ++runs; });
    mover->runAction(moveTo(float(seconds), {100, 0}));
    frames(last - 1);
    EXPECT_EQ(runs, 0) << seconds;
    EXPECT_EQ(mover->runningActions(), 1) << seconds;
    frames(1);
    EXPECT_EQ(runs, 0) << seconds;
    EXPECT_EQ(mover->runningActions(), 0) << seconds;
    EXPECT_FLOAT_EQ(mover->position().x, 100) << seconds;
    frames(1);
    EXPECT_EQ(runs, 1) << seconds;
  }
}

TEST_F(SchedulingTest, LongFadesEndOnTheirFrame) {
  for (int seconds : {4, 20, 30}) {
    auto next = std::make_unique<Scene>(engine());
    next->addChild(std::make_unique<Layer>(engine(), "Next"));
    engine().director().replaceScene(std::move(next), float(seconds));
    frames(1);  // the fade starts with the frame after the request
    frames(seconds * 60 - 1);
    EXPECT_TRUE(engine().director().inTransition()) << seconds;
    frames(1);
    EXPECT_FALSE(engine().director().inTransition()) << seconds;
  }
}

TEST_F(SchedulingTest, ZeroDelayRunsOnTheNextFrame) {
  int runs = 0;
  layer->scheduleOnce("cb", 0, [&](float) { ++runs; });
  EXPECT_EQ(runs, 0);
  frames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(SchedulingTest, SchedulingAPendingCallbackAgainKeepsTheFirst) {
  int runs = 0;
  layer->scheduleOnce("lc", 1.0f, [&](float) { ++runs; });
  frames(30);
  layer->scheduleOnce("lc", 1.0f, [&](float) { runs += 100; });
  frames(31);
  EXPECT_EQ(runs, 1);  // at the first request's time, and only once
  frames(60);
  EXPECT_EQ(runs, 1);
  layer->scheduleOnce("lc", 0, [&](float) { ++runs; });  // no longer pending: runs again
  frames(1);
  EXPECT_EQ(runs, 2);
}

TEST_F(SchedulingTest, CallbacksDueTogetherRunInTheOrderScheduled) {
  std::string order;
  auto* other = layer->addChild(std::make_unique<Node>(engine()));
  other->scheduleOnce("b", 0.5f, [&](float) { order += "b"; });
  layer->scheduleOnce("a", 0.5f, [&](float) { order += "a"; });
  other->scheduleOnce("c", 0.5f, [&](float) { order += "c"; });
  frames(31);
  EXPECT_EQ(order, "bac");
}

TEST_F(SchedulingTest, PausedListenersDoNotStopCallbacksOrActions) {
  int runs = 0;
  layer->pauseListeners();
  layer->scheduleOnce("cb", 0.1f, [&](float) { ++runs; });
  layer->runAction(moveTo(0.1f, {10, 0}));
  frames(10);
  EXPECT_EQ(runs, 1);
  EXPECT_NEAR(layer->position().x, 10, 1e-3);
}

// Everything that targets a replaced scene's nodes dies with them (run this under ASan).
TEST_F(SchedulingTest, NothingOfAReplacedSceneRunsAfterIt) {
  int callbacks = 0, touches = 0;
  auto* sprite = layer->addChild(make<Sprite>(engine(), "s", "box_10x10.png"));
  sprite->runAction(repeatForever(rotateBy(1, 90)));
  layer->scheduleOnce("late", 2.0f, [&](float) { ++callbacks; });
  auto listener = std::make_unique<TouchListener>();
  listener->on_began = [&](const Touch&) { return ++touches, true; };
  layer->addListener(std::move(listener));
  auto next = std::make_unique<Scene>(engine());
  next->addChild(std::make_unique<Layer>(engine(), "Next"));
  engine().director().replaceScene(std::move(next), 0.5f);
  frames(40);  // the fade is over and the old scene destroyed
  EXPECT_EQ(engine().director().runningScene()->layer()->className(), "Next");
  EXPECT_FALSE(engine().director().inTransition());
  tap({5, 5});
  frames(180);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(touches, 0);
}

TEST_F(SchedulingTest, TheOldSceneKeepsAnimatingDuringTheFade) {
  auto* sprite = layer->addChild(make<Sprite>(engine(), "s", "box_10x10.png"));
  sprite->runAction(moveTo(0.2f, {100, 0}));
  auto next = std::make_unique<Scene>(engine());
  next->addChild(std::make_unique<Layer>(engine(), "Next"));
  engine().director().replaceScene(std::move(next), 0.5f);
  frames(1);
  ASSERT_TRUE(engine().director().inTransition());
  frames(12);
  EXPECT_NEAR(sprite->position().x, 100, 1e-3);
}

TEST_F(SchedulingTest, StoppedAnimationFreezesEverything) {
  int runs = 0;
  layer->scheduleOnce("cb", 0.1f, [&](float) { ++runs; });
  engine().director().stopAnimation();
  frames(60);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(engine().frame(), 0u);
  engine().director().startAnimation();
  frames(7);
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace cradle::testing
