#include "host/desktop/driver.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/debug/state_dump.h"
#include "engine/image/image_preload.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/software_canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "host/android/jni_host.h"
#include "host/desktop/desktop_host.h"

namespace cradle {

using engine::InputKind;
using engine::Vec2;

namespace {

constexpr float kDesignWidth = 768, kDesignHeight = 1024;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A few workers: pictures decode in parallel without crowding the game thread.
int decodeThreads() {
  const int cores = int(std::thread::hardware_concurrency());
  // The core count may be reported as 0, which the lower bound turns into one worker. Four cores
  // give 3 workers, sixteen give 4.
  return std::clamp(cores - 1, 1, 4);
}

// Pictures are up to megabytes each and come and go with their scenes. glibc serves a block
// that large from its heaps once one of that size was freed, and keeps what is freed there (a
// decode worker's heap most of all): the process then holds twice what its pictures do. At a
// fixed threshold every block of a quarter megabyte or more (a 256x256 picture) is the
// system's, mapped when made and given back when freed.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
  // A static local, so the call is made once however many drivers there are. Setting the threshold
  // also stops glibc from raising it by itself as large blocks are freed.
  static const bool once = mallopt(M_MMAP_THRESHOLD, 256 << 10) != 0;
  (void)once;
#endif
}

void countScene(engine::Scene* scene, FrameSample& sample) {
  if (!scene) return;
  engine::visitInDrawOrder(scene, [&](engine::Node* n) {
    ++sample.nodes;
    if (n->kind() == engine::NodeKind::kParticles) {
      // The kind check above is what makes this static_cast valid.
      sample.particles += static_cast<engine::ParticleSystem*>(n)->liveParticles();
    }
  });
}

}  // namespace

// Having a seed at all makes the clock uneven, so a seed of 0 does too. The same seed gives the
// same run of steps, which makes a jittered run repeatable.
FrameClock::FrameClock(std::optional<std::uint64_t> jitter_seed)
    : uneven_(jitter_seed.has_value()), random_(jitter_seed.value_or(0)) {}

float FrameClock::next() {
  if (!uneven_) return kFrameStep;
  return std::uniform_real_distribution<float>(kShortestJitterStep, kLongestJitterStep)(random_);
}

Driver::Driver(DriverOptions options, GameEntry game, engine::AudioDevice* audio_device)
    : options_(std::move(options)), game_(std::move(game)), clock_(options_.jitter_seed) {
  region_redraw_ = !options_.full_redraw;
  returnLargeBlocksToTheSystem();
  decoder_ = std::make_unique<engine::SdlImageDecoder>();
  engine::EngineConfig config;
  config.asset_root = options_.assets;
  config.language = options_.language;
  config.switch_scanning = options_.scan;
  config.host_activity_class = CRADLE_HOST_ACTIVITY_CLASS;
  engine_ = std::make_unique<engine::Engine>(config, *decoder_, audio_device);
  // Without threads, live play still decodes ahead: on this thread, a slice a frame.
  if (engine::kCanDecodeAhead || options_.live_pictures) {
    engine_->images().decodeAhead(std::make_unique<engine::ImagePreloader>(
        [] { return std::make_unique<engine::SdlImageDecoder>(); },
        engine::kCanDecodeAhead ? decodeThreads() : 0));
  }
  engine_->setLivePictures(options_.live_pictures);
  engine_->log().setEcho(options_.echo_log);
  if (!options_.log_file.empty()) engine_->log().copyTo(options_.log_file);
  desktop_host_ = std::make_unique<DesktopHost>(engine_->log());
  // The desktop reaches its stand-in host through the JNI calls Android makes.
  engine_->host().setPort(std::make_unique<JniHost>(desktop_host_->env()));
}

Driver::~Driver() {
  // Ended ahead of the other members, whatever their order: the engine was given the decoder by
  // reference, and its host port holds an env that lies inside desktop_host_.
  engine_.reset();
}

