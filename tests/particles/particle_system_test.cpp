// Where a particle system's particles land on screen while the node is scaled, turned and moved.
#include "engine/scene/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/fake_images.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60;
// The one particle sits still this far along the node's own +x axis from the emitter.
constexpr Vec2 kOffset{30, 0};

// Keeps the centre of every particle quad drawn.
class QuadCentres : public Renderer {
 public:
  int width() const override { return 100; }
  int height() const override { return 100; }
  void beginFrame(Color4) override {}
  void drawTriangles(const Image*, const Vertex* v, int count, const int*, int,
                     BlendMode) override {
    for (int i = 0; i + 3 < count; i += 4) {
      centres.push_back({(v[i].x + v[i + 2].x) / 2, (v[i].y + v[i + 2].y) / 2});
    }
  }
  void fillRect(float, float, float, float, Color4) override {}
  void outlineRect(float, float, float, float, Color4) override {}
  void clipTo(const Rect*) override {}
  void drawText(float, float, const std::string&, Color4) override {}
  void endFrame() override {}
  bool savePng(const std::string&) override { return false; }
  bool readPixel(int, int, Color4&) override { return false; }

  std::vector<Vec2> centres;
};

struct Placement {
  float scale_x, scale_y, rotation;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << "scale " << p.scale_x << " x " << p.scale_y << ", turned " << p.rotation;
}

class ParticleSystemMoveTest : public ::testing::TestWithParam<Placement> {
 protected:
  // A system whose single particle is born on the first update and never moves by itself,
  // under a parent that is itself moved and scaled (as a game layer is).
  ParticleSystem* makeSystem(int position_type) {
    const std::string file = "still_" + std::to_string(position_type) + ".plist";
    std::ofstream(dir_ + "/" + file) << "<plist><dict>"
                                        "<key>emitterType</key><integer>1</integer>"
                                        "<key>maxParticles</key><integer>1</integer>"
                                        "<key>emissionRate</key><real>1000</real>"
                                        "<key>particleLifespan</key><real>10</real>"
                                        "<key>maxRadius</key><real>30</real>"
                                        "<key>minRadius</key><real>30</real>"
                                        "<key>startParticleSize</key><real>4</real>"
                                        "<key>finishParticleSize</key><real>4</real>"
                                        "<key>positionType</key><integer>" +
                                            std::to_string(position_type) +
                                            "</integer>"
                                            "</dict></plist>";
    parent_->setPosition(40, 60);
    parent_->setScale(1.5f);
    auto* system = parent_->addChild(make<ParticleSystem>(engine_, "fx", file));
    system->setPosition(100, 50);
    system->setScale(GetParam().scale_x, GetParam().scale_y);
    system->setRotation(GetParam().rotation);
    return system;
  }

  // Where the particle is drawn, in world points.
  Vec2 drawn(ParticleSystem& system) {
    QuadCentres renderer;
    system.draw(renderer, system.nodeToWorldTransform(), 255);
    EXPECT_EQ(renderer.centres.size(), 1u);
    return renderer.centres.empty() ? Vec2{} : renderer.centres.front();
  }

  // Moves the emitter a step at a time, as a tool effect is dragged while it emits.
  void drag(ParticleSystem& system) {
    for (int i = 0; i < 10; ++i) {
      system.setPosition(system.position() + Vec2{20, -4});
      system.update(kStep);
    }
  }

  std::string dir_ =
      ::testing::TempDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  cradle::testing::FakeImages images_;
  Engine engine_{EngineConfig{makeDir(dir_)}, images_};
  std::unique_ptr<Node> parent_ = std::make_unique<Node>(engine_);

 private:
  static std::string makeDir(const std::string& dir) {
    std::filesystem::create_directories(dir);
    return dir;
  }
};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2) << "y " << actual.y;
  EXPECT_NEAR(actual.y, expected.y, 1e-2) << "x " << actual.x;
}

TEST_P(ParticleSystemMoveTest, FreeParticleStaysWhereItWasBorn) {
  ParticleSystem* system = makeSystem(0);
  system->update(kStep);
  ASSERT_EQ(system->liveParticles(), 1);
  const Vec2 born = drawn(*system);
  // Born under the node's own scale and rotation.
  expectNear(born, system->nodeToWorldTransform().apply(kOffset));
  drag(*system);
  expectNear(drawn(*system), born);
}

TEST_P(ParticleSystemMoveTest, RelativeParticleMovesWithTheNode) {
  ParticleSystem* system = makeSystem(1);
  system->update(kStep);
  ASSERT_EQ(system->liveParticles(), 1);
  const Vec2 born = drawn(*system);
  expectNear(born, system->nodeToWorldTransform().apply(kOffset));
  drag(*system);
  const Vec2 now = drawn(*system);
  expectNear(now, system->nodeToWorldTransform().apply(kOffset));
  EXPECT_GT(std::hypot(now.x - born.x, now.y - born.y), 200);  // 1.5 x 204 points away
}

INSTANTIATE_TEST_SUITE_P(Placements, ParticleSystemMoveTest,
                         ::testing::Values(Placement{1, 1, 0}, Placement{0.5f, 0.5f, 0},
                                           Placement{2, 2, 0}, Placement{1, 1, 90},
                                           Placement{0.5625f, 0.5625f, 30},
                                           Placement{0.5f, 2, 45}));

}  // namespace
}  // namespace engine
