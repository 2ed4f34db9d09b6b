// Boxes and hit tests: closed on every edge, under rotation, scale and anchors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using engine::Rect;
using engine::Vec2;

// Checks closed-edge rectangle tests, node bounding boxes and the conversion from view pixels to
// points. The Rect tests use plain values and need no engine; the box tests build nodes on the
// fixture's engine, set a transform and read boundingBox(). Tables pair each input with its
// expected result, and the label in each row names the failing case. Boxes that pass through
// scaling or trigonometry are compared within 1e-3, while boxes collapsed to a point must match
// exactly.
struct IntersectCase {
  const char* what;
  Rect a, b;
  bool meets;
};

TEST(RectTest, IntersectionIsClosed) {
  const IntersectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, true},
      {"touching corners", {0, 0, 10, 10}, {10, 10, 20, 20}, true},
      {"apart", {0, 0, 10, 10}, {10.01f, 0, 20, 10}, false},
      {"point inside", {0, 0, 10, 10}, Rect::point({3, 3}), true},
      {"point on edge", {0, 0, 10, 10}, Rect::point({10, 5}), true},
      {"point outside", {0, 0, 10, 10}, Rect::point({11, 5}), false},
      {"two equal points", Rect::point({4, 4}), Rect::point({4, 4}), true},
      {"contained", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
      // A box that went through a NaN is nowhere, not everywhere.
      {"NaN point", {0, 0, 10, 10}, Rect::point({NAN, 5}), false},
      {"NaN box", {0, 0, 10, 10}, {NAN, NAN, NAN, NAN}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.intersectsRect(c.b), c.meets) << c.what;
    // Meeting is symmetric, so each pair is tried both ways; this also puts the NaN box on the
    // calling side as well as in the argument.
    EXPECT_EQ(c.b.intersectsRect(c.a), c.meets) << c.what << " (swapped)";
  }
}

TEST(RectTest, ContainsPointOnEdgesAndCorners) {
  // The sides differ, so mixing up the axes would put the corner (10, 20) outside.
  Rect r{0, 0, 10, 20};
  EXPECT_TRUE(r.containsPoint({0, 0}));
  EXPECT_TRUE(r.containsPoint({10, 20}));
  EXPECT_TRUE(r.containsPoint({10, 7}));
  EXPECT_FALSE(r.containsPoint({10.001f, 7}));
  EXPECT_FALSE(r.containsPoint({-0.001f, 0}));
}

class BoxTest : public EngineTest {};

struct BoxCase {
  const char* what;
  Vec2 position, anchor, scale;
  float rotation;
  Rect expected;
};

// Expected boxes follow from a 40x20 image. Scaled by (2, 0.5) it is 80x10, which centred on (100,
// 100) spans 60..140 by 95..105. A quarter turn swaps the sides to 20x40, giving 90..110 by
// 80..120. Negative scale mirrors the corners, yet min must stay below max, so the box equals the
// unscaled one.
TEST_F(BoxTest, BoundingBoxFollowsTransform) {
  const BoxCase cases[] = {
      {"centred", {100, 100}, {0.5f, 0.5f}, {1, 1}, 0, {80, 90, 120, 110}},
      {"scaled per axis", {100, 100}, {0.5f, 0.5f}, {2, 0.5f}, 0, {60, 95, 140, 105}},
      {"anchor at bottom centre", {100, 100}, {0.5f, 1}, {1, 1}, 0, {80, 80, 120, 100}},
      {"anchor at origin", {100, 100}, {0, 0}, {1, 1}, 0, {100, 100, 140, 120}},
      {"quarter turn", {100, 100}, {0.5f, 0.5f}, {1, 1}, 90, {90, 80, 110, 120}},
      {"half turn", {100, 100}, {0.5f, 0.5f}, {1, 1}, 180, {80, 90, 120, 110}},
      {"negative scale", {100, 100}, {0.5f, 0.5f}, {-1, 1}, 0, {80, 90, 120, 110}},
  };
  for (const auto& c : cases) {
    // A fresh sprite for each row keeps one row's transform from leaking into the next.
    engine::Sprite sprite(engine(), "box_40x20.png");
    sprite.setPosition(c.position);
    sprite.setAnchor(c.anchor);
    sprite.setScale(c.scale.x, c.scale.y);
    sprite.setRotation(c.rotation);
    Rect box = sprite.boundingBox();
    EXPECT_NEAR(box.min_x, c.expected.min_x, 1e-3) << c.what;
    EXPECT_NEAR(box.min_y, c.expected.min_y, 1e-3) << c.what;
    EXPECT_NEAR(box.max_x, c.expected.max_x, 1e-3) << c.what;
    EXPECT_NEAR(box.max_y, c.expected.max_y, 1e-3) << c.what;
  }
}

