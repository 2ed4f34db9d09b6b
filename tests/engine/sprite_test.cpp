// Sprites and particle systems made from files that may be missing or broken.
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

// Builds sprites, a menu button and particle systems, and checks that bad files end in a
// placeholder or an empty system plus a log warning. Sprites get their pictures through the
// engine's image cache, which remembers results by file name, failures included. The particle
// tests write their definitions to a temporary directory first, then create an engine rooted there
// and step the system by hand.
class SpriteTest : public EngineTest {};

TEST_F(SpriteTest, TakesTheImageSizeAndFollowsAReplacement) {
  Sprite s(engine(), "pic_30x40.png");
  EXPECT_EQ(s.contentSize(), (Size{30, 40}));
  s.setImage("pic_8x6.png");
  EXPECT_EQ(s.contentSize(), (Size{8, 6}));
}

// Four sprites share two names, hence two decodes: the failed one is remembered too and not tried
// again for d.
TEST_F(SpriteTest, EachFileIsDecodedOnce) {
  Sprite a(engine(), "pic_30x40.png");
  Sprite b(engine(), "pic_30x40.png");
  Sprite c(engine(), "missing.png");
  Sprite d(engine(), "missing.png");
  EXPECT_EQ(images_.decodes, 2);
}

TEST_F(SpriteTest, AMissingImageGivesAPlaceholderOfFixedSizeAndOneWarning) {
  Sprite s(engine(), "nowhere.png");
  // A second sprite with the same missing name must not add a second warning.
  Sprite again(engine(), "nowhere.png");
  const float side = float(kPlaceholderSide);
  EXPECT_EQ(s.contentSize(), (Size{side, side}));
  ASSERT_NE(s.image(), nullptr);
  EXPECT_TRUE(engine().images().isPlaceholder(s.image()));
  // The pixels are RGBA, four bytes each.
  EXPECT_EQ(s.image()->rgba.size(), std::size_t(side * side * 4));
  // Fatal, because the next line reads the last log entry and needs one to exist.
  ASSERT_EQ(warnings(), 1);
  EXPECT_NE(engine().log().lines().back().text.find("nowhere.png"), std::string::npos);
  // Replacing it with a real image takes the real size again.
  s.setImage("pic_8x6.png");
  EXPECT_EQ(s.contentSize(), (Size{8, 6}));
  EXPECT_FALSE(engine().images().isPlaceholder(s.image()));
}

TEST_F(SpriteTest, AButtonWhoseImageIsMissingStillPressesAwayFromItsCentre) {
  Layer* layer = runLayer(engine());
  int pressed = 0;
  std::vector<std::unique_ptr<MenuItemImage>> items;
  items.push_back(std::make_unique<MenuItemImage>(engine(), "lost.png", "lost_too.png",
                                                  [&](MenuItemImage*) { ++pressed; }));
  layer->addChild(std::make_unique<Menu>(engine(), std::move(items)));
  frames(1);
  // Near the placeholder's corner, well off the item's centre (the menu sits mid-screen).
  const float near_edge = float(kPlaceholderSide) / 2 - 2;
  // Two units inside the placeholder's edges on both axes, so the press depends on the item having
  // taken the placeholder's size.
  tap({384 + near_edge, 512 - near_edge});
  EXPECT_EQ(pressed, 1);
  // Half the side - 2 + 6 lies four units beyond the edge, so the count must stay at 1.
  tap({384 + near_edge + 6, 512});
  EXPECT_EQ(pressed, 1);
}

// Holds no engine of its own, because each test must root one at a directory it has filled first.
class ParticleFileTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& body) {
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // engine reads it.
    std::ofstream(dir + "/" + name) << body;
  }
  std::string dir = ::testing::TempDir();
};

std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// The text breaks off after a readable maxParticles, yet nothing of it may be used: the system is
// finished after its first update and has no particles.
TEST_F(ParticleFileTest, MalformedDefinitionGivesAnEmptySystemAndOneWarning) {
  write("broken.plist", "<plist><dict><key>maxParticles</key><real>10");
  // Declared before the engine that receives it, and so destroyed after it.
  FakeImages images;
  Engine e(EngineConfig{dir}, images);
  ParticleSystem system(e, "broken.plist");
  system.update(0.1f);
  EXPECT_TRUE(system.finished());
  EXPECT_EQ(system.liveParticles(), 0);
  EXPECT_EQ(system.contentSize(), (Size{0, 0}));
  int warn = 0;
  for (const auto& l : e.log().lines()) warn += l.priority == LogPriority::kWarn;
  EXPECT_EQ(warn, 1);
}

// Emission lasts 0.5 s and a particle lives 0.4 s, so all are gone by about 0.9 s. The first loop
// covers the 0.5 s of emission, the second runs on to 1.5 s.
TEST_F(ParticleFileTest, AShortBurstStopsEmittingAndEmpties) {
  write("burst.plist", plist("<key>maxParticles</key><integer>50</integer>"
                             "<key>duration</key><real>0.5</real>"
                             "<key>particleLifespan</key><real>0.4</real>"
                             "<key>speed</key><real>100</real>"
                             "<key>startParticleSize</key><real>8</real>"
                             "<key>textureFileName</key><string>none.png</string>"));
  FakeImages images;
  Engine e(EngineConfig{dir}, images);
  ParticleSystem system(e, "burst.plist");
  int peak = 0;
  for (int i = 0; i < 30; ++i) {
    system.update(1.0f / 60);
    // The peak shows that particles did appear; without it a system that never emitted would pass
    // the final checks.
    peak = std::max(peak, system.liveParticles());
  }
  EXPECT_GT(peak, 0);
  for (int i = 0; i < 60; ++i) system.update(1.0f / 60);
  EXPECT_EQ(system.liveParticles(), 0);
  EXPECT_TRUE(system.finished());
}

TEST_F(ParticleFileTest, TexturesAreNamedFromTheAssetRootWhateverTheRootLooksLike) {
  // An output stream does not create folders, so fx has to exist before the write below.
  std::filesystem::create_directories(dir + "/fx/tex");
  write("fx/puff.plist", plist("<key>maxParticles</key><integer>5</integer>"
                               "<key>textureFileName</key><string>tex/dot_4x4.png</string>"));
  // The same pack reached by an absolute and by a relative root.
  const std::string relative = std::filesystem::relative(dir).string();
  for (const std::string& root : {dir, relative}) {
    SCOPED_TRACE(root);
    FakeImages images;
    // A new engine for each root starts with an empty request list, which the count of one relies
    // on.
    Engine e(EngineConfig{root}, images);
    ParticleSystem system(e, "fx/puff.plist");
    ASSERT_EQ(e.images().requested().size(), 1u);
    EXPECT_EQ(e.images().requested()[0], "fx/tex/dot_4x4.png");
    EXPECT_NE(e.particles().get("fx/puff.plist").texture, nullptr);
  }
}

}  // namespace
}  // namespace cradle::testing