bool Driver::launch() {
  // As on Android, the host makes the view before it reports the launch.
  engine::Size frame{float(options_.width), float(options_.height)};
  const auto fit = options_.stretch ? engine::ViewFit::kStretch : engine::ViewFit::kUniform;
  engine_->director().setView(std::make_unique<engine::View>("Cradle", frame, fit));
  game_.start(*engine_);
  engine::Application* app = engine_->application();
  // The game's start function has to set the application; without one the launch fails here.
  if (!app) return false;
  app->initGLContextAttrs();
  return app->applicationDidFinishLaunching();
}

void Driver::frame() {
  frame(clock_.next());
}

void Driver::frame(float dt) {
  if (!stopped_ && should_stop_) stopped_ = should_stop_();
  if (stopped_) return;
  if (before_frame_) before_frame_();
  auto start = std::chrono::steady_clock::now();
  engine_->step(dt);
  const double update_ms = millisecondsSince(start);
  start = std::chrono::steady_clock::now();
  bool drawn = false;
  // A stopped animation leaves the last picture on screen, as a backgrounded app does.
  if (engine_->director().animating()) {
    if (window_renderer_) {
      drawn = drawChanged(*window_renderer_, options_.stats_in_window);
    } else if (options_.stats) {
      drawn = drawOffscreen();
    }
  }
  last_drawn_ = drawn;
  followPace(dt, drawn);
  if (options_.stats) measure(update_ms, millisecondsSince(start), drawn, dt);
  if (after_frame_) after_frame_();
}

void Driver::followPace(float dt, bool drawn) {
  const engine::Scene* scene = engine_->director().runningScene();
  const engine::Layer* screen = scene ? scene->layer() : nullptr;
  pace_.after({dt, drawn, !engine_->lastStepCalm(), screen ? screen->decorativeFrameRate() : 0});
}

bool Driver::drawChanged(engine::Renderer& target, bool with_line) {
  frame_list_.setSize(target.width(), target.height());
  engine_->draw(frame_list_, overlay_);
  const engine::PixelRect whole{0, 0, target.width(), target.height()};
  // Things that change far apart (the title's sign and its button) are redrawn apart.
  constexpr std::size_t kMostRegions = 8;
  std::vector<engine::PixelRect> regions = frame_list_.changedRegions(shown_list_, kMostRegions);
  if (redraw_ || (with_line && stats_line_ != shown_line_)) {
    regions = {whole};
  } else if (!regions.empty() && (!region_redraw_ || !target.keepsPixels())) {
    regions = {whole};
  }
  last_region_ = {};
  for (const engine::PixelRect& r : regions) last_region_ = engine::unite(last_region_, r);
  if (regions.empty()) return false;
  for (const engine::PixelRect& r : regions) frame_list_.replay(target, r == whole ? nullptr : &r);
  if (with_line && !stats_line_.empty()) {
    target.fillRect(0, 0, float(target.width()), 16, {0, 0, 0, 160});
    target.drawText(4, 2, stats_line_, {255, 255, 255, 255});
  }
  target.endFrame();
  std::swap(frame_list_, shown_list_);
  shown_line_ = stats_line_;
  redraw_ = false;
  return true;
}

bool Driver::drawOffscreen() {
  // Made on first need and dropped by resize, so its size matches the options. If it cannot be
  // made, the next frame tries again.
  if (!canvas_) canvas_ = engine::SoftwareCanvas::create(options_.width, options_.height);
  if (!canvas_) return false;
  // Drawn as a window would be: the same list, compared and played the same way.
  frame_list_.prepareInto(&canvas_->renderer());
  // Both lists are prepared, because drawChanged swaps their roles after each drawn frame.
  shown_list_.prepareInto(&canvas_->renderer());
  return drawChanged(canvas_->renderer(), false);
}

