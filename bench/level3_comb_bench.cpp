// The bath's heaviest moment: the comb leaves a burst of clippings on every stroke over the
// hair and none is ever removed, so near the end of combing some 250 systems sit in the
// layer, the newest still falling. The real game and asset pack on the headless driver: 150
// strokes untimed, then the next 100 timed (one touch move and one frame each, with and
// without the software draw), short of the 253rd stroke that finishes the step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/render/sdl/software_canvas.h"
#include "engine/scene/particle_system.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"

namespace cradle::bench {
namespace {

constexpr int kUntimedStrokes = 150;
constexpr int kTimedStrokes = 100;
constexpr float kHairX = 390, kHairY = 700;  // the comb over the dirty hair

// Level 3 on page 2 with the comb in the hand after `strokes` strokes over the hair.
std::unique_ptr<Driver> combingLevel(int strokes) {
  MUSIC = 1;
  DriverOptions options;
  options.assets = std::string(CRADLE_SOURCE_DIR) + "/assets";
  options.width = 768;
  options.height = 1024;
  options.echo_log = false;
  auto driver = std::make_unique<Driver>(options, cradleGame());
  if (!driver->launch()) return nullptr;
  engine::Engine& e = driver->engine();
  e.director().runWithScene(createLevelScene(e, 3));
  driver->frames(1);
  std::string error;
  std::string moves = "tap 729 84\nwait 1.1\ndown 605 85\n";
  if (strokes > 0) moves += "move 390 700\nrub 390 700 " + std::to_string(strokes - 1);
  auto script = parseReplay(moves, &error);
  if (!script || !driver->runScript(*script, &error)) return nullptr;
  return driver;
}

void countClippings(benchmark::State& state, Driver& driver) {
  int systems = 0, live = 0;
  for (const auto& child : driver.engine().director().runningScene()->children()) {
    for (const auto& n : child->children()) {
      if (n->name() != "hair_clippings") continue;
      ++systems;
      live += static_cast<const engine::ParticleSystem&>(*n).liveParticles();
    }
  }
  state.counters["clipping_systems"] = systems;
  state.counters["live_particles"] = live;
}

// `comb`: each frame is one more stroke; otherwise the comb rests in the hand off the hair.
void combFrames(benchmark::State& state, bool draw, bool comb = true) {
  auto driver = combingLevel(comb ? kUntimedStrokes : 0);
  if (!driver) return state.SkipWithError("the level did not start combing");
  auto canvas = engine::SoftwareCanvas::create(768, 1024);
  if (!canvas) return state.SkipWithError("no software canvas");
  if (draw) driver->setWindowRenderer(&canvas->renderer());
  int stroke = 0;
  for (auto _ : state) {
    const float x = kHairX + (stroke++ % 2 == 0 ? -2.0f : 2.0f);
    if (comb) driver->touch(engine::InputKind::kTouchMove, {x, kHairY});
    driver->frame();
  }
  countClippings(state, *driver);
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  driver->setWindowRenderer(nullptr);
}

void BM_Level3_CombStroke_UpdateAndDraw(benchmark::State& state) {
  combFrames(state, true);
}
BENCHMARK(BM_Level3_CombStroke_UpdateAndDraw)
    ->Iterations(kTimedStrokes)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_Level3_CombStroke_Update(benchmark::State& state) {
  combFrames(state, false);
}
BENCHMARK(BM_Level3_CombStroke_Update)
    ->Iterations(kTimedStrokes)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same level with no clippings yet: the floor the bursts add to.
void BM_Level3_NoClippings_UpdateAndDraw(benchmark::State& state) {
  combFrames(state, true, false);
}
BENCHMARK(BM_Level3_NoClippings_UpdateAndDraw)
    ->Iterations(kTimedStrokes)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cradle::bench
