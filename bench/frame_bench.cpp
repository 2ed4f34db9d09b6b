// What one frame costs at 768x1024 on the software renderer: a busy play screen, a level full
// of spent reward bursts beside one full of live ones, and the same sprites drawn by plain SDL
// calls the best way SDL can (copies for the upright half, triangles for the turning half), so
// the scene graph's share shows as a ratio printed after the table.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/action/action.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace cradle::bench {
namespace {

constexpr int kSprites = 200;
constexpr int kSystems = 300;
constexpr int kSpriteSize = 64;
// Every sprite moves there and back, spins and pulses: three actions that never end.
constexpr float kMoveSeconds = 1.5f;
constexpr float kSpinSeconds = 2.0f;
constexpr float kPulseSeconds = 0.5f;
constexpr engine::Vec2 kMoveBy{120, 60};
constexpr float kPulseScale = 1.25f;

// A 10 x 20 grid over the screen, in points (y up).
engine::Vec2 spriteHome(int i) {
  return {40.0f + float(i % 10) * 68, 40.0f + float(i / 10) * 46};
}

// A 15 x 20 grid, so bursts overlap as they do around a busy crib.
engine::Vec2 systemPosition(int i) {
  return {30.0f + float(i % 15) * 50, 40.0f + float(i / 15) * 50};
}

// Every other sprite spins; the rest stay upright, as most of a real scene does.
bool spins(int i) {
  return i % 2 == 1;
}

void addMovingSprites(BenchEngine& bench) {
  engine::Engine& e = bench.engine();
  for (int i = 0; i < kSprites; ++i) {
    auto* toy = bench.layer().addChild(engine::make<engine::Sprite>(e, "toy", "toy_64x64.png"));
    engine::Vec2 home = spriteHome(i);
    toy->setPosition(home);
    toy->runAction(engine::repeatForever(engine::sequence(
        engine::moveTo(kMoveSeconds, home + kMoveBy), engine::moveTo(kMoveSeconds, home))));
    if (spins(i)) toy->runAction(engine::repeatForever(engine::rotateBy(kSpinSeconds, 360)));
    toy->runAction(engine::repeatForever(engine::sequence(
        engine::scaleTo(kPulseSeconds, kPulseScale), engine::scaleTo(kPulseSeconds, 1))));
  }
}

// Systems from one definition file; runs `warm_up` seconds so they are in their steady state.
std::vector<engine::ParticleSystem*> addParticleSystems(BenchEngine& bench, const std::string& file,
                                                        float warm_up) {
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < kSystems; ++i) {
    auto node = engine::make<engine::ParticleSystem>(bench.engine(), "burst", file);
    node->setPosition(systemPosition(i));
    systems.push_back(bench.layer().addChild(std::move(node)));
  }
  bench.run(warm_up);
  return systems;
}

