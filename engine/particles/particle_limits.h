// The sane range of every number a particle definition holds. A value past its range is
// replaced by the nearest end of it, with a warning naming the key and the limit, so a
// damaged or careless definition still plays as a sensible effect.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Live particles one system may hold; the game's largest effect has 150.
inline constexpr int kMaxParticles = 2000;
// Particles per second one system may start.
inline constexpr float kMaxEmissionRate = 10000;
// An embedded texture may inflate to this many bytes at most.
inline constexpr std::size_t kMaxTextureBytes = 32u << 20;
// The largest definition file read: the game's are a few kilobytes, and an embedded texture
// that inflates to the limit compresses to far less than this.
inline constexpr std::size_t kMaxParticleFileBytes = 16u << 20;

struct ValueRange {
  double min, max;
};

// The range of a numeric key of the definition; nullopt for keys without one (codes, names).
std::optional<ValueRange> particleValueRange(std::string_view key);

}  // namespace engine
