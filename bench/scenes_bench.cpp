// What real frames of the game cost on the software renderer, reached by replay lines: the
// title with its bubbles, level 1 at rest, level 1 with star bursts and the card, the popup,
// the room's spray (level 5); each as update alone and as update plus a full draw at 600x800,
// 768x1024 and 1536x2048 (a retina tablet). Beside them, one opaque copy of a picture of the
// target's own size at each size (every pixel written once: what a software renderer cannot
// beat); the table's end gives every real frame as a multiple of it. Every level's
// playthrough and the whole game are played as a window plays them (the frame's list drawn,
// compared with the last, only the changed part redrawn, presented) and with every frame
// drawn whole: their median, 99th percentile and heaviest frame, the same way. Also: a level
// built with a cold and a warm image cache, and start-up to the title's first frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/sdl/software_canvas.h"
#include "game/shared/game_state.h"
#include "game/shared/navigation.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"

namespace cradle::bench {
namespace {

struct Size {
  int width, height;
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Size kSizes[] = {{600, 800}, {768, 1024}, {1536, 2048}};
// A large tablet, for the playthroughs and the copy they are measured against.
const Size kLargeTablet{2048, 2732};
std::vector<Size> withLargeTablet() {
  std::vector<Size> sizes(std::begin(kSizes), std::end(kSizes));
  sizes.push_back(kLargeTablet);
  return sizes;
}

const std::string kToLevel1 = "wait 3\ntap 393 160\nwait 1.5\ntap 383 684\n";

// The game on the headless driver, drawing where a benchmark asks into its own canvas; with
// `stats`, the driver draws every frame into its own, as `cradle --stats` does, and there is
// no other (a playthrough's memory is then the game's).
class Game {
 public:
  explicit Game(Size size, bool stats = false, bool full_redraw = false, bool live = false)
      : size_(size), stats_(stats) {
    MUSIC = 1;
    DriverOptions options;
    options.full_redraw = full_redraw;
    options.live_pictures = live;
    options.assets = std::string(CRADLE_SOURCE_DIR) + "/assets";
    options.width = size.width;
    options.height = size.height;
    options.echo_log = false;
    options.stats = stats;
    options.stats_lines = false;
    driver_ = std::make_unique<Driver>(options, cradleGame());
    ok_ = driver_->launch();
    if (!stats) canvas_ = engine::SoftwareCanvas::create(size.width, size.height);
  }
  bool ok() const { return ok_ && (canvas_ || stats_); }
  Driver& driver() { return *driver_; }
  engine::Engine& engine() { return driver_->engine(); }
  engine::Renderer& canvas() { return canvas_->renderer(); }
  engine::SdlRenderer& sdlCanvas() { return canvas_->sdlRenderer(); }

  bool play(const std::string& text) {
    std::string error;
    std::optional<ReplayScript> script = parseReplay(text, &error);
    return script && run(*script);
  }
  // Plays a replay file without its shots and dumps; with `stop`, up to the first rub at
  // (x, y), where a benchmark takes the finger over.
  bool playFile(const std::string& relative, bool stop = false, float x = 0, float y = 0) {
    std::string error;
    std::optional<ReplayScript> script =
        loadReplay(std::string(CRADLE_SOURCE_DIR) + "/" + relative, &error);
    if (!script) return false;
    ReplayScript cut;
    for (const ReplayCommand& c : script->commands) {
      const bool rub_here =
          c.op == ReplayCommand::Op::kRub && c.numbers[0] == x && c.numbers[1] == y;
      if (stop && rub_here) break;
      if (c.path.empty()) cut.commands.push_back(c);
    }
    return run(cut);
  }
  void frame(bool draw) {
    engine().step(kFrameStep);
    if (draw) engine().draw(canvas());
  }

 private:
  bool run(const ReplayScript& script) {
    std::string error;
    return driver_->runScript(script, &error);
  }

