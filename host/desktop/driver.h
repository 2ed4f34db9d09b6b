// Runs the game on the desktop, with or without a window: owns the engine context and the
// application, turns design-unit input into view pixels, and plays replay scripts.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/application.h"
#include "engine/engine.h"
#include "host/desktop/replay.h"

namespace engine {
class AudioDevice;
class DesktopHost;
class ImageDecoder;
class Renderer;
class SoftwareCanvas;
}  // namespace engine

namespace cradle {

// What the desktop needs of a game: its start hook and its game-wide state for dumps.
struct GameEntry {
  std::function<void(engine::Engine&)> start;  // the start hook: installs the application
  std::function<void(nlohmann::json&)> describe;
};

struct DriverOptions {
  std::string assets;
  int width = 600, height = 800;  // window pixels
  bool echo_log = true;
  std::string log_file;
};

inline constexpr float kFrameStep = 1.0f / 60.0f;

class Driver {
 public:
  Driver(DriverOptions options, GameEntry game, engine::AudioDevice* audio_device = nullptr);
  ~Driver();

  engine::Engine& engine() { return *engine_; }
  engine::DesktopHost& desktopHost() { return *desktop_host_; }
  // The host's part of start-up: view first, then the launch notification.
  bool launch();
  void frame(float dt = kFrameStep);
  void frames(int count);

  // Input in design units of the 768x1024 frame, delivered at the start of the next frame.
  void touch(engine::InputKind kind, engine::Vec2 design);
  void key(int code);
  void background();
  void foreground();
  engine::Vec2 designToPixels(engine::Vec2 design) const;
  engine::Vec2 pixelsToDesign(engine::Vec2 pixels) const;

  // Replays one command; false with `error` set when it cannot be carried out.
  bool run(const ReplayCommand& command, std::string* error);
  bool runScript(const ReplayScript& script, std::string* error);

  // Where the picture is drawn: the window's renderer, or an off-screen canvas on demand.
  void setWindowRenderer(engine::Renderer* renderer) { window_renderer_ = renderer; }
  bool screenshot(const std::string& path);
  nlohmann::json dump();
  bool writeDump(const std::string& path);
  bool overlay() const { return overlay_; }
  void setOverlay(bool on) { overlay_ = on; }

 private:
  void tapLike(const ReplayCommand& c);

  DriverOptions options_;
  GameEntry game_;
  std::unique_ptr<engine::ImageDecoder> decoder_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::DesktopHost> desktop_host_;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  engine::Renderer* window_renderer_ = nullptr;
  bool overlay_ = false;
};

}  // namespace cradle
