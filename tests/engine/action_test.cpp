// Actions over game time: start, middle and end values; easing; repeats; frame animation.
#include "engine/action/action.h"

#include <gtest/gtest.h>

#include "engine/action/easing.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

// Runs actions on one sprite and reads the node back after a counted number of frames, 60 to the
// second, so expected values follow from start value, duration and frames played. SetUp puts a new
// sprite in a running layer; a test sets the start values, hands an action to runAction and moves
// time on with frames(). Relative actions count from what the node holds when they start, so the
// setters come first. runningActions() tells whether an action has finished. Easing curves and
// numberedFiles are plain functions, tested without an engine.
class ActionTest : public EngineTest {
 protected:
  void SetUp() override {
    layer = runLayer(engine());
    sprite = layer->addChild(make<Sprite>(engine(), "sprite", "box_10x10.png"));
  }
  Layer* layer = nullptr;
  Sprite* sprite = nullptr;
};

// Each finite action at its start, half way and end, over 1 s (60 frames).
TEST_F(ActionTest, FiniteActionsAtStartMiddleAndEnd) {
  struct Case {
    const char* what;
    std::function<ActionPtr()> make;
    std::function<float(const Node&)> read;
    float start, middle, end;
  };
  // Rotate-to takes the smaller turn: from 10 to 350 is 340 degrees up but only 20 down, so it
  // passes 0 and ends at -10, not wrapped to 350. Rotate-by adds its full amount, so 10 + 360 ends
  // at 370.
  const Case cases[] = {
      {"move-to",
       [] {
         return moveTo(1, {200, 0});
       },
       [](const Node& n) { return n.position().x; }, 100, 150, 200},
      {"scale-to", [] { return scaleTo(1, 3); }, [](const Node& n) { return n.scaleX(); }, 1, 2, 3},
      {"scale-to per axis", [] { return scaleTo(1, 1, 5); },
       [](const Node& n) { return n.scaleY(); }, 1, 3, 5},
      {"scale-by", [] { return scaleBy(1, 3); }, [](const Node& n) { return n.scaleX(); }, 1, 2, 3},
      {"rotate-to the short way", [] { return rotateTo(1, 350); },
       [](const Node& n) { return n.rotation(); }, 10, 0, -10},
      {"rotate-by", [] { return rotateBy(1, 360); }, [](const Node& n) { return n.rotation(); }, 10,
       190, 370},
      {"fade-out", [] { return fadeOut(1); }, [](const Node& n) { return float(n.opacity()); }, 255,
       127, 0},
  };
  for (const auto& c : cases) {
    // The sprite is shared by the cases, so every property an action can change here goes back to
    // its start value. Left at 3 by scale-to, for instance, scale-by 3 would end at 9.
    sprite->setPosition(100, 0);
    sprite->setScale(1);
    sprite->setRotation(10);
    sprite->setOpacity(255);
    sprite->runAction(c.make());
    EXPECT_NEAR(c.read(*sprite), c.start, 1e-3) << c.what;
    frames(30);
    // The wide tolerance leaves room for rounding in the fade: half of 255 is 127.5 while the
    // table says 127.
    EXPECT_NEAR(c.read(*sprite), c.middle, 1.0) << c.what;
    frames(30);
    EXPECT_NEAR(c.read(*sprite), c.end, 1e-3) << c.what;
    EXPECT_EQ(sprite->runningActions(), 0) << c.what;
  }
}

TEST_F(ActionTest, FadeInGoesTo255FromTheCurrentOpacity) {
  sprite->setOpacity(55);
  // Half way the opacity is 55 + (255 - 55) / 2 = 155; a fade counted from 0 would read about 127.
  sprite->runAction(fadeIn(2));
  frames(60);
  EXPECT_NEAR(sprite->opacity(), 155, 1);
  frames(60);
  EXPECT_EQ(sprite->opacity(), 255);
}

TEST(EasingTest, CurvesMatchTheirFormulas) {
  const float s = 1.70158f, s2 = 1.70158f * 1.525f;
  for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f}) {
    float u = t - 1;
    EXPECT_NEAR(easing::backOut(t), u * u * ((s + 1) * u + s) + 1, 1e-5) << t;
    float v = t * 2;
    // The two halves meet at t = 0.5, where v = 1: the first gives 1 / 2, the second -1 / 2 + 1,
    // both 0.5 whatever s2 is.
    float in_out = v < 1 ? v * v * ((s2 + 1) * v - s2) / 2
                         : ((v - 2) * (v - 2) * ((s2 + 1) * (v - 2) + s2)) / 2 + 1;
    EXPECT_NEAR(easing::backInOut(t), in_out, 1e-5) << t;
  }
  EXPECT_GT(easing::backOut(0.8f), 1.0f);    // overshoots
  EXPECT_LT(easing::backInOut(0.1f), 0.0f);  // swings back first
}

