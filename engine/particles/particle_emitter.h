// Plays one particle definition: emits, moves and ages particles. Knows nothing of nodes;
// the owner passes the emitter's position each frame and draws what it reads back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/particles/particle_def.h"

namespace engine {

// Deterministic per-emitter randomness (splitmix64), so a headless run repeats exactly.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // Uniform in [-1, 1).
  float signedUnit();
  float spread(const Spread& s) { return s.base + s.variance * signedUnit(); }

 private:
  std::uint64_t state_;
};

// What drawing needs of one live particle, kept current by update().
struct ParticleLook {
  Vec2 position;       // points in the emitter's drawing space, from its current position
  float size = 0;      // diameter in points
  float rotation = 0;  // degrees, clockwise
  Color4 color;
};

class ParticleEmitter {
 public:
  // `def` nullptr gives an emitter that is finished from the start.
  ParticleEmitter(std::shared_ptr<const ParticleDef> def, std::uint32_t seed);

  // Advances by `dt` seconds with the emitter now at `emitter_position` (the owner's space).
  // `owner_to_drawing` turns a distance in the owner's space into the space particles are
  // drawn in (only its linear part counts): a scaled or turned node passes the inverse of its
  // scale and rotation, so free particles keep their place in the owner's space.
  // Returns at once when finished.
  void update(float dt, Vec2 emitter_position, const Affine& owner_to_drawing = {});

  bool emitting() const { return emitting_; }
  // Not emitting and no live particles: nothing more will happen until reset().
  bool finished() const { return !emitting_ && particles_.empty(); }
  int liveCount() const { return int(particles_.size()); }
  const ParticleLook& particle(int i) const { return particles_[std::size_t(i)].look; }

  // Live particles run out; no new ones.
  void stopEmitting();
  // Back to the state right after construction, seed included.
  void reset();

  const ParticleDef* def() const { return def_.get(); }
  float elapsed() const { return elapsed_; }

 private:
  struct Particle {
    ParticleLook look;
    Vec2 origin;  // emitter position at birth, owner's space (free particles only)
    Vec2 offset;  // from origin: the spawn spread plus the motion so far
    Vec2 velocity;
    Vec2 centre;  // spawn spread, around which a radius-mode particle circles
    float radial_accel, tangential_accel;
    // Radius mode: angle at birth and its speed; radius at birth and its change over life.
    float angle, degrees_per_second, radius, radius_change;
    // Looks at birth and their change over the whole life, interpolated by age / life.
    float size, size_change;
    float rotation, rotation_change;
    float color[4], color_change[4];
    float age, life;  // seconds
  };

  void emit(float dt);
  void spawn();
  void spawnMotion(Particle& p);
  void spawnLooks(Particle& p);
  void advance(Particle& p, float dt) const;
  void refreshLook(Particle& p) const;
  void release();

  std::shared_ptr<const ParticleDef> def_;
  std::uint32_t seed_;
  ParticleRandom random_;
  std::vector<Particle> particles_;
  Vec2 position_;
  Affine owner_to_drawing_;
  float elapsed_ = 0;
  float emit_counter_ = 0;
  bool emitting_ = false;
};

}  // namespace engine