void Driver::measure(double update_ms, double draw_ms, bool drawn, float dt) {
  FrameSample sample{update_ms, draw_ms, drawn};
  countScene(engine_->director().runningScene(), sample);
  sample.decoded_bytes = engine_->images().decodedBytes();
  // The canvas comes first, then the window. With neither, or with a window renderer of another
  // type, this is null and the drawn bytes keep their initial value.
  auto* drawing =
      canvas_ ? &canvas_->sdlRenderer() : dynamic_cast<engine::SdlRenderer*>(window_renderer_);
  if (drawing) sample.drawn_bytes = drawing->pictureBytes();
  stats_.add(sample, dt);
  // The line changes only when a second is complete. That also limits the full redraws it causes
  // in the window.
  if (!stats_.secondDone()) return;
  stats_line_ = stats_.line();
  // Beside the game's log, not in it: dumps stay the same with and without --stats.
  if (options_.stats_lines) std::fprintf(stderr, "stats: %s\n", stats_line_.c_str());
  stats_.startSecond();
}

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

void Driver::playFor(double seconds, const std::function<void(float)>& each) {
  auto one = [&](float dt) { each ? each(dt) : frame(dt); };
  if (!clock_.uneven()) {
    for (long i = std::lround(seconds / kFrameStep); i > 0; --i) {
      one(kFrameStep);
      // A frame held for pictures passes no game time, so it counts for none of the wait:
      // live, a script plays the game as a headless run does.
      if (engine_->holdingForPictures()) ++i;
    }
    return;
  }
  // The last frame may run past the end, as a real one would.
  for (double played = 0; played < seconds - 1e-6;) {
    const float dt = clock_.next();
    one(dt);
    if (!engine_->holdingForPictures()) played += dt;
  }
}

Vec2 Driver::designToPixels(Vec2 d) const {
  engine::Director& director = engine_->director();
  engine::Size visible = director.visibleSize();
  // The first of two steps, design units to points: with 576 points visible across, x 384 becomes
  // 288. The view then turns points into pixels; before there is a view, the points are returned
  // as they are.
  Vec2 points{d.x * visible.width / kDesignWidth, d.y * visible.height / kDesignHeight};
  return director.view() ? director.view()->toPixels(points) : points;
}

Vec2 Driver::pixelsToDesign(Vec2 px) const {
  engine::Director& director = engine_->director();
  engine::Size visible = director.visibleSize();
  // The way back from designToPixels, in reverse order: pixels to points, then points to design
  // units. The visible size must not be zero, since it divides.
  Vec2 points = director.convertToGL(px);
  return {points.x * kDesignWidth / visible.width, points.y * kDesignHeight / visible.height};
}

void Driver::touch(InputKind kind, Vec2 design) {
  // Only posts the event; the caller runs the frame that follows it.
  engine_->postInput({kind, designToPixels(design)});
}

void Driver::key(int code) {
  // A key is a single release event with no press before it.
  engine_->postInput({InputKind::kKeyReleased, {}, code});
}

void Driver::background() {
  if (engine::Application* app = engine_->application()) app->applicationDidEnterBackground();
}

void Driver::foreground() {
  if (engine::Application* app = engine_->application()) app->applicationWillEnterForeground();
}

void Driver::tapLike(const ReplayCommand& c) {
  using Op = ReplayCommand::Op;
  const auto& n = c.numbers;
  if (c.op == Op::kTap) {
    // Down and up go in separate frames, so the game lives through a frame with the finger on the
    // screen.
    touch(InputKind::kTouchDown, {n[0], n[1]});
    frame();
    touch(InputKind::kTouchUp, {n[0], n[1]});
    frame();
  } else if (c.op == Op::kDrag) {
    int moves = n.size() > 4 ? static_cast<int>(n[4]) : 20;
    Vec2 from{n[0], n[1]}, to{n[2], n[3]};
    touch(InputKind::kTouchDown, from);
    frame();
    for (int i = 1; i <= moves; ++i) {
      // Counting from 1 makes the last move land exactly on the end: from 100 to 300 in 4 moves
      // gives 150, 200, 250, 300. With 0 moves the loop is skipped, and so is the division.
      touch(InputKind::kTouchMove, from + (to - from) * (float(i) / float(moves)));
      frame();
    }
    touch(InputKind::kTouchUp, to);
    frame();
  } else if (c.op == Op::kRub) {
    for (int i = 0; i < static_cast<int>(n[2]); ++i) {
      // Moves alternate 2 units left and right of the point, starting left. No down or up is sent,
      // so a script that wants the finger held has to put it down first and lift it afterwards.
      touch(InputKind::kTouchMove, {n[0] + (i % 2 == 0 ? -2.0f : 2.0f), n[1]});
      frame();
    }
  }
}

