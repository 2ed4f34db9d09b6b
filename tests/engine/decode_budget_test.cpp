// The budget over decoded pictures: past it, pictures no live scene asked for are dropped,
// and what still does not fit draws the placeholder, with one warning for all of them.
#include "engine/core/decode_budget.h"

#include <gtest/gtest.h>

#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

constexpr std::uint64_t kPicture = 100 * 100 * 4;  // "*_100x100.png" decoded

class DecodeBudgetTest : public ::testing::Test {
 protected:
  DecodeBudgetTest()
      : engine_(EngineConfig{.asset_root = "",
                             .host_activity_class = "org/cradle/Test",
                             .decode_budget = 3 * kPicture},
                images_) {
    engine_.director().setView(std::make_unique<View>("test", Size{768, 1024}));
  }

  // A new scene showing `files`, made and run in a frame of its own; returns its sprites.
  std::vector<Sprite*> showScene(const std::vector<std::string>& files) {
    engine_.step(kStep);
    auto scene = std::make_unique<Scene>(engine_);
    std::vector<Sprite*> sprites;
    for (const std::string& f : files) {
      sprites.push_back(scene->addChild(std::make_unique<Sprite>(engine_, f)));
    }
    if (engine_.director().runningScene()) {
      engine_.director().replaceScene(std::move(scene), 0);
    } else {
      engine_.director().runWithScene(std::move(scene));
    }
    for (int i = 0; i < 3; ++i) engine_.step(kStep);  // the old scene is gone
    return sprites;
  }
  Sprite* add(const std::string& file) {
    return engine_.director().runningScene()->addChild(std::make_unique<Sprite>(engine_, file));
  }
  bool shown(const Sprite* s) {
    return !engine_.images().isPlaceholder(s->image()) && s->image()->rgba.size() == kPicture;
  }
  int budgetWarnings() {
    int n = 0;
    for (const auto& line : engine_.log().lines()) {
      n += line.text.find("past the budget") != std::string::npos;
    }
    return n;
  }

  FakeImages images_;
  Engine engine_;
};

TEST_F(DecodeBudgetTest, OtherScenesPicturesGoFirstThenPlaceholdersWithOneWarning) {
  showScene({"a_100x100.png"});
  showScene({"b_100x100.png"});
  // a and b went with their scenes; c and d are all the budget holds.
  std::vector<Sprite*> second = showScene({"c_100x100.png", "d_100x100.png"});
  EXPECT_TRUE(shown(second[0]) && shown(second[1]));
  EXPECT_EQ(engine_.budget().used(), 2 * kPicture);
  Sprite* e = add("e_100x100.png");
  Sprite* f = add("f_100x100.png");
  Sprite* g = add("g_100x100.png");
  EXPECT_TRUE(shown(second[0]) && shown(second[1]) && shown(e));
  // The running scene's own pictures are never dropped: f and g do not fit.
  EXPECT_TRUE(engine_.images().isPlaceholder(f->image()));
  EXPECT_TRUE(engine_.images().isPlaceholder(g->image()));
  EXPECT_EQ(budgetWarnings(), 1);
  EXPECT_LE(engine_.budget().used(), engine_.budget().limit());
}

TEST_F(DecodeBudgetTest, ADroppedPictureIsDecodedAgainWhenAsked) {
  std::vector<Sprite*> first = showScene({"a_100x100.png"});
  const Image* a = first[0]->image();
  showScene({"b_100x100.png", "c_100x100.png"});
  showScene({"d_100x100.png"});
  EXPECT_TRUE(a->rgba.empty());  // dropped for d: its scene was gone
  const int decodes = images_.decodes;
  std::vector<Sprite*> again = showScene({"a_100x100.png"});
  EXPECT_EQ(again[0]->image(), a);  // the same picture, so what drew it stays valid
  EXPECT_TRUE(shown(again[0]));
  EXPECT_EQ(images_.decodes, decodes + 1);
  EXPECT_EQ(budgetWarnings(), 0);
}

// A renderer that keeps its own form of a picture lets its pixels go: they count no more,
// and come back only while the budget has room for them.
TEST_F(DecodeBudgetTest, PixelsLetGoCountNoMoreAndComeBackOnlyWithinTheBudget) {
  const Image* a = showScene({"a_100x100.png"})[0]->image();
  ImageCache& images = engine_.images();
  images.letGo(*a);
  EXPECT_TRUE(a->pixels_let_go && a->rgba.empty());
  EXPECT_EQ(engine_.budget().used(), 0u);
  EXPECT_EQ(add("a_100x100.png")->image(), a);  // asked again, still let go: not decoded
  EXPECT_TRUE(a->pixels_let_go);
  EXPECT_TRUE(images.takeBack(*a));
  EXPECT_TRUE(!a->pixels_let_go && a->rgba.size() == kPicture);
  images.letGo(*a);
  for (const char* f : {"b_100x100.png", "c_100x100.png", "d_100x100.png"}) add(f);
  EXPECT_FALSE(images.takeBack(*a));  // the running scene's own pictures fill the budget
  EXPECT_TRUE(a->pixels_let_go);
  EXPECT_EQ(engine_.budget().used(), engine_.budget().limit());
}

TEST(DecodeBudget, NothingLargerThanTheWholeBudgetIsTaken) {
  DecodeBudget budget(100);
  int reclaims = 0;
  budget.addReclaim(&budget, [&] { ++reclaims; });
  EXPECT_TRUE(budget.take(60));
  EXPECT_FALSE(budget.take(41));
  EXPECT_FALSE(budget.take(1000));
  EXPECT_EQ(reclaims, 2);
  budget.give(60);
  EXPECT_TRUE(budget.take(100));
  EXPECT_EQ(budget.refusals(), 2u);
}

}  // namespace
}  // namespace cradle::testing
