/*
 * Turns the live particles of an emitter into vertices and indices and checks the corners, texture
 * coordinates, colours and numbering. The fixture's emit makes an emitter with identical still
 * particles, the test appends their quads to the fixture's lists, and expectCorner compares single
 * vertices. Each particle gives four vertices, clockwise from the texture's top left, and six
 * indices for two triangles.
 */
#include "engine/particles/particle_quads.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_emitter.h"

namespace engine {
namespace {

// `count` still particles at the emitter, size 10, turned by `rotation`, orange.
class ParticleQuadsTest : public ::testing::Test {
 protected:
  void emit(float rotation, int count = 1) {
    ParticleDef d;
    d.max_particles = count;
    // Far more births are due in one step than any test asks for, so a single update fills the
    // count.
    d.emission_rate = 1e6f;
    d.lifespan = {5, 0};
    d.start_size = d.finish_size = {10, 0};
    d.rotation_start = d.rotation_end = {rotation, 0};
    d.start_color = d.finish_color = {1, 0.5f, 0, 1};
    emitter_ = std::make_unique<ParticleEmitter>(std::make_shared<const ParticleDef>(d), 1);
    emitter_->update(1.0f / 60, {});
    // A fatal check in a helper only leaves the helper, so the test itself still goes on after a
    // failure here.
    ASSERT_EQ(emitter_->liveCount(), count);
  }

  // Positions go through rotation and scaling and get a tolerance, while texture coordinates are
  // plain 0 or 1 and must match exactly.
  void expectCorner(int i, Vec2 at, float u, float v) {
    SCOPED_TRACE(i);
    const Vertex& p = vertices_[std::size_t(i)];
    EXPECT_NEAR(p.x, at.x, 1e-4);
    EXPECT_NEAR(p.y, at.y, 1e-4);
    EXPECT_EQ(p.u, u);
    EXPECT_EQ(p.v, v);
  }

  std::unique_ptr<ParticleEmitter> emitter_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

TEST_F(ParticleQuadsTest, UnturnedQuadCoversTheSizeWithTheWholeTexture) {
  emit(0);
  appendParticleQuads(*emitter_, Affine{}, 32, 32, vertices_, indices_);
  ASSERT_EQ(vertices_.size(), 4u);
  expectCorner(0, {-5, 5}, 0, 0);  // top left in points (y up)
  expectCorner(1, {5, 5}, 1, 0);
  expectCorner(2, {5, -5}, 1, 1);
  expectCorner(3, {-5, -5}, 0, 1);
  EXPECT_EQ(indices_, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // Half intensity is 127.5 and rounds up to 128.
  for (const Vertex& v : vertices_) EXPECT_EQ(v.color, (Color4{255, 128, 0, 255}));
}

// A clockwise quarter turn takes (x, y) to (y, -x), so the top left corner (-5, 5) lands on (5,
// 5).
TEST_F(ParticleQuadsTest, RotationTurnsClockwise) {
  emit(90);
  appendParticleQuads(*emitter_, Affine{}, 1, 1, vertices_, indices_);
  ASSERT_EQ(vertices_.size(), 4u);
  // The texture's top edge now faces +x.
  expectCorner(0, {5, 5}, 0, 0);
  expectCorner(1, {5, -5}, 1, 0);
  expectCorner(2, {-5, -5}, 1, 1);
  expectCorner(3, {-5, 5}, 0, 1);
}

// The size sets the width, and the height follows the 20 x 10 texture: 10 x 5 points. The top left
// corner (-5, 2.5) maps to (2 x -5 + 100, -2 x 2.5 + 50) = (90, 45).
TEST_F(ParticleQuadsTest, MapsToPixelsAndKeepsTextureAspect) {
  emit(0);
  const Affine to_pixels{2, 0, 0, -2, 100, 50};  // scale 2, y down, emitter at (100, 50)
  appendParticleQuads(*emitter_, to_pixels, 20, 10, vertices_, indices_);
  ASSERT_EQ(vertices_.size(), 4u);
  expectCorner(0, {90, 45}, 0, 0);  // 10 x 5 points, 20 x 10 pixels
  expectCorner(2, {110, 55}, 1, 1);
}

// New indices must count from the five vertices already there. The third quad starts at 5 + 8 =
// 13, so its last corner is 16.
TEST_F(ParticleQuadsTest, AppendsAfterWhatIsThere) {
  emit(0, 3);
  vertices_.resize(5);
  indices_ = {0, 1, 2};
  appendParticleQuads(*emitter_, Affine{}, 1, 1, vertices_, indices_);
  EXPECT_EQ(vertices_.size(), 5u + 12);
  ASSERT_EQ(indices_.size(), 3u + 18);
  EXPECT_EQ(std::vector<int>(indices_.begin() + 3, indices_.begin() + 9),
            (std::vector<int>{5, 6, 7, 5, 7, 8}));
  EXPECT_EQ(indices_.back(), 5 + 11);
}

// An emitter without a definition has no particles, and both lists must stay untouched.
TEST_F(ParticleQuadsTest, NoParticlesNoQuads) {
  ParticleEmitter idle(nullptr, 1);
  appendParticleQuads(idle, Affine{}, 1, 1, vertices_, indices_);
  EXPECT_TRUE(vertices_.empty());
  EXPECT_TRUE(indices_.empty());
}

}  // namespace
}  // namespace engine
