#include "host/desktop/driver.h"

#include <cmath>
#include <fstream>

#include "engine/debug/state_dump.h"
#include "engine/host/desktop/desktop_host.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/software_canvas.h"

namespace cradle {

using engine::InputKind;
using engine::Vec2;

namespace {

constexpr float kDesignWidth = 768, kDesignHeight = 1024;

}  // namespace

Driver::Driver(DriverOptions options, GameEntry game, engine::AudioDevice* audio_device)
    : options_(std::move(options)), game_(std::move(game)) {
  decoder_ = std::make_unique<engine::SdlImageDecoder>();
  engine::EngineConfig config;
  config.asset_root = options_.assets;
  config.host_activity_class = CRADLE_HOST_ACTIVITY_CLASS;
  engine_ = std::make_unique<engine::Engine>(config, *decoder_, audio_device);
  engine_->log().setEcho(options_.echo_log);
  if (!options_.log_file.empty() && !engine_->log().copyTo(options_.log_file)) {
    engine_->log().warn("cannot write log file " + options_.log_file);
  }
  desktop_host_ = std::make_unique<engine::DesktopHost>(engine_->log());
  engine_->host().setEnv(desktop_host_->env());
}

Driver::~Driver() {
  engine_.reset();
}

bool Driver::launch() {
  // As on Android, the host makes the view before it reports the launch.
  engine::Size frame{float(options_.width), float(options_.height)};
  engine_->director().setView(std::make_unique<engine::View>("Cradle", frame));
  game_.start(*engine_);
  engine::Application* app = engine_->application();
  if (!app) return false;
  app->initGLContextAttrs();
  return app->applicationDidFinishLaunching();
}

void Driver::frame(float dt) {
  engine_->step(dt);
  // A stopped animation leaves the last picture on screen, as a backgrounded app does.
  if (window_renderer_ && engine_->director().animating()) {
    engine_->draw(*window_renderer_, overlay_);
  }
}

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

Vec2 Driver::designToPixels(Vec2 d) const {
  engine::Director& director = engine_->director();
  engine::Size visible = director.visibleSize();
  Vec2 points{d.x * visible.width / kDesignWidth, d.y * visible.height / kDesignHeight};
  return director.view() ? director.view()->toPixels(points) : points;
}

Vec2 Driver::pixelsToDesign(Vec2 px) const {
  engine::Director& director = engine_->director();
  engine::Size visible = director.visibleSize();
  Vec2 points = director.convertToGL(px);
  return {points.x * kDesignWidth / visible.width, points.y * kDesignHeight / visible.height};
}

void Driver::touch(InputKind kind, Vec2 design) {
  engine_->postInput({kind, designToPixels(design)});
}

void Driver::key(int code) {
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
      touch(InputKind::kTouchMove, from + (to - from) * (float(i) / float(moves)));
      frame();
    }
    touch(InputKind::kTouchUp, to);
    frame();
  } else if (c.op == Op::kRub) {
    for (int i = 0; i < static_cast<int>(n[2]); ++i) {
      touch(InputKind::kTouchMove, {n[0] + (i % 2 == 0 ? -2.0f : 2.0f), n[1]});
      frame();
    }
  }
}

bool Driver::run(const ReplayCommand& c, std::string* error) {
  using Op = ReplayCommand::Op;
  const auto& n = c.numbers;
  switch (c.op) {
    case Op::kWait:
      frames(static_cast<int>(std::lround(n[0] / kFrameStep)));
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
    if (!run(c, error)) return false;
  }
  return true;
}

bool Driver::screenshot(const std::string& path) {
  if (window_renderer_) return window_renderer_->savePng(path);
  if (!canvas_) canvas_ = engine::SoftwareCanvas::create(options_.width, options_.height);
  if (!canvas_) return false;
  engine::Renderer& target = canvas_->renderer();
  engine_->draw(target, overlay_);
  return target.savePng(path);
}

nlohmann::json Driver::dump() {
  nlohmann::json state = engine::dumpState(*engine_);
  if (game_.describe) game_.describe(state);
  return state;
}

bool Driver::writeDump(const std::string& path) {
  std::ofstream out(path);
  if (!out) return false;
  out << dump().dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace cradle
