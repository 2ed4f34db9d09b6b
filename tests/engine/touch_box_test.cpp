// Touch boxes: a small button answers over the least size about its centre, two neighbours'
// boxes meet without overlapping, pictures drawn over each other keep their own, a hidden or
// disabled target leaves its room to the others, and a menu item takes the director's size.
#include "engine/scene/touch_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

class TouchBoxTest : public EngineTest {
 protected:
  Sprite* button(const char* file, Vec2 at) {
    auto* s = layer->addChild(make<Sprite>(engine(), "button", file));
    s->setPosition(at);
    s->setTouchSize({126, 126});
    return s;
  }
  Layer* layer = runLayer(engine());
};

TEST_F(TouchBoxTest, ASmallButtonGrowsAboutItsCentreAndItsPictureStays) {
  Sprite* b = button("b_70x40.png", {300, 300});
  EXPECT_EQ(touchBox(*b), (Rect{237, 237, 363, 363}));
  EXPECT_EQ(b->boundingBox(), (Rect{265, 280, 335, 320}));
  Sprite* big = button("b_200x60.png", {300, 700});
  EXPECT_EQ(touchBox(*big), (Rect{200, 637, 400, 763})) << "a long side stays as it is";
  auto* plain = layer->addChild(make<Sprite>(engine(), "plain", "p_20x20.png"));
  plain->setPosition(600, 600);
  EXPECT_EQ(touchBox(*plain), plain->boundingBox()) << "no target: its picture";
}

TEST_F(TouchBoxTest, NeighboursMeetHalfwayOrWhereTheOtherStopsShort) {
  // 20 points apart: both want 28 more each side, so they meet halfway.
  Sprite* a = button("a_70x70.png", {100, 100});
  Sprite* b = button("b_70x70.png", {190, 100});
  EXPECT_FLOAT_EQ(touchBox(*a).max_x, 145);
  EXPECT_FLOAT_EQ(touchBox(*b).min_x, 145);
  EXPECT_FLOAT_EQ(touchBox(*a).min_x, 37) << "the free side grows";
  // A wide neighbour that needs no more room: the small one grows up to its picture's box.
  Sprite* c = button("c_70x70.png", {100, 400});
  Sprite* d = button("d_130x70.png", {215, 400});
  EXPECT_FLOAT_EQ(touchBox(*c).max_x, 150);
  EXPECT_FLOAT_EQ(touchBox(*d).min_x, 150);
  EXPECT_FALSE(touchBox(*c).intersectsRect(touchBox(*a)));
}

TEST_F(TouchBoxTest, OverlappingPicturesHiddenTargetsAndDisabledItemsCutNothing) {
  Sprite* bowl = button("bowl_130x90.png", {384, 85});
  Sprite* spoon = button("spoon_120x45.png", {380, 50});
  EXPECT_EQ(touchBox(*spoon), (Rect{317, -13, 443, 113})) << "drawn over its bowl";
  Sprite* near = button("n_70x70.png", {384, 200});
  near->setVisible(false);
  EXPECT_FLOAT_EQ(touchBox(*bowl).max_y, 148) << "a hidden neighbour takes no room";
  engine().director().setLeastTouchSize({126, 126});
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(std::make_unique<MenuItemImage>(engine(), "i_70x70.png", "i_70x70.png",
                                                  [](MenuItemImage*) {}));
  MenuItemImage* item = items.back().get();
  auto* menu = layer->addChild(std::make_unique<Menu>(engine(), std::move(items)));
  item->setPosition(0, -312);  // the menu sits at the centre: (384, 200) on the layer
  EXPECT_EQ(item->touchSize(), (Size{126, 126}));
  EXPECT_EQ(touchBox(*item), (Rect{321, 147.5f, 447, 263})) << "cut halfway to the bowl";
  EXPECT_FLOAT_EQ(touchBox(*bowl).max_y, (130 + 165) / 2.0f) << "the item's picture is near";
  item->setEnabled(false);
  EXPECT_FLOAT_EQ(touchBox(*bowl).max_y, 148);
  (void)menu;
}

TEST_F(TouchBoxTest, AMenuItemAnswersATapOnItsGrownBox) {
  engine().director().setLeastTouchSize({126, 126});
  int fired = 0;
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(std::make_unique<MenuItemImage>(engine(), "i_40x40.png", "i_40x40.png",
                                                  [&](MenuItemImage*) { ++fired; }));
  layer->addChild(std::make_unique<Menu>(engine(), std::move(items)));
  tap({384 + 55, 512});  // beside its 40-point picture, inside the 126-point box
  EXPECT_EQ(fired, 1);
  tap({384 + 70, 512});
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace cradle::testing