TEST_F(ActionTest, EasedMoveOvershootsAndLands) {
  sprite->setPosition(0, 0);
  sprite->runAction(easeBackOut(moveTo(1, {100, 0})));
  // At 48 of 60 frames t is 0.8, where back-out gives about 1.046, so x is near 104.6 before it
  // settles on 100.
  frames(48);
  EXPECT_GT(sprite->position().x, 100);
  frames(12);
  EXPECT_NEAR(sprite->position().x, 100, 1e-3);
}

// Easing a spawn or a sequence moves the node exactly as easing one plain action would,
// overshoot and swing-back included; `expected` maps eased progress to the value read.
TEST_F(ActionTest, EasedCompositionsOvershootLikeABareAction) {
  struct Curve {
    const char* name;
    ActionPtr (*ease)(ActionPtr);
    float (*formula)(float);
  };
  struct Case {
    const char* what;
    std::function<ActionPtr()> make;
    std::function<float(const Node&)> read;
    std::function<float(float)> expected;
  };
  const Curve curves[] = {{"back-out", easeBackOut, easing::backOut},
                          {"back-in-out", easeBackInOut, easing::backInOut}};
  auto x = [](const Node& n) { return n.position().x; };
  // Eased progress leaves 0..1: back-out passes 1 and back-in-out dips below 0, and expected must
  // hold there too. The half-second turn in the spawn has used up its 90 degrees at e = 0.5 and
  // stays capped, while a negative e turns it backwards. The relative steps go from 1 to 2, then
  // from 2 to 4.
  const Case cases[] = {
      {"bare move",
       [] {
         return moveTo(1, {100, 0});
       },
       x, [](float e) { return 100 * e; }},
      {"spawn",
       [] {
         return spawn(moveTo(1, {100, 0}), rotateBy(0.5f, 90));
       },
       x, [](float e) { return 100 * e; }},
      {"shorter action in a spawn stops at its end",
       [] {
         return spawn(moveTo(1, {100, 0}), rotateBy(0.5f, 90));
       },
       [](const Node& n) { return n.rotation(); },
       [](float e) { return 90 * std::min(1.0f, 2 * e); }},
      {"sequence",
       [] {
         return sequence(moveTo(0.5f, {50, 0}), moveTo(0.5f, {100, 0}));
       },
       x, [](float e) { return 100 * e; }},
      // Each step scales from where the previous left, so a restarted step would show.
      {"sequence of relative steps", [] { return sequence(scaleBy(0.5f, 2), scaleBy(0.5f, 2)); },
       [](const Node& n) { return n.scaleX(); },
       [](float e) { return e < 0.5f ? 1 + 2 * e : 2 + 2 * (2 * e - 1); }},
  };
  for (const auto& curve : curves) {
    for (const auto& c : cases) {
      sprite->setPosition(0, 0);
      sprite->setScale(1);
      sprite->setRotation(0);
      sprite->runAction(curve.ease(c.make()));
      for (int frame = 3; frame <= 60; frame += 3) {
        frames(3);
        const float eased = frame < 60 ? curve.formula(frame / 60.0f) : 1.0f;
        EXPECT_NEAR(c.read(*sprite), c.expected(eased), 1e-2)
            << curve.name << ", " << c.what << ", frame " << frame;
      }
      EXPECT_EQ(sprite->runningActions(), 0) << curve.name << ", " << c.what;
    }
  }
}

TEST_F(ActionTest, SequenceStartsEachStepFromWhereThePreviousLeft) {
  sprite->setScale(1);
  // Scale-by must read its start when its own turn comes: 2 * 3 = 6. Read when the sequence began,
  // it would work from 1 and end at 3.
  sprite->runAction(sequence(scaleTo(0.2f, 2), scaleBy(0.2f, 3)));
  frames(12);
  EXPECT_NEAR(sprite->scaleX(), 2, 1e-3);
  frames(12);
  EXPECT_NEAR(sprite->scaleX(), 6, 1e-3);
}

