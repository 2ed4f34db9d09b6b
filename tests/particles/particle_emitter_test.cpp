/*
 * Steps a ParticleEmitter at a fixed 60 updates a second and checks what its live particles look
 * like afterwards. Each test starts from a plain definition, changes the fields it is about,
 * shares it with an emitter under a fixed seed, and then reads the live count and the particle
 * looks. Positions are relative to the emitter, so the tests that move it pass a new place to each
 * update. A particle is born during an update with age zero, which is why many tests make one
 * separate update before they measure time.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60;

// A still, plain effect; each test changes what it is about.
ParticleDef plainDef() {
  // Ten particles a second living one second settle at about ten alive, far below the limit of
  // 100, so the limit does not interfere unless a test lowers it or raises the rate.
  ParticleDef d;
  d.max_particles = 100;
  d.emission_rate = 10;
  d.lifespan = {1, 0};
  d.start_size = {10, 0};
  d.finish_size = {10, 0};
  return d;
}

// One particle, born on the first update.
ParticleDef singleDef() {
  ParticleDef d = plainDef();
  d.max_particles = 1;
  // At this rate more than 16 births are due in the first step of 1/60 s. The limit of one lets a
  // single particle through and holds back the rest while it lives.
  d.emission_rate = 1000;
  return d;
}

std::shared_ptr<const ParticleDef> share(ParticleDef d) {
  return std::make_shared<const ParticleDef>(std::move(d));
}

// The step count is rounded, not truncated: 0.45 s must give 27 steps even if the float division
// lands just below 27.
void run(ParticleEmitter& e, float seconds, Vec2 at = {}) {
  for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) e.update(kStep, at);
}

TEST(ParticleEmitterTest, DurationStopsEmissionThenParticlesRunOut) {
  ParticleDef d = plainDef();
  d.duration = 0.5f;
  d.emission_rate = 40;
  d.lifespan = {1, 0.2f};
  ParticleEmitter e(share(d), 1);
  run(e, 0.45f);
  EXPECT_TRUE(e.emitting());
  run(e, 0.1f);
  EXPECT_FALSE(e.emitting());
  int peak = e.liveCount();
  EXPECT_NEAR(peak, 20, 1);  // 40 per second for half a second
  for (int i = 0; i < 30; ++i) {
    e.update(kStep, {});
    EXPECT_LE(e.liveCount(), peak);
  }
  EXPECT_FALSE(e.finished());  // the last born live at least 0.8 s
  run(e, 0.7f);                // and at most 1.2 s
  EXPECT_EQ(e.liveCount(), 0);
  EXPECT_TRUE(e.finished());
}

TEST(ParticleEmitterTest, ForeverKeepsEmittingAtASteadyCount) {
  ParticleDef d = plainDef();
  d.duration = -1;
  ParticleEmitter e(share(d), 1);
  run(e, 30);
  EXPECT_TRUE(e.emitting());
  EXPECT_FALSE(e.finished());
  EXPECT_NEAR(e.liveCount(), 10, 1);  // rate x lifespan
}

// A rate of 0.5 gives under a hundredth of a particle per step, so the emitter must carry the
// fraction over from update to update: 0.5 x 4.1 s comes to 2. The lifespan of 100 s keeps deaths
// out of the count.
TEST(ParticleEmitterTest, EmitsAtTheRateIncludingFractions) {
  struct Case {
    float rate, seconds;
    int expected;
  } cases[] = {{30, 1, 30}, {0.5f, 4.1f, 2}, {120, 0.5f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    ParticleDef d = plainDef();
    d.emission_rate = c.rate;
    d.lifespan = {100, 0};
    ParticleEmitter e(share(d), 1);
    run(e, c.seconds);
    EXPECT_NEAR(e.liveCount(), c.expected, 1);
  }
}

// The rate and lifespan ask for about 500 at once, twenty times the limit. Lifespans from 0.1 to
// 0.9 s make slots free up and refill during the run.
TEST(ParticleEmitterTest, NeverExceedsMaxParticles) {
  ParticleDef d = plainDef();
  d.max_particles = 25;
  d.emission_rate = 1000;
  d.lifespan = {0.5f, 0.4f};
  ParticleEmitter e(share(d), 3);
  int most = 0;
  for (int i = 0; i < 300; ++i) {
    e.update(kStep, {});
    ASSERT_LE(e.liveCount(), 25);
    most = std::max(most, e.liveCount());
  }
  // Without this, an emitter that stayed far below the limit would also pass.
  EXPECT_EQ(most, 25);
  e.update(10, {});  // one long frame must not burst past the limit either
  EXPECT_LE(e.liveCount(), 25);
}

// Every value drawn with variance, so any difference in the random stream shows.
ParticleDef variedDef() {
  ParticleDef d = plainDef();
  d.lifespan = {1, 0.5f};
  // The variance reaches to either side of the base, so an angle of 90 with variance 180 covers
  // the full circle.
  d.angle = {90, 180};
  d.speed = {100, 50};
  d.gravity = {0, -30};
  d.radial_accel = {10, 10};
  d.tangential_accel = {5, 20};
  d.source_variance = {20, 10};
  d.start_size = {20, 10};
  d.finish_size = {5, 5};
  d.start_color = {0.5f, 0.5f, 0.5f, 1};
  d.start_color_variance = {0.5f, 0.5f, 0.5f, 0};
  d.rotation_start = {0, 180};
  d.rotation_end = {90, 90};
  return d;
}

// Compares particles index by index with exact equality, as the same seed and the same steps must
// give the same floats. The counts are compared first so that the index is valid for both
// emitters.
bool sameLooks(const ParticleEmitter& a, const ParticleEmitter& b) {
  if (a.liveCount() != b.liveCount()) return false;
  for (int i = 0; i < a.liveCount(); ++i) {
    const ParticleLook &p = a.particle(i), &q = b.particle(i);
    if (!(p.position == q.position) || p.size != q.size || p.rotation != q.rotation ||
        !(p.color == q.color)) {
      return false;
    }
  }
  return true;
}

// The path depends only on the step number, so emitters run separately still visit the same
// places.
void runMoving(ParticleEmitter& e, int steps) {
  for (int i = 0; i < steps; ++i) e.update(kStep, {float(i), 100 - float(i) / 2});
}

TEST(ParticleEmitterTest, SameSeedRepeatsExactly) {
  auto def = share(variedDef());
  ParticleEmitter a(def, 42), b(def, 42), other(def, 43);
  runMoving(a, 200);
  runMoving(b, 200);
  runMoving(other, 200);
  // Two emitters without particles would count as equal, so the comparison needs some alive.
  ASSERT_GT(a.liveCount(), 3);
  EXPECT_TRUE(sameLooks(a, b));
  EXPECT_FALSE(sameLooks(a, other));
}

// The 77 earlier steps use up random numbers, age particles and move the emitter, and stopping it
// sets one more piece of state. If reset left any of that behind, the replay would differ from the
// new emitter.
TEST(ParticleEmitterTest, ResetReplaysLikeANewEmitter) {
  auto def = share(variedDef());
  ParticleEmitter fresh(def, 9), reused(def, 9);
  runMoving(reused, 77);
  reused.stopEmitting();
  reused.reset();
  EXPECT_TRUE(reused.emitting());
  EXPECT_EQ(reused.liveCount(), 0);
  runMoving(fresh, 120);
  runMoving(reused, 120);
  EXPECT_TRUE(sameLooks(fresh, reused));
}

TEST(ParticleEmitterTest, StopEmittingLetsLiveParticlesRunOut) {
  ParticleEmitter e(share(plainDef()), 1);
  run(e, 0.5f);
  int live = e.liveCount();
  ASSERT_GT(live, 0);
  e.stopEmitting();
  EXPECT_FALSE(e.finished());
  e.update(kStep, {});
  // The oldest particle is just over half a second old, against a lifespan of one second.
  EXPECT_EQ(e.liveCount(), live);  // none born, none old enough to die yet
  run(e, 1);
  EXPECT_TRUE(e.finished());
}

// The last birth is at about 0.1 s and lives 0.2 s, so half a second is ample. After that even
// whole-second updates at another place must change nothing, including the elapsed time.
TEST(ParticleEmitterTest, FinishedEmitterStaysFinished) {
  ParticleDef d = plainDef();
  d.duration = 0.1f;
  d.lifespan = {0.2f, 0};
  d.emission_rate = 100;
  ParticleEmitter e(share(d), 1);
  run(e, 0.5f);
  ASSERT_TRUE(e.finished());
  float elapsed = e.elapsed();
  for (int i = 0; i < 100; ++i) e.update(1, {50, 50});
  EXPECT_TRUE(e.finished());
  EXPECT_FALSE(e.emitting());
  EXPECT_EQ(e.liveCount(), 0);
  EXPECT_EQ(e.elapsed(), elapsed);
}

TEST(ParticleEmitterTest, NoDefinitionIsFinishedFromTheStart) {
  ParticleEmitter e(nullptr, 1);
  e.update(kStep, {});
  EXPECT_TRUE(e.finished());
  EXPECT_EQ(e.liveCount(), 0);
}

// A free particle shifts by the opposite of the emitter's move, put through the linear part of the
// transform. The move (100, -40) gives (-100, 40), doubled to (-200, 80) at half scale. The
// quarter turn maps x to y and y to -x, so the same shift becomes (40, 100).
TEST(ParticleEmitterTest, FreeParticlesStayWhileRelativeOnesFollow) {
  // Drawn at half scale: the owner's distances double in drawing space; the shift is ignored.
  const Affine half_scale{2, 0, 0, 2, 7, 9};
  struct Case {
    PositionType type;
    Affine to_drawing;
    Vec2 expected;  // relative to the emitter after it moved by (100, -40)
  } cases[] = {{PositionType::kFree, {}, {-100, 40}},
               {PositionType::kRelative, {}, {0, 0}},
               {PositionType::kFree, half_scale, {-200, 80}},
               {PositionType::kFree, {0, -1, 1, 0, 0, 0}, {40, 100}},  // turned a quarter
               {PositionType::kRelative, half_scale, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.type) << " " << c.to_drawing.a << " " << c.to_drawing.b);
    ParticleDef d = singleDef();
    d.position_type = c.type;
    ParticleEmitter e(share(d), 1);
    e.update(kStep, {10, 10}, c.to_drawing);
    ASSERT_EQ(e.liveCount(), 1);
    EXPECT_EQ(e.particle(0).position, (Vec2{0, 0}));
    e.update(kStep, {110, -30}, c.to_drawing);
    EXPECT_NEAR(e.particle(0).position.x, c.expected.x, 1e-4);
    EXPECT_NEAR(e.particle(0).position.y, c.expected.y, 1e-4);
  }
}

// Gravity adds half its value after one second: -100 gives -50, and in the last case 20 adds 10 to
// the 70.7 from the angle.
TEST(ParticleEmitterTest, GravityModeMovesByAngleSpeedAndGravity) {
  struct Case {
    float angle, speed;
    Vec2 gravity, expected;  // after one second
  } cases[] = {
      {0, 100, {0, 0}, {100, 0}},  {90, 100, {0, 0}, {0, 100}},
      {180, 50, {0, 0}, {-50, 0}}, {270, 100, {0, 0}, {0, -100}},
      {0, 0, {0, -100}, {0, -50}}, {45, 100, {20, 0}, {80.7f, 70.7f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    ParticleDef d = singleDef();
    d.lifespan = {5, 0};
    d.angle = {c.angle, 0};
    d.speed = {c.speed, 0};
    d.gravity = c.gravity;
    ParticleEmitter e(share(d), 1);
    // Birth takes this update, so the following second ages the particle by exactly 60 steps.
    e.update(kStep, {});
    run(e, 1);
    // Stepping 60 times overshoots the exact parabola by about 1/60 of the gravity term.
    EXPECT_NEAR(e.particle(0).position.x, c.expected.x, 1.0);
    EXPECT_NEAR(e.particle(0).position.y, c.expected.y, 1.0);
  }
}

TEST(ParticleEmitterTest, RadialPushesOutAndTangentialTurnsCounterClockwise) {
  ParticleDef d = plainDef();
  d.max_particles = 50;
  d.emission_rate = 1000;
  d.lifespan = {5, 0};
  d.source_variance = {10, 0};  // born on the x axis, either side
  d.radial_accel = {100, 0};
  d.tangential_accel = {50, 0};
  ParticleEmitter e(share(d), 5);
  e.update(0.05f, {});  // 1000 a second fills all 50 slots in three steps' time
  ASSERT_EQ(e.liveCount(), 50);
  std::vector<float> start_x;
  for (int i = 0; i < 50; ++i) start_x.push_back(e.particle(i).position.x);
  // The radial push alone moves a particle about 0.5 x 100 x 0.5² = 12.5 points, well past the
  // margin of 5 checked below.
  run(e, 0.5f);
  for (int i = 0; i < 50; ++i) {
    Vec2 p = e.particle(i).position;
    SCOPED_TRACE(start_x[std::size_t(i)]);
    EXPECT_GT(std::abs(p.x), std::abs(start_x[std::size_t(i)]) + 5);  // pushed outward
    EXPECT_GT(p.x * p.y, 0);  // +x side turned up, -x side turned down
  }
}

// The radius shrinks from 100 to 0 over the lifespan while the angle grows by 90 degrees a second.
// Half way the radius is 50 at 45 degrees, and 50 x cos 45° = 35.36 on both axes.
TEST(ParticleEmitterTest, RadiusModeCirclesInwardOverLife) {
  ParticleDef d = singleDef();
  d.mode = EmitterMode::kRadius;
  d.lifespan = {1, 0};
  d.max_radius = {100, 0};
  d.min_radius = {0, 0};
  d.rotate_per_second = {90, 0};
  ParticleEmitter e(share(d), 1);
  e.update(kStep, {});
  EXPECT_NEAR(e.particle(0).position.x, 100, 1e-3);
  EXPECT_NEAR(e.particle(0).position.y, 0, 1e-3);
  run(e, 0.5f);  // 45 degrees on, half way in
  EXPECT_NEAR(e.particle(0).position.x, 35.36, 0.05);
  EXPECT_NEAR(e.particle(0).position.y, 35.36, 0.05);
}

TEST(ParticleEmitterTest, LooksGoFromStartToFinishOverLife) {
  ParticleDef d = singleDef();
  d.lifespan = {2, 0};
  d.start_size = {10, 0};
  d.finish_size = {30, 0};
  d.rotation_start = {0, 0};
  d.rotation_end = {90, 0};
  d.start_color = {1, 0, 0, 1};
  d.finish_color = {0, 0, 1, 0};
  ParticleEmitter e(share(d), 1);
  e.update(kStep, {});
  EXPECT_FLOAT_EQ(e.particle(0).size, 10);
  EXPECT_EQ(e.particle(0).color, (Color4{255, 0, 0, 255}));
  // One second is half the lifespan, so each look is at its midpoint: 10 to 30 gives 20, and a
  // channel between 0 and 1 gives 127.5, hence the tolerance of 1.
  run(e, 1);
  const ParticleLook& p = e.particle(0);
  EXPECT_NEAR(p.size, 20, 0.01);
  EXPECT_NEAR(p.rotation, 45, 0.01);
  EXPECT_NEAR(p.color.r, 128, 1);
  EXPECT_EQ(p.color.g, 0);
  EXPECT_NEAR(p.color.b, 128, 1);
  EXPECT_NEAR(p.color.a, 128, 1);
}

// 400 samples are enough to come within 1 of both ends of 40..60 if the draw is even, and the
// fixed seed makes the outcome repeatable.
TEST(ParticleEmitterTest, VarianceSpreadsAroundTheBaseAndKeepSizeHoldsEach) {
  ParticleDef d = plainDef();
  d.max_particles = 400;
  d.emission_rate = 1e6f;
  d.lifespan = {10, 0};
  d.start_size = {50, 10};
  d.finish_size = d.start_size;
  d.keep_size = true;
  ParticleEmitter e(share(d), 11);
  e.update(kStep, {});
  ASSERT_EQ(e.liveCount(), 400);
  std::vector<float> sizes;
  float low = 1e9f, high = -1e9f, sum = 0;
  for (int i = 0; i < 400; ++i) {
    float s = e.particle(i).size;
    sizes.push_back(s);
    low = std::min(low, s);
    high = std::max(high, s);
    sum += s;
  }
  EXPECT_GE(low, 40);
  EXPECT_LE(high, 60);
  EXPECT_LT(low, 41);  // the whole range is used
  EXPECT_GT(high, 59);
  EXPECT_NEAR(sum / 400, 50, 1);
  run(e, 5);
  // The finish size has a variance of its own, so a second draw would make particles grow or
  // shrink. keep_size must hold each one at its own first size. None dies within 5 of its 10
  // seconds, so the indices still match.
  for (int i = 0; i < 400; ++i) EXPECT_FLOAT_EQ(e.particle(i).size, sizes[std::size_t(i)]);
}

}  // namespace
}  // namespace engine
