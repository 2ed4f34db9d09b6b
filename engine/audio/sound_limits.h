// The largest sounds the game agrees to play. Effects are decoded whole, so both their file
// and their length are held small; music streams from its file as it plays.
#pragma once

#include <cstdint>

namespace engine {

// The game's effects are a few seconds and at most a few dozen kilobytes.
inline constexpr std::uint64_t kMaxEffectBytes = 4u << 20;
inline constexpr double kMaxEffectSeconds = 60;
// Its music is one loop of a minute or so.
inline constexpr std::uint64_t kMaxMusicBytes = 64u << 20;
inline constexpr double kMaxMusicSeconds = 30 * 60;

}  // namespace engine