TEST_F(ActionTest, SpawnRunsAllAtOnceAsLongAsTheLongest) {
  sprite->setPosition(0, 0);
  sprite->runAction(spawn(moveTo(0.5f, {50, 0}), rotateBy(1, 90)));
  frames(30);
  EXPECT_NEAR(sprite->position().x, 50, 1e-3);
  EXPECT_NEAR(sprite->rotation(), 45, 1e-2);
  EXPECT_EQ(sprite->runningActions(), 1);
  frames(30);
  EXPECT_NEAR(sprite->rotation(), 90, 1e-3);
  EXPECT_EQ(sprite->runningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverRestartsWithFreshStartValues) {
  sprite->setPosition(0, 0);
  // One round of the pulse lasts two seconds, so each cycle of the loop below sees 0.5 after the
  // first second and 1 after the next.
  sprite->runAction(repeatForever(sequence(scaleTo(1, 0.5f), scaleTo(1, 1))));
  sprite->runAction(repeatForever(rotateBy(0.5f, 90)));
  for (int cycle = 1; cycle <= 3; ++cycle) {
    frames(60);
    EXPECT_NEAR(sprite->scaleX(), 0.5f, 1e-3) << cycle;
    frames(60);
    EXPECT_NEAR(sprite->scaleX(), 1.0f, 1e-3) << cycle;
  }
  // Six seconds of quarter turns every half second, each from where the last one stopped.
  EXPECT_NEAR(sprite->rotation(), 12 * 90, 1e-1);
  EXPECT_EQ(sprite->runningActions(), 2);
}

TEST_F(ActionTest, FrameAnimationEndsOnItsLastFrame) {
  sprite->runAction(animate({"a_1x1.png", "b_2x2.png", "c_3x3.png"}, 0.5f, 2));
  // Half a second a picture is 30 frames, so a loop takes 90 and both take 180. The checks below
  // fall at frames 29 and 30, then 90, then 179 and 180, to catch a change that comes a frame
  // early or late.
  frames(29);
  EXPECT_EQ(sprite->imageName(), "a_1x1.png");
  frames(1);
  EXPECT_EQ(sprite->imageName(), "b_2x2.png");
  EXPECT_EQ(sprite->contentSize(), (Size{2, 2}));
  frames(60);
  EXPECT_EQ(sprite->imageName(), "a_1x1.png");  // second loop
  frames(89);
  EXPECT_EQ(sprite->runningActions(), 1);
  frames(1);
  EXPECT_EQ(sprite->imageName(), "c_3x3.png");
  EXPECT_EQ(sprite->runningActions(), 0);
  frames(60);
  EXPECT_EQ(sprite->imageName(), "c_3x3.png");  // the first is not restored
}

TEST_F(ActionTest, StoppingLeavesTheNodeWhereTheActionsLeftIt) {
  sprite->setPosition(0, 0);
  sprite->runAction(moveTo(1, {60, 0}));
  frames(30);
  sprite->stopAllActions();
  frames(30);
  EXPECT_NEAR(sprite->position().x, 30, 1e-3);
  EXPECT_EQ(sprite->runningActions(), 0);
}

// Stopping the moves ends every action that changes the position, however it is wrapped,
// and leaves the others running.
TEST_F(ActionTest, StoppingTheMovesLeavesThePulseAndTheSpin) {
  sprite->setPosition(0, 0);
  sprite->runAction(easeBackOut(sequence(moveTo(1, {60, 0}), moveTo(1, {0, 60}))));
  sprite->runAction(repeatForever(spawn(scaleTo(0.5f, 2), moveTo(0.5f, {5, 5}))));
  sprite->runAction(repeatForever(sequence(scaleTo(0.5f, 2), scaleTo(0.5f, 1))));
  sprite->runAction(rotateBy(1, 90));
  frames(30);
  sprite->stopMoves();
  // The eased sequence and the spawn go, the spawn with its scaling part although that moves
  // nothing; the pulse and the spin stay.
  EXPECT_EQ(sprite->runningActions(), 2);
  sprite->setPosition(-5, -5);
  frames(30);
  EXPECT_EQ(sprite->position(), (Vec2{-5, -5}));
  EXPECT_NEAR(sprite->rotation(), 90, 1e-3);
  EXPECT_EQ(sprite->runningActions(), 1);
}

TEST(NumberedFilesTest, ExpandsAPattern) {
  EXPECT_EQ(numberedFiles("L1_eye_%d.png", 1, 3),
            (std::vector<std::string>{"L1_eye_1.png", "L1_eye_2.png", "L1_eye_3.png"}));
  // Both ends of the range count, so 4 to 4 gives one name; the 0 before %d is plain text, not
  // padding.
  EXPECT_EQ(numberedFiles("L2_lips_0%d.png", 4, 4), std::vector<std::string>{"L2_lips_04.png"});
}

}  // namespace
}  // namespace cradle::testing
