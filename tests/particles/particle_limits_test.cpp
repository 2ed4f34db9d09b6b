// Particle definitions with values past their limits still play, as a sane effect, and say
// what was changed.
#include "engine/particles/particle_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/particles/particle_def.h"
#include "engine/particles/particle_emitter.h"

namespace engine {
namespace {

// Takes the value as text so that a case can write what a float argument could not carry, such as
// 1e39, or spell out nan and -inf.
std::string entry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><real>" + value + "</real>";
}

// A parse failure is recorded without stopping the test. Values past a limit must not cause one:
// they come back changed, with a note in the definition's warnings.
ParticleDef parse(const std::string& entries) {
  std::string error;
  auto def = parseParticleDef("<plist><dict>" + entries + "</dict></plist>", "", &error);
  EXPECT_TRUE(def) << error;
  return def.value_or(ParticleDef{});
}

// A finite value goes to the nearest limit, so a speed of 1e39 becomes 1e5, while nan and
// infinities in either direction fall back to 0. Derived values are limited too: 100 particles
// over a lifespan of 1e-30 ask for a rate of 1e32, and the warning names emissionRate although the
// file never gave it. The cases with an empty warning show that -1 as a finish size or duration,
// and an ordinary derived rate of 50, pass unchanged and unremarked.
TEST(ParticleLimitsTest, ValuesPastALimitAreBroughtWithinItWithAWarningNamingTheKey) {
  struct Case {
    std::string entries;
    std::function<float(const ParticleDef&)> field;
    float kept;
    const char* warning;  // "" for none
  };
  const std::string count = entry("maxParticles", "100");
  const Case cases[] = {
      {entry("maxParticles", "1e7"), [](auto& d) { return float(d.max_particles); },
       float(kMaxParticles), "maxParticles: 1e+07 is past the limit 0..2000"},
      {count + entry("particleLifespan", "1e-30"), [](auto& d) { return d.emission_rate; },
       kMaxEmissionRate, "emissionRate: maxParticles / particleLifespan"},
      {count + entry("emissionRate", "1e30"), [](auto& d) { return d.emission_rate; },
       kMaxEmissionRate, "emissionRate: 1e+30 is past"},
      {count + entry("speed", "1e39"), [](auto& d) { return d.speed.base; }, 1e5f,
       "speed: 1e+39 is past"},
      {count + entry("speed", "nan"), [](auto& d) { return d.speed.base; }, 0,
       "speed: 'nan' is not a finite number"},
      {count + entry("angle", "-inf"), [](auto& d) { return d.angle.base; }, 0,
       "angle: '-inf' is not a finite number"},
      {count + entry("startColorRed", "7"), [](auto& d) { return d.start_color.r; }, 1,
       "startColorRed: 7 is past the limit 0..1"},
      {count + entry("finishColorVarianceAlpha", "-3"),
       [](auto& d) { return d.finish_color_variance.a; }, -1, "finishColorVarianceAlpha"},
      {count + entry("finishParticleSize", "-1"), [](auto& d) { return d.finish_size.base; }, 0,
       ""},  // -1 is the editors' "keep the start size"
      {count + entry("duration", "-1"), [](auto& d) { return d.duration; }, -1, ""},
      {count + entry("particleLifespan", "2"), [](auto& d) { return d.emission_rate; }, 50, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    ParticleDef def = parse(c.entries);
    EXPECT_FLOAT_EQ(c.field(def), c.kept);
    if (*c.warning == 0) {
      // The message after the check is only evaluated on failure, so front() is not called on an
      // empty list.
      EXPECT_TRUE(def.warnings.empty()) << def.warnings.front();
    } else {
      // One bad value must give exactly one warning. The check is fatal because the next line
      // reads the first element.
      ASSERT_EQ(def.warnings.size(), 1u);
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix and leaves the end of the message open.
      EXPECT_EQ(def.warnings[0].rfind(c.warning, 0), 0u) << def.warnings[0];
    }
  }
}

// Plays the definition for 600 frames, ten seconds, in both emitter modes, since each computes
// positions in its own way. One overflow to infinity or one nan in any frame would fail the test.
TEST(ParticleLimitsTest, AWildDefinitionPlaysFiniteAndWithinItsCount) {
  // Every motion value at an extreme, and a lifespan so short the rate would be endless.
  std::string entries = entry("maxParticles", "1e9") + entry("particleLifespan", "1e-38") +
                        entry("particleLifespanVariance", "1e30") + entry("speed", "3e38") +
                        entry("gravityx", "-3e38") + entry("radialAcceleration", "1e38") +
                        entry("tangentialAcceleration", "-1e38") +
                        entry("startParticleSize", "1e38") + entry("rotationEnd", "1e38");
  for (const char* mode : {"0", "1"}) {
    SCOPED_TRACE(mode);
    auto def = std::make_shared<ParticleDef>(parse(entries + entry("emitterType", mode)));
    ParticleEmitter emitter(def, 7);
    int peak = 0;
    for (int frame = 0; frame < 600; ++frame) {
      emitter.update(1.0f / 60, {100, 100});
      peak = std::max(peak, emitter.liveCount());
      for (int i = 0; i < emitter.liveCount(); ++i) {
        const ParticleLook& p = emitter.particle(i);
        ASSERT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y)) << frame;
        ASSERT_TRUE(std::isfinite(p.size) && std::isfinite(p.rotation)) << frame;
      }
    }
    // With no particle ever alive the finite checks would not have run at all.
    EXPECT_GT(peak, 0);
    EXPECT_LE(peak, kMaxParticles);
  }
}

}  // namespace
}  // namespace engine
