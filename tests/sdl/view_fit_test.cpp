// The frame fitted into a window of another shape: one scale for both axes, the frame
// centred, the bleed beyond it showing only the nodes that bleed (and, in the frame's
// columns of the safe area, those that reach it), and no target out there but those.
#include <gtest/gtest.h>

#include "engine/event/listener.h"
#include "engine/render/draw_list.h"
#include "engine/render/sdl/software_canvas.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

TEST(ViewFitTest, OneScaleTheLargestThatFitsWithTheFrameCentredInTheSafeArea) {
  struct Case {
    Size window;
    Insets safe;
    float scale;
    Rect frame;  // window pixels, y down
    Rect safe_points;
    Rect reach;  // points: the frame's columns of the safe area
  };
  const float phone = 390 / 768.0f, turned = 390 / 1024.0f;
  const Case cases[] = {
      {{768, 1024}, {}, 1, {0, 0, 768, 1024}, {0, 0, 768, 1024}, {0, 0, 768, 1024}},
      {{390, 844},
       {},
       phone,
       {0, 162, 390, 682},
       {0, -162 / phone, 768, 682 / phone},
       {0, -162 / phone, 768, 682 / phone}},
      {{844, 390},
       {},
       turned,
       {275, 0, 275 + 768 * turned, 390},
       {-275 / turned, 0, (844 - 275) / turned, 1024},
       {0, 0, 768, 1024}},
      {{1920, 1080}, {}, 1080 / 1024.0f, {555, 0, 555 + 810, 1080}, {}, {0, 0, 768, 1024}},
      // A notch at the top and a home bar at the bottom push a height-bound frame down.
      {{600, 900}, {0, 100, 0, 20}, 780 / 1024.0f, {7, 100, 7 + 585, 880}, {}, {0, 0, 768, 1024}},
      // A tall phone with its notch and home bar: the safe area ends above the home bar.
      {{390, 844},
       {0, 47, 0, 34},
       phone,
       {0, 169, 390, 689},
       {0, -121 / phone, 768, 642 / phone},
       {0, -121 / phone, 768, 642 / phone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
    View view("v", c.window);
    view.setFrameSize(c.window, c.safe);
    view.setDesignResolution({768, 1024}, ResolutionPolicy::kFixedHeight);

    const Rect frame = view.visibleRectInPixels();

    EXPECT_EQ(view.visibleSize().width, 768);
    EXPECT_EQ(view.visibleSize().height, 1024);
    EXPECT_FLOAT_EQ(view.scale(), c.scale);
    EXPECT_NEAR(frame.min_x, c.frame.min_x, 0.01f);
    EXPECT_NEAR(frame.min_y, c.frame.min_y, 0.01f);
    EXPECT_NEAR(frame.max_x, c.frame.max_x, 0.01f);
    EXPECT_NEAR(frame.max_y, c.frame.max_y, 0.01f);
    const Vec2 corner = view.toPoints({frame.min_x, frame.max_y});
    EXPECT_NEAR(corner.x, 0, 1e-3f);
    EXPECT_NEAR(corner.y, 0, 1e-3f);
    if (c.safe_points.width() > 0) {
      const Rect safe = view.safeRectInPoints();
      EXPECT_NEAR(safe.min_x, c.safe_points.min_x, 0.01f);
      EXPECT_NEAR(safe.min_y, c.safe_points.min_y, 0.01f);
      EXPECT_NEAR(safe.max_x, c.safe_points.max_x, 0.01f);
      EXPECT_NEAR(safe.max_y, c.safe_points.max_y, 0.01f);
    }
    const Rect reach = view.reachRectInPoints();
    EXPECT_NEAR(reach.min_x, c.reach.min_x, 0.01f);
    EXPECT_NEAR(reach.min_y, c.reach.min_y, 0.01f);
    EXPECT_NEAR(reach.max_x, c.reach.max_x, 0.01f);
    EXPECT_NEAR(reach.max_y, c.reach.max_y, 0.01f);
    const Vec2 back = view.toPixels(view.toPoints({123, 45}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 45, 1e-3f);
  }
}

// A 1000x1000 window: the frame is 750x1000 pixels, with a bleed of 125 on either side.
class BleedTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().director().setView(std::make_unique<View>("wide", Size{1000, 1000}));
    engine().director().view()->setDesignResolution({768, 1024}, ResolutionPolicy::kFixedHeight);
    layer = runLayer(engine());
  }
  Layer* layer = nullptr;
};

TEST_F(BleedTest, OnlyNodesThatBleedShowBeyondTheFrame) {
  auto canvas = SoftwareCanvas::create(1000, 1000);
  ASSERT_TRUE(canvas);
  auto* wall = layer->addChild(make<Sprite>(engine(), "wall", "wall_2000x1200.png"), 0);
  wall->setPosition(384, 512);
  wall->setOpacity(128);
  wall->setBleeds(true);
  // Straddles the frame's left edge: its half beyond the edge must not show.
  auto* icon = layer->addChild(make<Sprite>(engine(), "icon", "icon_200x200.png"), 1);
  icon->setPosition(0, 512);

  engine().draw(canvas->renderer());

  auto pixel = [&](int x, int y) {
    Color4 c;
    EXPECT_TRUE(canvas->renderer().readPixel(x, y, c)) << x << "," << y;
    return int(c.r);
  };
  EXPECT_NEAR(pixel(10, 10), 128, 2) << "the wall continues to the window's corner";
  EXPECT_NEAR(pixel(990, 990), 128, 2);
  EXPECT_NEAR(pixel(110, 500), 128, 2) << "the icon is cut at the frame's edge";
  EXPECT_EQ(pixel(140, 500), 255) << "the icon inside the frame";
}

TEST_F(BleedTest, AHiddenToolMovingBeyondTheFrameIsNoChangeOfPicture) {
  auto* tool = layer->addChild(make<Sprite>(engine(), "tool", "tool_40x40.png"), 1);
  tool->setPosition(-60, 500);  // wholly in the bleed
  DrawList before, after;
  before.setSize(1000, 1000);
  after.setSize(1000, 1000);
  engine().draw(before);
  tool->setPosition(-70, 520);
  engine().draw(after);
  EXPECT_TRUE(before == after);
  tool->setPosition(10, 520);
  engine().draw(after);
  EXPECT_FALSE(before == after);
}

TEST_F(BleedTest, ATouchBeginningBeyondTheFrameMeetsNothingAClaimedOneKeepsItsClaim) {
  int began = 0, moved = 0, ended = 0;
  Vec2 last{0, 0};
  auto touch = std::make_unique<TouchListener>();
  touch->on_began = [&](const Touch&) { return ++began, true; };
  touch->on_moved = [&](const Touch& t) { ++moved, last = t.location; };
  touch->on_ended = [&](const Touch& t) { ++ended, last = t.location; };
  layer->addListener(std::move(touch));

  down({-40, 500});  // in the bleed
  move({10, 500});
  up({10, 500});
  EXPECT_EQ(began + moved + ended, 0);

  tap({0, 0});  // the frame's corner is inside
  EXPECT_EQ(began, 1);
  down({20, 500});
  move({-90, 480});  // slides off the frame's edge
  up({-100, 470});
  EXPECT_EQ(began, 2);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(ended, 2);
  EXPECT_NEAR(last.x, -100, 0.01f);
  EXPECT_NEAR(last.y, 470, 0.01f);
}

// A tall 500x1000 window: the frame is 500x667 pixels, with a band of 166 above and 167
// below, 255 points each way.
class TallWindowTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().director().setView(std::make_unique<View>("tall", Size{500, 1000}));
    engine().director().view()->setDesignResolution({768, 1024}, ResolutionPolicy::kFixedHeight);
    layer = runLayer(engine());
  }
  Sprite* icon(const char* name, Vec2 at, bool reaches) {
    auto* made = layer->addChild(make<Sprite>(engine(), name, "icon_200x200.png"), 1);
    made->setPosition(at);
    made->setScale(0.3f);  // a 60-point picture, a 126-point touch box
    made->setTouchSize({126, 126});
    made->setReachesSafeArea(reaches);
    return made;
  }
  Layer* layer = nullptr;
};

