// The frame fitted into a window of another shape: one scale for both axes, the frame
// centred, the bleed beyond it showing only the nodes that bleed, and no target out there.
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
  };
  const Case cases[] = {
      {{768, 1024}, {}, 1, {0, 0, 768, 1024}},
      {{390, 844}, {}, 390 / 768.0f, {0, 162, 390, 682}},
      {{844, 390}, {}, 390 / 1024.0f, {275, 0, 275 + 768 * 390 / 1024.0f, 390}},
      {{1920, 1080}, {}, 1080 / 1024.0f, {555, 0, 555 + 810, 1080}},
      // A notch at the top and a home bar at the bottom push a height-bound frame down.
      {{600, 900}, {0, 100, 0, 20}, 780 / 1024.0f, {7, 100, 7 + 585, 880}},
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

}  // namespace
}  // namespace cradle::testing