void countFrames(benchmark::State& state) {
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// --- sprites through the engine ---

void spriteFrames(benchmark::State& state, bool draw) {
  BenchEngine bench;
  if (!bench.ok()) return state.SkipWithError(SDL_GetError());
  addMovingSprites(bench);
  bench.run(0.5f);  // textures made, actions past their first start
  for (auto _ : state) {
    bench.step();
    if (draw) bench.draw();
  }
  state.counters["sprites"] = kSprites;
  countFrames(state);
}

void BM_Frame_200SpritesWithActions(benchmark::State& state) {
  spriteFrames(state, true);
}
BENCHMARK(BM_Frame_200SpritesWithActions)->Unit(benchmark::kMillisecond);

void BM_Update_200SpritesWithActions(benchmark::State& state) {
  spriteFrames(state, false);
}
BENCHMARK(BM_Update_200SpritesWithActions)->Unit(benchmark::kMillisecond);

// --- the same sprites with SDL alone ---

// One sprite's motion as plain numbers: the same paths the actions above follow.
struct BareSprite {
  engine::Vec2 home;
  engine::Vec2 position;
  float angle = 0;  // degrees, clockwise
  float scale = 1;
  bool spins = false;
};

// 0 -> 1 -> 0 over two legs of `leg` seconds each.
float pingPong(float t, float leg) {
  float u = std::fmod(t, 2 * leg) / leg;
  return u < 1 ? u : 2 - u;
}

void moveBare(BareSprite& s, float t) {
  float m = pingPong(t, kMoveSeconds);
  s.position = s.home + kMoveBy * m;
  s.angle = s.spins ? std::fmod(t, kSpinSeconds) / kSpinSeconds * 360 : 0;
  s.scale = 1 + (kPulseScale - 1) * pingPong(t, kPulseSeconds);
}

// The best SDL offers: an upright sprite is a copy (a blit or a stretch), a turned one two
// triangles.
void drawBare(SDL_Renderer* sdl, SDL_Texture* texture, const BareSprite& s) {
  if (!s.spins) {
    const float half = kSpriteSize * s.scale / 2;
    const float left = s.position.x - half, top = float(kHeight) - s.position.y - half;
    auto edge = [](float e) { return int(std::ceil(e - 0.5f)); };
    const SDL_Rect dst{edge(left), edge(top), edge(left + 2 * half) - edge(left),
                       edge(top + 2 * half) - edge(top)};
    SDL_RenderCopy(sdl, texture, nullptr, &dst);
    return;
  }
  float radians = s.angle * std::numbers::pi_v<float> / 180;
  float half = kSpriteSize * s.scale / 2;
  float c = std::cos(radians) * half, n = std::sin(radians) * half;
  // Corners from the bottom left, anticlockwise in points; the window's y runs down.
  const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float x = s.position.x + corner[i][0] * c + corner[i][1] * n;
    float y = s.position.y - corner[i][0] * n + corner[i][1] * c;
    v[i] = {{x, float(kHeight) - y}, white, {uv[i][0], uv[i][1]}};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl, texture, v, 4, kIndices, 6);
}

// A software renderer on its own surface with the sprite's texture, freed in reverse order.
struct BareCanvas {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  SDL_Texture* texture = nullptr;

  BareCanvas() {
    if (!sdl) return;
    engine::Image image = discImage(kSpriteSize, kSpriteSize);
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSpriteSize,
                                kSpriteSize);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), kSpriteSize * 4);
    // The nearest texel, as the engine samples on the software renderer.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~BareCanvas() {
    if (texture) SDL_DestroyTexture(texture);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  BareCanvas(const BareCanvas&) = delete;
  BareCanvas& operator=(const BareCanvas&) = delete;
};

