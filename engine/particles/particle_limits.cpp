/*
 * Gives the limits of one definition value by its key: the blend destination and the colour
 * variances are settled in code, the rest by a table searched from top to bottom. Keys must match
 * exactly, case included, and an unknown one gives nullopt rather than a default range. No value
 * is clamped here; the function only hands back the two ends.
 */
#include "engine/particles/particle_limits.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// One bound serves positions, speeds, accelerations and radii alike, so changing it moves the
// limit of each of them.
constexpr double kFar = 1e5;        // points, points per second (squared)
constexpr double kTurns = 36000;    // degrees: a hundred turns
constexpr double kSize = 2048;      // particle diameter in points
constexpr double kLifespan = 60;    // seconds
constexpr double kDuration = 3600;  // seconds

// The count has to match the rows: too small does not compile, too large leaves blank rows at the
// end. The lifespan keys appear in both spellings because the comparison is case-sensitive.
constexpr std::array<std::pair<std::string_view, ValueRange>, 44> kRanges{{
    {"maxParticles", {0, kMaxParticles}},  // 0 and below: no effect at all
    {"duration", {-1, kDuration}},
    {"emissionRate", {0, kMaxEmissionRate}},
    {"particleLifespan", {0, kLifespan}},
    {"particleLifeSpan", {0, kLifespan}},
    {"particleLifespanVariance", {-kLifespan, kLifespan}},
    {"particleLifeSpanVariance", {-kLifespan, kLifespan}},
    {"angle", {-kTurns, kTurns}},
    {"angleVariance", {-kTurns, kTurns}},
    {"speed", {-kFar, kFar}},
    {"speedVariance", {-kFar, kFar}},
    {"gravityx", {-kFar, kFar}},
    {"gravityy", {-kFar, kFar}},
    {"radialAcceleration", {-kFar, kFar}},
    {"radialAccelVariance", {-kFar, kFar}},
    {"tangentialAcceleration", {-kFar, kFar}},
    {"tangentialAccelVariance", {-kFar, kFar}},
    {"sourcePositionVariancex", {-kFar, kFar}},
    {"sourcePositionVariancey", {-kFar, kFar}},
    {"startParticleSize", {0, kSize}},
    {"startParticleSizeVariance", {-kSize, kSize}},
    {"finishParticleSize", {-1, kSize}},  // -1: keep the start size
    {"finishParticleSizeVariance", {-kSize, kSize}},
    {"rotationStart", {-kTurns, kTurns}},
    {"rotationStartVariance", {-kTurns, kTurns}},
    {"rotationEnd", {-kTurns, kTurns}},
    {"rotationEndVariance", {-kTurns, kTurns}},
    {"maxRadius", {-kFar, kFar}},
    {"maxRadiusVariance", {-kFar, kFar}},
    {"minRadius", {-kFar, kFar}},
    {"minRadiusVariance", {-kFar, kFar}},
    {"rotatePerSecond", {-kTurns, kTurns}},
    {"rotatePerSecondVariance", {-kTurns, kTurns}},
    {"startColorRed", {0, 1}},
    {"startColorGreen", {0, 1}},
    {"startColorBlue", {0, 1}},
    {"startColorAlpha", {0, 1}},
    {"finishColorRed", {0, 1}},
    {"finishColorGreen", {0, 1}},
    {"finishColorBlue", {0, 1}},
    {"finishColorAlpha", {0, 1}},
    {"emitterType", {0, 1}},
    {"positionType", {0, 2}},
    {"blendFuncSource", {0, 0xffff}},
}};

}  // namespace

std::optional<ValueRange> particleValueRange(std::string_view key) {
  if (key == "blendFuncDestination") return ValueRange{0, 0xffff};
  // Colour variances share one range whatever the channel.
  if (key.starts_with("startColorVariance") || key.starts_with("finishColorVariance")) {
    // The prefix decides: startColorVarianceRed gets -1..1 here, while startColorRed lacks the
    // prefix and finds 0..1 in the table.
    return ValueRange{-1, 1};
  }
  for (const auto& [name, range] : kRanges) {
    if (name == key) return range;
  }
  return std::nullopt;
}

}  // namespace engine