  Size size_;
  std::unique_ptr<Driver> driver_;
  bool stats_;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  bool ok_ = false;
};

struct Moment {
  const char* name;
  std::string script;  // replay lines to the moment (after `file`, when there is one)
  const char* file;    // a replay file played first, up to the rub at (x, y) when `rub`
  int frames;          // frames measured from there: 0 for as many as the library likes
  bool rub = false;    // a finger keeps rubbing at (x, y) as the replay does there
  float x = 0, y = 0;
};

std::vector<Moment> moments() {
  return {
      {"title", "wait 3", nullptr, 0},
      {"level1_rest", kToLevel1 + "wait 3", nullptr, 0},
      // The hair band lands: star bursts, then the card comes up 2.2 s later.
      {"level1_bursts_card", kToLevel1 + "wait 1.5\ndrag 150 85 366 735 20", nullptr, 150},
      {"popup", "wait 1", "tests/replays/every_screen.txt", 0},
      // The spray over two panes, half-way through its strokes.
      {"level5_spray", "rub 260 737 120", "tests/replays/level5_playthrough.txt", 120, true, 260,
       737},
      // The comb through the hair near the end of its strokes: its heaviest moment.
      {"level3_comb", "rub 390 700 230", "tests/replays/level3_playthrough.txt", 30, true, 390,
       700},
  };
}

bool reach(Game& game, const Moment& m) {
  if (!game.ok()) return false;
  if (m.file && !game.playFile(m.file, m.rub, m.x, m.y)) return false;
  return game.play(m.script);
}

void runMoment(benchmark::State& state, const Moment& m, Size size, bool draw, bool copies = true) {
  Game game(size);
  if (!reach(game, m)) return state.SkipWithError("the replay does not reach the moment");
  game.sdlCanvas().setCopies(copies);
  int frame = 0;
  for (auto _ : state) {
    if (m.rub) {
      const float dx = frame % 2 ? 2.0f : -2.0f;
      game.driver().touch(engine::InputKind::kTouchMove, {m.x + dx, m.y});
    }
    game.frame(draw);
    ++frame;
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Opaque and of the target's size, so it is copied one to one without blending: each pixel of
// the target written once.
engine::Image opaqueFullScreen(Size size) {
  engine::Image made{"full.png", size.width, size.height, {}};
  made.rgba.resize(std::size_t(size.width) * size.height * 4);
  for (std::size_t i = 0; i < made.rgba.size(); ++i) {
    made.rgba[i] = i % 4 == 3 ? 255 : std::uint8_t(i * 31 / 7);
  }
  return made;
}

void opaqueCopy(benchmark::State& state, Size size) {
  auto canvas = engine::SoftwareCanvas::create(size.width, size.height);
  if (!canvas) return state.SkipWithError("no canvas");
  const engine::Image picture = opaqueFullScreen(size);
  const float w = float(size.width), h = float(size.height);
  const engine::ImageCorners corners = {{0, h}, {w, h}, {w, 0}, {0, 0}};
  engine::Renderer& r = canvas->renderer();
  r.drawImage(&picture, corners, {255, 255, 255, 255}, engine::BlendMode::kNormal);
  for (auto _ : state) {
    r.drawImage(&picture, corners, {255, 255, 255, 255}, engine::BlendMode::kNormal);
    r.endFrame();
  }
}

// Every level's playthrough, then the whole game in a row: name and file.
std::vector<std::pair<std::string, std::string>> playthroughs() {
  std::vector<std::pair<std::string, std::string>> all;
  for (int level = 1; level <= cradle::levelCount(); ++level) {
    const std::string name = "level" + std::to_string(level);
    all.push_back({name, "tests/replays/" + name + "_playthrough.txt"});
  }
  all.push_back({"all_levels", "tests/replays/all_levels.txt"});
  return all;
}

// A playthrough with every frame drawn as a window draws it, as the driver's --stats measures
// it: the median, 99th percentile and heaviest frame's work (update plus draw), and the most
// the pictures held at once (decoded, and as textures and scaled copies). One iteration is
// the whole of it.
void playthrough(benchmark::State& state, const std::string& file, Size size, bool full_redraw,
                 bool live) {
  for (auto _ : state) {
    Game game(size, true, full_redraw, live);
    if (!game.ok() || !game.playFile(file)) {
      return state.SkipWithError("the playthrough does not play");
    }
    std::vector<double> work = game.driver().stats().work();
    std::sort(work.begin(), work.end());
    state.counters["median_ms"] = work[work.size() / 2];
    state.counters["p99_ms"] = work[work.size() * 99 / 100];
    state.counters["heaviest_ms"] = work.back();
    state.counters["frames"] = double(work.size());
    const auto over = std::count_if(work.begin(), work.end(), [](double w) { return w > 16.7; });
    state.counters["over_16.7ms"] = double(over);
    state.counters["over_33ms"] =
        double(std::count_if(work.begin(), work.end(), [](double w) { return w > 33.3; }));
    state.counters["pictures_MB"] = double(game.driver().stats().mostHeld()) / (1 << 20);
  }
}

// A level's scene built from nothing: every picture decoded (cold), or from a cache that
// has them all (warm). The decodes run on the driver's workers; building waits for them.
void levelBuild(benchmark::State& state, bool warm) {
  std::unique_ptr<Game> game;
  if (warm) game = std::make_unique<Game>(Size{768, 1024});
  if (warm) createLevelScene(game->engine(), 1).reset();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      game = std::make_unique<Game>(Size{768, 1024});
      state.ResumeTiming();
    }
    auto scene = createLevelScene(game->engine(), 1);
    game->engine().images().settle();
    state.PauseTiming();
    scene.reset();
    if (!warm) game.reset();
    state.ResumeTiming();
  }
}

// From nothing to the title's first frame on screen: driver, launch, one frame, one draw.
void startUp(benchmark::State& state) {
  for (auto _ : state) {
    Game game(Size{600, 800});
    if (!game.ok()) return state.SkipWithError("the game does not start");
    game.frame(true);
    state.PauseTiming();
    // Leaving is not starting.
    { Game gone = std::move(game); }
    state.ResumeTiming();
  }
}

// After the table: every frame benchmark as a multiple of the opaque copy at its size.
class CopyMultipleReporter : public benchmark::ConsoleReporter {
 public:
  CopyMultipleReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type == Run::RT_Aggregate) continue;
      const double ms =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      // A whole playthrough is no frame; its median and heaviest frame are.
      if (run.benchmark_name().rfind("Playthrough/", 0) != 0) ms_[run.benchmark_name()] = ms;
      for (const char* key : {"median_ms", "p99_ms", "heaviest_ms"}) {
        auto it = run.counters.find(key);
        if (it != run.counters.end()) ms_[run.benchmark_name() + " " + key] = it->second.value;
      }
    }
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << "\nframes as multiples of one opaque full-screen copy at the same size:\n";
    for (const Size& size : withLargeTablet()) {
      auto copy = ms_.find("Copy/opaque_full_screen/" + size.name());
      if (copy == ms_.end() || copy->second <= 0) continue;
      char line[200];
      std::snprintf(line, sizeof line, "  %-48s %8.3f ms\n", copy->first.c_str(), copy->second);
      out << line;
      for (const auto& [name, ms] : ms_) {
        if (name.find(size.name()) == std::string::npos || name == copy->first) continue;
        std::snprintf(line, sizeof line, "  %-48s %8.3f ms  %7.2f copies\n", name.c_str(), ms,
                      ms / copy->second);
        out << line;
      }
    }
    ConsoleReporter::Finalize();
  }