void BM_Frame_BareSdl_200Sprites(benchmark::State& state) {
  BareCanvas canvas;
  if (!canvas.texture) return state.SkipWithError(SDL_GetError());
  std::vector<BareSprite> sprites(kSprites);
  for (int i = 0; i < kSprites; ++i) {
    sprites[std::size_t(i)].home = spriteHome(i);
    sprites[std::size_t(i)].spins = spins(i);
  }
  float t = 0.5f;
  for (auto _ : state) {
    t += kStep;
    SDL_SetRenderDrawBlendMode(canvas.sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(canvas.sdl, 0, 0, 0, 255);
    SDL_RenderClear(canvas.sdl);
    for (BareSprite& s : sprites) {
      moveBare(s, t);
      drawBare(canvas.sdl, canvas.texture, s);
    }
    SDL_RenderPresent(canvas.sdl);
  }
  state.counters["sprites"] = kSprites;
  countFrames(state);
}
BENCHMARK(BM_Frame_BareSdl_200Sprites)->Unit(benchmark::kMillisecond);

// --- particle systems ---

void particleFrames(benchmark::State& state, float duration, bool draw) {
  TempDir folder;
  std::string file =
      folder.write(duration < 0 ? "glow.plist" : "burst.plist", burstPlist(duration));
  BenchEngine bench;
  if (!bench.ok() || file.empty()) return state.SkipWithError("no canvas or temp folder");
  // Two seconds: a finished burst has run out, a live one has its full 50 particles.
  auto systems = addParticleSystems(bench, file, 2.0f);
  long live = 0;
  int finished = 0;
  for (const auto* s : systems) {
    live += s->liveParticles();
    finished += s->finished();
  }
  if (duration >= 0 && finished != kSystems) return state.SkipWithError("bursts still playing");
  if (duration < 0 && live == 0) return state.SkipWithError("definition made no particles");
  for (auto _ : state) {
    bench.step();
    if (draw) bench.draw();
  }
  state.counters["systems"] = kSystems;
  state.counters["live_particles"] = double(live);
  countFrames(state);
}

void BM_Frame_300LiveParticleSystems(benchmark::State& state) {
  particleFrames(state, -1, true);
}
BENCHMARK(BM_Frame_300LiveParticleSystems)->Unit(benchmark::kMillisecond);

void BM_Frame_300FinishedParticleSystems(benchmark::State& state) {
  particleFrames(state, 0.5f, true);
}
BENCHMARK(BM_Frame_300FinishedParticleSystems)->Unit(benchmark::kMillisecond);

void BM_Update_300LiveParticleSystems(benchmark::State& state) {
  particleFrames(state, -1, false);
}
BENCHMARK(BM_Update_300LiveParticleSystems)->Unit(benchmark::kMillisecond);

void BM_Update_300FinishedParticleSystems(benchmark::State& state) {
  particleFrames(state, 0.5f, false);
}
BENCHMARK(BM_Update_300FinishedParticleSystems)->Unit(benchmark::kMillisecond);

// The floor under every frame: clearing and presenting 768x1024 with nothing on screen.
void BM_Frame_EmptyScene(benchmark::State& state) {
  BenchEngine bench;
  if (!bench.ok()) return state.SkipWithError(SDL_GetError());
  for (auto _ : state) bench.frame();
  countFrames(state);
}
BENCHMARK(BM_Frame_EmptyScene)->Unit(benchmark::kMillisecond);

// --- ratios after the table ---

// Keeps each benchmark's seconds per frame (the median when repeated: the machine is shared) and
// prints the ratios the engine is held to once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colour only on a terminal, so a saved report stays plain text.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      bool median = run.run_type == Run::RT_Aggregate;
      if (median && run.aggregate_name != "median") continue;
      Seconds& slot = seconds_[run.run_name.function_name];
      if (slot.from_median && !median) continue;
      slot = {run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit), median};
    }
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << "\nratios (real time per frame):\n";
    ratio(out, "engine / bare SDL, 200 sprites", "BM_Frame_200SpritesWithActions",
          "BM_Frame_BareSdl_200Sprites", "");
    ratio(out, "finished / live particle frame", "BM_Frame_300FinishedParticleSystems",
          "BM_Frame_300LiveParticleSystems", " (must be < 5%)");
    ratio(out, "finished / live particle update", "BM_Update_300FinishedParticleSystems",
          "BM_Update_300LiveParticleSystems", "");
    above(out, "300 finished systems above an empty frame", "BM_Frame_300FinishedParticleSystems",
          "BM_Frame_EmptyScene");
    ConsoleReporter::Finalize();
  }

 private:
  struct Seconds {
    double value = 0;
    bool from_median = false;
  };

  void ratio(std::ostream& out, const char* label, const std::string& top,
             const std::string& bottom, const char* note) {
    auto a = seconds_.find(top), b = seconds_.find(bottom);
    if (a == seconds_.end() || b == seconds_.end() || b->second.value <= 0) return;
    double r = a->second.value / b->second.value;
    char line[160];
    std::snprintf(line, sizeof line, "  %-42s %8.3fx  = %7.2f%%%s\n", label, r, r * 100, note);
    out << line;
  }

  // What `top` adds to `floor`, in microseconds per frame.
  void above(std::ostream& out, const char* label, const std::string& top,
             const std::string& floor) {
    auto a = seconds_.find(top), b = seconds_.find(floor);
    if (a == seconds_.end() || b == seconds_.end()) return;
    char line[160];
    std::snprintf(line, sizeof line, "  %-42s %8.1f us\n", label,
                  (a->second.value - b->second.value) * 1e6);
    out << line;
  }

  std::map<std::string, Seconds> seconds_;
};

}  // namespace
}  // namespace cradle::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cradle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
