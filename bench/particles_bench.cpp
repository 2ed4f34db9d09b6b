// Per-frame cost of emitters: a level keeps every reward burst it ever made, so the spent
// ones must cost next to nothing beside the ones still playing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/particles/particle_emitter.h"

namespace {

constexpr int kEmitters = 300;
constexpr float kStep = 1.0f / 60;

// Builds one immutable definition that all the emitters of a run share; only `duration` differs
// between the live and the spent case.
std::shared_ptr<const engine::ParticleDef> starBurst(float duration) {
  engine::ParticleDef d;
  d.max_particles = 60;
  d.duration = duration;
  d.emission_rate = 120;
  d.lifespan = {0.5f, 0.2f};
  d.angle = {90, 180};
  d.speed = {200, 60};
  d.gravity = {0, -300};
  d.radial_accel = {20, 10};
  d.start_size = {24, 8};
  d.finish_size = {4, 2};
  d.finish_color = {1, 1, 1, 0};
  d.rotation_end = {360, 180};
  return std::make_shared<const engine::ParticleDef>(d);
}

// Runs the emitters untimed to their steady state. The cast drops the fraction: 2 s over a
// single-precision 1/60 falls just short of 120, so it makes 119 steps.
std::vector<engine::ParticleEmitter> warmedUp(float duration, float seconds) {
  auto def = starBurst(duration);
  std::vector<engine::ParticleEmitter> emitters;
  emitters.reserve(kEmitters);
  for (int i = 0; i < kEmitters; ++i) emitters.emplace_back(def, std::uint32_t(i + 1));
  for (int f = 0; f < int(seconds / kStep); ++f) {
    for (auto& e : emitters) e.update(kStep, {384, 512});
  }
  return emitters;
}

void frame(benchmark::State& state, std::vector<engine::ParticleEmitter>& emitters) {
  // Counted once before the timed loop, so the counter is a snapshot of the warmed-up state, not
  // an average.
  long live = 0;
  for (auto& e : emitters) live += e.liveCount();
  for (auto _ : state) {
    for (auto& e : emitters) e.update(kStep, {384, 512});
    // Makes the compiler treat the particle writes as observed, so the updates stay in the loop.
    benchmark::ClobberMemory();
  }
  state.counters["live_particles"] = double(live);
  state.counters["emitters"] = kEmitters;
}

void BM_UpdateLiveEmitters(benchmark::State& state) {
  auto emitters = warmedUp(-1, 2);
  frame(state, emitters);
}
BENCHMARK(BM_UpdateLiveEmitters);

void BM_UpdateFinishedEmitters(benchmark::State& state) {
  // Emitting for 0.2 s plus a life of up to 0.5 + 0.2 s ends near 0.9 s, well within the warm-up.
  auto emitters = warmedUp(0.2f, 2);
  for (auto& e : emitters) {
    // After an error the timed loop in `frame` runs no iterations, so no return is needed here.
    if (!e.finished()) state.SkipWithError("burst did not finish");
  }
  frame(state, emitters);
}
BENCHMARK(BM_UpdateFinishedEmitters);

}  // namespace
