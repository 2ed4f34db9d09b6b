// Sprites and particle systems made from files that may be missing or broken.
#include "engine/scene/sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/particle_system.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

class SpriteTest : public EngineTest {};

TEST_F(SpriteTest, TakesTheImageSizeAndFollowsAReplacement) {
  Sprite s(engine(), "pic_30x40.png");
  EXPECT_EQ(s.contentSize(), (Size{30, 40}));
  s.setImage("pic_8x6.png");
  EXPECT_EQ(s.contentSize(), (Size{8, 6}));
}

TEST_F(SpriteTest, EachFileIsDecodedOnce) {
  Sprite a(engine(), "pic_30x40.png");
  Sprite b(engine(), "pic_30x40.png");
  Sprite c(engine(), "missing.png");
  Sprite d(engine(), "missing.png");
  EXPECT_EQ(images_.decodes, 2);
}

TEST_F(SpriteTest, AMissingImageGivesAnEmptySpriteAndOneWarning) {
  Sprite s(engine(), "nowhere.png");
  Sprite again(engine(), "nowhere.png");
  EXPECT_EQ(s.contentSize(), (Size{0, 0}));
  EXPECT_EQ(s.image(), nullptr);
  ASSERT_EQ(warnings(), 1);
  EXPECT_NE(engine().log().lines().back().text.find("nowhere.png"), std::string::npos);
}

class ParticleFileTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& body) {
    std::ofstream(dir + "/" + name) << body;
  }
  std::string dir = ::testing::TempDir();
};

std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

TEST_F(ParticleFileTest, MalformedDefinitionGivesAnEmptySystemAndOneWarning) {
  write("broken.plist", "<plist><dict><key>maxParticles</key><real>10");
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
    peak = std::max(peak, system.liveParticles());
  }
  EXPECT_GT(peak, 0);
  for (int i = 0; i < 60; ++i) system.update(1.0f / 60);
  EXPECT_EQ(system.liveParticles(), 0);
  EXPECT_TRUE(system.finished());
}

TEST_F(ParticleFileTest, TexturesAreNamedFromTheAssetRootWhateverTheRootLooksLike) {
  std::filesystem::create_directories(dir + "/fx/tex");
  write("fx/puff.plist", plist("<key>maxParticles</key><integer>5</integer>"
                               "<key>textureFileName</key><string>tex/dot_4x4.png</string>"));
  // The same pack reached by an absolute and by a relative root.
  const std::string relative = std::filesystem::relative(dir).string();
  for (const std::string& root : {dir, relative}) {
    SCOPED_TRACE(root);
    FakeImages images;
    Engine e(EngineConfig{root}, images);
    ParticleSystem system(e, "fx/puff.plist");
    ASSERT_EQ(e.images().requested().size(), 1u);
    EXPECT_EQ(e.images().requested()[0], "fx/tex/dot_4x4.png");
    EXPECT_NE(e.particles().get("fx/puff.plist").texture, nullptr);
  }
}

}  // namespace
}  // namespace cradle::testing