TEST_F(BoxTest, FortyFiveDegreesGrowsTheBox) {
  engine::Sprite sprite(engine(), "box_20x20.png");
  sprite.setPosition(50, 50);
  sprite.setRotation(45);
  Rect box = sprite.boundingBox();
  // The box of a square turned by 45 degrees is as wide as its diagonal, 20 * 1.414 = 28.28. No
  // anchor is set, so min_x = 50 - 14.14 also holds the default anchor to the centre.
  EXPECT_NEAR(box.width(), 20 * std::sqrt(2.0f), 1e-3);
  EXPECT_NEAR(box.min_x, 50 - 10 * std::sqrt(2.0f), 1e-3);
}

TEST_F(BoxTest, NodesWithoutExtentAreThePointAtTheirPosition) {
  engine::Sprite blown_away(engine(), "box_20x20.png");
  blown_away.setPosition(30, 40);
  // Zero scale folds all corners onto the position, which must come out exactly, without NaN or
  // rounding.
  blown_away.setScale(0);
  EXPECT_EQ(blown_away.boundingBox(), Rect::point({30, 40}));
  engine::Node empty(engine());
  empty.setPosition(7, 8);
  EXPECT_EQ(empty.boundingBox(), Rect::point({7, 8}));
}

TEST_F(BoxTest, ClockwiseRotationTurnsRightOnScreen) {
  // A wide bar anchored at its left end, turned 90 degrees clockwise, points down (y up).
  engine::Sprite bar(engine(), "box_40x2.png");
  bar.setAnchor({0, 0.5f});
  bar.setRotation(90);
  engine::Rect box = bar.boundingBox();
  // The bar's left end stays at the default position, so its 40 units run from 0 down to -40; a
  // counterclockwise turn would give 0 to 40.
  EXPECT_NEAR(box.min_y, -40, 1e-3);
  EXPECT_NEAR(box.max_y, 0, 1e-3);
}

TEST_F(BoxTest, TouchConvertsFromViewPixelsWithFixedHeight) {
  engine::View view("v", {450, 800}, engine::ViewFit::kStretch);
  view.setDesignResolution({768, 1024}, engine::ResolutionPolicy::kFixedHeight);
  // Fixed height sets the scale to 800 / 1024 = 0.78125 pixels a point, so 450 pixels show 450 /
  // 0.78125 = 576 points of width.
  EXPECT_NEAR(view.visibleSize().width, 576, 1e-3);
  EXPECT_NEAR(view.visibleSize().height, 1024, 1e-3);
  // Pixel rows count down from the top while points count up, so row 0 becomes y = 1024; x is 225
  // / 0.78125 = 288.
  Vec2 p = view.toPoints({225, 0});
  EXPECT_NEAR(p.x, 288, 1e-3);
  EXPECT_NEAR(p.y, 1024, 1e-3);
  engine::View standard("v", {600, 800}, engine::ViewFit::kStretch);
  standard.setDesignResolution({768, 1024}, engine::ResolutionPolicy::kFixedHeight);
  EXPECT_NEAR(standard.visibleSize().width, 768, 1e-3);
}

}  // namespace
}  // namespace cradle::testing
