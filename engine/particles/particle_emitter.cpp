/*
 * Simulates one running effect. Each update ages the live particles, removes the dead, moves the
 * rest and then spawns new ones, leaving every survivor with a look ready to draw. Random values
 * are drawn at birth only; after that a particle follows from its stored values and the time
 * steps. Reset restarts the generator from the same seed, so equal updates replay the same effect.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/portable_math.h"

namespace engine {
namespace {

// Enough for any effect the game ships; a larger maxParticles still works, growing on demand.
constexpr int kMaxReserve = 4096;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Degrees run counter-clockwise from +x: 90 with length 10 gives about (0, 10).
Vec2 polar(float degrees, float length) {
  float a = degrees * kRadiansPerDegree;
  return {portableCos(a) * length, portableSin(a) * length};
}

unsigned char channel(float v) {
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void drawColor(ParticleRandom& random, const ColorF& base, const ColorF& variance, float out[4]) {
  // A number is drawn even when the variance is 0, so changing a variance does not shift the later
  // draws.
  out[0] = std::clamp(base.r + variance.r * random.signedUnit(), 0.0f, 1.0f);
  out[1] = std::clamp(base.g + variance.g * random.signedUnit(), 0.0f, 1.0f);
  out[2] = std::clamp(base.b + variance.b * random.signedUnit(), 0.0f, 1.0f);
  out[3] = std::clamp(base.a + variance.a * random.signedUnit(), 0.0f, 1.0f);
}

}  // namespace

std::uint64_t ParticleRandom::next() {
  // SplitMix64: the state only steps by a constant and the mixing below scrambles a copy, so a
  // seed of 0 works too.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float ParticleRandom::signedUnit() {
  // The top 24 bits fill a float's mantissa exactly.
  return float(next() >> 40) * (2.0f / 16777216.0f) - 1.0f;
}

ParticleEmitter::ParticleEmitter(std::shared_ptr<const ParticleDef> def, std::uint32_t seed)
    : def_(std::move(def)), seed_(seed), random_(seed) {
  reset();
}

void ParticleEmitter::reset() {
  random_ = ParticleRandom(seed_);
  particles_.clear();
  elapsed_ = 0;
  emit_counter_ = 0;
  emitting_ = def_ != nullptr;
  if (def_) particles_.reserve(std::size_t(std::min(def_->max_particles, kMaxReserve)));
}

void ParticleEmitter::stopEmitting() {
  emitting_ = false;
  // With particles still alive the buffer stays until update() sees the last one die.
  if (particles_.empty()) release();
}

void ParticleEmitter::release() {
  // A spent burst may sit in a level for minutes; it should not keep its buffer.
  particles_.clear();
  // clear() alone would keep the capacity.
  particles_.shrink_to_fit();
}

void ParticleEmitter::update(float dt, Vec2 emitter_position, const Affine& owner_to_drawing) {
  if (finished()) return;
  // Written this way round so that NaN becomes 0 as well as negative steps.
  if (!(dt > 0)) dt = 0;
  position_ = emitter_position;
  owner_to_drawing_ = owner_to_drawing;
  // The transform is applied to a difference between two points, so its translation must not
  // count.
  owner_to_drawing_.tx = owner_to_drawing_.ty = 0;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap, so order is not kept; i stays put so that the moved one
      // is updated too.
      if (i + 1 != particles_.size()) p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Reached only with age below life, so life is above 0 and advance() can divide by it.
    advance(p, dt);
    refreshLook(p);
    ++i;
  }
  // Emitting after the loop leaves newborns at age 0 for this step.
  if (emitting_) emit(dt);
  if (finished()) release();
}

void ParticleEmitter::emit(float dt) {
  // Only the part of this step that lies within the duration emits.
  float step = dt;
  // With duration 1, elapsed 0.95 and dt 0.1, only 0.05 counts.
  if (def_->duration >= 0) step = std::clamp(def_->duration - elapsed_, 0.0f, dt);
  elapsed_ += dt;
  if (def_->emission_rate > 0) {
    // The fraction carries over: 30 per second over 0.05 s gives 1.5, so one spawns and 0.5 waits;
    // the next step reaches 2.
    emit_counter_ += def_->emission_rate * step;
    float due = std::floor(emit_counter_);
    emit_counter_ -= due;
    // What does not fit below maxParticles is dropped, not saved up for a later burst.
    float room = float(def_->max_particles - liveCount());
    // The minimum is taken in float, before the cast, so a huge due count cannot overflow int.
    int count = int(std::min(due, room));
    for (int n = 0; n < count; ++n) spawn();
  }
  if (def_->duration >= 0 && elapsed_ >= def_->duration) emitting_ = false;
}

void ParticleEmitter::spawn() {
  Particle p{};
  p.life = std::max(0.0f, random_.spread(def_->lifespan));
  p.origin = position_;
  p.centre = {def_->source_variance.x * random_.signedUnit(),
              def_->source_variance.y * random_.signedUnit()};
  p.offset = p.centre;
  spawnMotion(p);
  spawnLooks(p);
  refreshLook(p);
  particles_.push_back(p);
}

void ParticleEmitter::spawnMotion(Particle& p) {
  const ParticleDef& d = *def_;
  if (d.mode == EmitterMode::kGravity) {
    p.velocity = polar(random_.spread(d.angle), random_.spread(d.speed));
    p.radial_accel = random_.spread(d.radial_accel);
    p.tangential_accel = random_.spread(d.tangential_accel);
    return;
  }
  p.angle = random_.spread(d.angle);
  p.radius = random_.spread(d.max_radius);
  // Stored as a change over the whole life: from 100 to 20 is -80, so the radius is 60 halfway.
  p.radius_change = random_.spread(d.min_radius) - p.radius;
  p.degrees_per_second = random_.spread(d.rotate_per_second);
  p.offset = p.centre + polar(p.angle, p.radius);
}

void ParticleEmitter::spawnLooks(Particle& p) {
  const ParticleDef& d = *def_;
  p.size = std::max(0.0f, random_.spread(d.start_size));
  // keep_size reuses this particle's own drawn size, making the change 0.
  float finish = d.keep_size ? p.size : std::max(0.0f, random_.spread(d.finish_size));
  p.size_change = finish - p.size;
  p.rotation = random_.spread(d.rotation_start);
  p.rotation_change = random_.spread(d.rotation_end) - p.rotation;
  float finish_color[4];
  drawColor(random_, d.start_color, d.start_color_variance, p.color);
  drawColor(random_, d.finish_color, d.finish_color_variance, finish_color);
  for (int c = 0; c < 4; ++c) p.color_change[c] = finish_color[c] - p.color[c];
}

void ParticleEmitter::advance(Particle& p, float dt) const {
  const ParticleDef& d = *def_;
  if (d.mode == EmitterMode::kRadius) {
    float t = p.age / p.life;
    // Computed from age alone, so the path does not depend on step size.
    p.offset =
        p.centre + polar(p.angle + p.degrees_per_second * p.age, p.radius + p.radius_change * t);
    return;
  }
  // Radial and tangential pushes are taken from the emitter's point at birth to the particle.
  Vec2 radial;
  float length = portableHypot(p.offset.x, p.offset.y);
  // At the emitter's point there is no direction, and dividing would fail. An offset of (3, 4)
  // gives radial (0.6, 0.8) and tangential (-0.8, 0.6).
  if (length > 0) radial = p.offset * (1.0f / length);
  Vec2 tangential{-radial.y, radial.x};
  Vec2 accel = radial * p.radial_accel + tangential * p.tangential_accel + d.gravity;
  p.velocity = p.velocity + accel * dt;
  // Uses the velocity just updated; swapping the two lines would change every path.
  p.offset = p.offset + p.velocity * dt;
}

void ParticleEmitter::refreshLook(Particle& p) const {
  // A life of 0 goes straight to the finish look instead of dividing by zero.
  float t = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1.0f;
  ParticleLook& look = p.look;
  look.position = p.offset;
  // A free particle stays where it was born in the owner's space however far the emitter went.
  if (def_->position_type == PositionType::kFree) {
    // If the emitter moved from x = 0 to 10, this adds -10 in the owner's space, cancelling the
    // move.
    look.position = look.position + owner_to_drawing_.apply(p.origin - position_);
  }
  look.size = p.size + p.size_change * t;
  look.rotation = p.rotation + p.rotation_change * t;
  look.color = {
      channel(p.color[0] + p.color_change[0] * t), channel(p.color[1] + p.color_change[1] * t),
      channel(p.color[2] + p.color_change[2] * t), channel(p.color[3] + p.color_change[3] * t)};
}

}  // namespace engine
