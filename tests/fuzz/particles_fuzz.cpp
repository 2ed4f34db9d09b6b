// Any bytes as a particle definition: refused, or played for a second with every particle
// finite and their number within the limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/particles/particle_def.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto def = engine::parseParticleDef(std::string_view(reinterpret_cast<const char*>(data), size),
                                      "", &error);
  if (!def) return 0;
  auto shared = std::make_shared<const engine::ParticleDef>(std::move(*def));
  engine::ParticleEmitter emitter(shared, 1);
  for (int frame = 0; frame < 60 && !emitter.finished(); ++frame) {
    emitter.update(1.0f / 60, {100, 100});
    if (emitter.liveCount() > engine::kMaxParticles) std::abort();
    for (int i = 0; i < emitter.liveCount(); ++i) {
      const engine::ParticleLook& p = emitter.particle(i);
      if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.size)) {
        std::abort();
      }
    }
  }
  return 0;
}