TEST_F(TallWindowTest, ANodeThatReachesTheSafeAreaShowsBelowTheFrameOthersAreCut) {
  EXPECT_NEAR(engine().director().view()->safeRectInPoints().min_y, -166 * 768 / 500.0f, 0.01f);
  auto canvas = SoftwareCanvas::create(500, 1000);
  ASSERT_TRUE(canvas);
  icon("reaching", {200, -100}, true);
  icon("cut", {600, -100}, false);
  icon("in_frame", {400, 500}, false);

  engine().draw(canvas->renderer());

  auto red = [&](Vec2 points) {
    const Vec2 px = engine().director().view()->toPixels(points);
    Color4 c;
    EXPECT_TRUE(canvas->renderer().readPixel(int(px.x), int(px.y), c));
    return int(c.r);
  };
  EXPECT_EQ(red({200, -100}), 255) << "below the frame, reaching the safe area";
  EXPECT_EQ(red({600, -100}), 0) << "below the frame, cut at its edge";
  EXPECT_EQ(red({400, 500}), 255);
}

// Beyond the frame a touch reaches the game only on a shown target that reaches the safe
// area, and only inside the safe area; everywhere else out there it meets nothing.
TEST_F(TallWindowTest, BeyondTheFrameATouchMeetsOnlyATargetThatReachesTheSafeArea) {
  int began = 0;
  auto touch = std::make_unique<TouchListener>();
  touch->on_began = [&](const Touch&) { return ++began, true; };
  layer->addListener(std::move(touch));
  icon("reaching", {200, -100}, true);
  icon("cut", {600, -100}, false);
  icon("past_the_window", {200, -300}, true);  // below the safe area's bottom, -255
  Sprite* hidden = icon("hidden", {400, -200}, true);
  hidden->setVisible(false);

  struct Case {
    Vec2 at;
    int began;
    const char* what;
  };
  const Case cases[] = {
      {{200, -100}, 1, "on the reaching target's picture"},
      {{200 + 55, -100 - 55}, 1, "on its touch box beside the picture"},
      {{200, -180}, 0, "below its touch box, on nothing"},
      {{600, -100}, 0, "on a target that does not reach the safe area"},
      {{200, -290}, 0, "past the safe area, on a reaching target"},
      {{400, -200}, 0, "on a hidden reaching target"},
      {{600, 1100}, 0, "above the frame, on nothing"},
      {{600, 500}, 1, "inside the frame, on nothing: as ever"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    began = 0;
    tap(c.at);
    EXPECT_EQ(began, c.began);
  }
}

}  // namespace
}  // namespace cradle::testing