// Numbers are read by position without checking how many there are, so the command must carry all
// its op needs; only a drag's fifth may be absent. Input commands also run the frame that follows
// them, while overlay, shot and dump run none and so leave the game where the last command put it.
bool Driver::run(const ReplayCommand& c, std::string* error) {
  using Op = ReplayCommand::Op;
  const auto& n = c.numbers;
  switch (c.op) {
    case Op::kWait:
      playFor(n[0]);
      break;
    case Op::kDown:
      touch(InputKind::kTouchDown, {n[0], n[1]}), frame();
      break;
    case Op::kMove:
      touch(InputKind::kTouchMove, {n[0], n[1]}), frame();
      break;
    case Op::kUp:
      touch(InputKind::kTouchUp, {n[0], n[1]}), frame();
      break;
    case Op::kTap:
    case Op::kDrag:
    case Op::kRub:
      tapLike(c);
      break;
    case Op::kKey:
      key(c.key_code), frame();
      break;
    case Op::kBackground:
      background(), frame();
      break;
    case Op::kForeground:
      foreground(), frame();
      break;
    case Op::kOverlay:
      // Takes effect at the next draw, be it a frame or a screenshot.
      overlay_ = n[0] != 0;
      break;
    case Op::kShot:
      if (!screenshot(c.path)) {
        if (error) *error = "line " + std::to_string(c.line) + ": cannot write " + c.path;
        return false;
      }
      break;
    case Op::kDump:
      if (!writeDump(c.path)) {
        if (error) *error = "line " + std::to_string(c.line) + ": cannot write " + c.path;
        return false;
      }
      break;
  }
  return true;
}

bool Driver::runScript(const ReplayScript& script, std::string* error) {
  for (const ReplayCommand& c : script.commands) {
    // Checked before each command, so the error names the first one that was not run. A stop
    // during the last command still leaves the script complete.
    if (stopped_) {
      if (error) *error = "line " + std::to_string(c.line) + ": stopped before it";
      return false;
    }
    if (!run(c, error)) return false;
  }
  return true;
}

void Driver::resize(int width, int height) {
  // Sizes below one pixel are ignored, and the previous size stays in use.
  if (width < 1 || height < 1) return;
  options_.width = width;
  options_.height = height;
  if (engine::View* view = engine_->director().view()) {
    view->setFrameSize({float(width), float(height)});
  }
  canvas_.reset();  // an off-screen picture has the window's size
  redraw_ = true;
}

std::string Driver::logWriteError() const {
  const std::string& why = engine_->log().copyError();
  return why.empty() ? "" : "cannot write log file " + options_.log_file + ": " + why;
}

bool Driver::screenshot(const std::string& path) {
  // With a window, its renderer saves the picture without a new draw. Off screen the present state
  // is drawn first, even if the animation is stopped.
  if (window_renderer_) return window_renderer_->savePng(path);
  if (!canvas_) canvas_ = engine::SoftwareCanvas::create(options_.width, options_.height);
  if (!canvas_) return false;
  engine::Renderer& target = canvas_->renderer();
  engine_->draw(target, overlay_);
  redraw_ = true;  // the canvas no longer shows the last frame drawn into it as a list
  return target.savePng(path);
}

nlohmann::json Driver::dump() {
  nlohmann::json state = engine::dumpState(*engine_);
  if (game_.describe) game_.describe(*engine_, state);
  return state;
}

bool Driver::writeDump(const std::string& path) {
  // Opening empties an existing file, and a path that cannot be opened is reported before the
  // state is gathered.
  std::ofstream out(path);
  if (!out) return false;
  out << dump().dump(1) << "\n";
  out.close();  // the last of it is written here, and a full disk is found here
  return !out.fail();
}

}  // namespace cradle