 private:
  std::map<std::string, double> ms_;
};

void registerAll() {
  for (const Size& size : withLargeTablet()) {
    benchmark::RegisterBenchmark(("Copy/opaque_full_screen/" + size.name()).c_str(),
                                 [size](benchmark::State& s) { opaqueCopy(s, size); })
        ->Unit(benchmark::kMillisecond);
  }
  for (const Moment& m : moments()) {
    auto add = [&](const std::string& name, Size size, bool draw) {
      auto* b = benchmark::RegisterBenchmark(
          name.c_str(), [m, size, draw](benchmark::State& s) { runMoment(s, m, size, draw); });
      b->Unit(benchmark::kMillisecond);
      if (m.frames > 0) b->Iterations(m.frames);
    };
    add(std::string("Update/") + m.name, kSizes[1], false);
    for (const Size& size : kSizes)
      add(std::string("Frame/") + m.name + "/" + size.name(), size, true);
  }
  // How level 1 drew before copies: every sprite as two triangles.
  const Moment rest = moments()[1];
  benchmark::RegisterBenchmark("Frame/level1_rest_as_triangles/768x1024", [rest](
                                                                              benchmark::State& s) {
    runMoment(s, rest, kSizes[1], true, false);
  })->Unit(benchmark::kMillisecond);
  for (const auto& [name, file] : playthroughs()) {
    for (const Size& size : withLargeTablet()) {
      for (bool full : {false, true}) {
        // Live: as a window plays, pictures decoded ahead and the fades held for them.
        for (bool live : {false, true}) {
          if (full && live) continue;
          const std::string label = std::string("Playthrough/") + name + "/" + size.name() +
                                    (full ? "/full_redraw" : "/changed_regions") +
                                    (live ? "/live" : "");
          const std::string path = file;
          benchmark::RegisterBenchmark(label.c_str(),
                                       [path, size, full, live](benchmark::State& s) {
                                         playthrough(s, path, size, full, live);
                                       })
              ->Unit(benchmark::kMillisecond)
              ->Iterations(1);
        }
      }
    }
  }
  benchmark::RegisterBenchmark("Build/level1/cold_cache",
                               [](benchmark::State& s) { levelBuild(s, false); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  benchmark::RegisterBenchmark("Build/level1/warm_cache", [](benchmark::State& s) {
    levelBuild(s, true);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StartUp/title_first_frame", startUp)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
}

}  // namespace
}  // namespace cradle::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  cradle::bench::registerAll();
  cradle::bench::CopyMultipleReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
