// Timed events inside one frame happen in the order of their due times, whatever the frame's
// length: an action's end against a callback due just before, at and after it, actions that a
// callback starts partway through a frame, and the longest step a frame may take.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

struct FrameLengths {
  const char* name;
  std::vector<float> steps;  // repeated until the test's time is played
};

// Even frames of several rates, and seeded uneven ones between 1/120 s and 1/15 s.
std::vector<FrameLengths> frameLengths() {
  std::vector<FrameLengths> table = {{"120 Hz", {1 / 120.0f}},
                                     {"60 Hz", {1 / 60.0f}},
                                     {"30 Hz", {1 / 30.0f}},
                                     {"15 Hz", {1 / 15.0f}},
                                     {"0.1 s", {0.1f}},
                                     {"a stall of 0.7 s", {0.7f}},
                                     {"1/60 s and 0.09 s", {1 / 60.0f, 0.09f}}};
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> length(1 / 120.0f, 1 / 15.0f);
    FrameLengths uneven{"uneven", {}};
    for (int i = 0; i < 400; ++i) uneven.steps.push_back(length(random));
    table.push_back(uneven);
  }
  return table;
}

class FrameLengthTest : public EngineTest {
 protected:
  void SetUp() override { layer = runLayer(engine()); }
  // Steps frames of the given lengths until `seconds` have passed; the time they took.
  double play(const FrameLengths& lengths, double seconds) {
    const double start = engine().time();
    for (std::size_t i = 0; engine().time() - start < seconds - 1e-6; ++i) {
      engine().step(lengths.steps[i % lengths.steps.size()]);
    }
    return engine().time() - start;
  }
  Layer* layer = nullptr;
};

// A 3 s move to x 100 and a callback that parks the node at x 5000: due before the move's end,
// the move goes on and brings the node back; due at its end or after, the parked node stays.
TEST_F(FrameLengthTest, AnActionsEndAgainstACallbackJustBeforeAtAndAfterIt) {
  struct Offset {
    const char* name;
    float seconds;
    float rests_at;
  };
  const Offset offsets[] = {{"before", -0.004f, 100}, {"at", 0, 5000}, {"after", 0.004f, 5000}};
  for (const FrameLengths& lengths : frameLengths()) {
    for (const Offset& offset : offsets) {
      SCOPED_TRACE(std::string(lengths.name) + ", callback " + offset.name);
      auto* mover = layer->addChild(std::make_unique<Node>(engine()));
      mover->runAction(moveTo(3, {100, 0}));
      int running_when_parked = -1;
      layer->scheduleOnce("park", 3 + offset.seconds, [&, mover](float) {
        running_when_parked = mover->runningActions();
        mover->setPosition(5000, 0);
      });
      play(lengths, 3.5);
      EXPECT_EQ(running_when_parked, offset.seconds < 0 ? 1 : 0);
      EXPECT_FLOAT_EQ(mover->position().x, offset.rests_at);
    }
  }
}

// A callback partway through a frame starts its move at its own time: the move has run only
// what is left of the frame, as it would have with tiny frames.
TEST_F(FrameLengthTest, ACallbackStartsItsActionAtItsOwnTime) {
  for (const FrameLengths& lengths : frameLengths()) {
    if (lengths.steps.front() > Engine::kLongestStep) continue;  // cut short: less time passes
    SCOPED_TRACE(lengths.name);
    auto* mover = layer->addChild(std::make_unique<Node>(engine()));
    layer->scheduleOnce("go", 0.5f, [mover](float) { mover->runAction(moveTo(2, {200, 0})); });
    const double moving_for = play(lengths, 1.5) - 0.5;
    EXPECT_NEAR(mover->position().x, 200 * moving_for / 2, 0.01);
  }
}

// Several callbacks due inside one long frame run in the order of their due times; two due at
// the same moment, in the order they were scheduled.
TEST_F(FrameLengthTest, CallbacksInsideOneFrameRunInDueTimeOrder) {
  std::string order;
  layer->scheduleOnce("late", 0.08f, [&](float) { order += "c"; });
  layer->scheduleOnce("early", 0.02f, [&](float) { order += "a"; });
  auto* other = layer->addChild(std::make_unique<Node>(engine()));
  other->scheduleOnce("late_too", 0.08f, [&](float) { order += "d"; });
  other->scheduleOnce("middle", 0.05f, [&](float) { order += "b"; });
  engine().step(0.1f);
  engine().step(1 / 60.0f);
  EXPECT_EQ(order, "abcd");
}

// A callback scheduled during a frame waits at least for the next one, even with no delay.
TEST_F(FrameLengthTest, ACallbackScheduledInAFrameRunsInALaterOne) {
  int runs = 0;
  layer->scheduleOnce("first", 0.01f,
                      [&](float) { layer->scheduleOnce("then", 0, [&](float) { ++runs; }); });
  engine().step(0.1f);
  EXPECT_EQ(runs, 0);
  engine().step(1 / 60.0f);
  EXPECT_EQ(runs, 1);
}

// A frame after a stall is cut to the longest step; a clock that went back or broke steps
// nothing.
TEST_F(FrameLengthTest, NoStepIsLongerThanTheLongestStep) {
  const float steps[] = {30.0f, -1.0f, NAN, INFINITY, 0.05f};
  const double after[] = {Engine::kLongestStep, Engine::kLongestStep, Engine::kLongestStep,
                          Engine::kLongestStep, Engine::kLongestStep + 0.05};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    engine().step(steps[i]);
    EXPECT_NEAR(engine().time(), after[i], 1e-6) << steps[i];
  }
}

}  // namespace
}  // namespace cradle::testing
