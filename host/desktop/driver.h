// Runs the game on the desktop, with or without a window: owns the engine context and the
// application, turns design-unit input into view pixels, and plays replay scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>

#include "engine/app/application.h"
#include "engine/director/frame_pace.h"
#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "host/desktop/frame_stats.h"
#include "host/desktop/replay.h"

namespace engine {
class AudioDevice;
class ImageDecoder;
class Renderer;
class SoftwareCanvas;
}  // namespace engine

namespace cradle {

class DesktopHost;

// What the desktop needs of a game: its start hook and its game-wide state for dumps.
struct GameEntry {
  std::function<void(engine::Engine&)> start;  // the start hook: installs the application
  std::function<void(engine::Engine&, nlohmann::json&)> describe;
};

struct DriverOptions {
  std::string assets;
  int width = 600, height = 800;  // window pixels
  bool echo_log = true;
  std::string log_file;
  // Measure every frame; headless, also draw every frame off-screen as a window would.
  bool stats = false;
  bool stats_lines = true;      // with stats, a line on standard error every second
  bool stats_in_window = true;  // with stats, the line in the window's corner
  // Every frame drawn whole, even where the target keeps its pixels (to compare the cost).
  bool full_redraw = false;
  // The older picture: the design height fills the window and the frame stretches sideways.
  bool stretch = false;
  std::string language = "en";  // one the pack speaks (engine::pickLanguage)
  // Play on a real screen: pictures decoded ahead, a fade held dark while they are not ready
  // (engine::Engine::setLivePictures); a replay's frames then no longer match a headless run's.
  bool live_pictures = false;
  bool scan = false;  // one-switch play (EngineConfig::switch_scanning)
  // Uneven frames from this seed, as a loaded phone or a fast screen steps them, in place of
  // the fixed step.
  std::optional<std::uint64_t> jitter_seed;
};

inline constexpr float kFrameStep = 1.0f / 60.0f;
// The range of uneven frame lengths: a 120 Hz screen to a phone at 15 frames a second.
inline constexpr float kShortestJitterStep = 1.0f / 120.0f, kLongestJitterStep = 1.0f / 15.0f;

// The lengths of the frames a driver steps: fixed, or seeded uneven ones.
class FrameClock {
 public:
  explicit FrameClock(std::optional<std::uint64_t> jitter_seed);
  bool uneven() const { return uneven_; }
  float next();

 private:
  bool uneven_;
  std::mt19937_64 random_;
};

class Driver {
 public:
  Driver(DriverOptions options, GameEntry game, engine::AudioDevice* audio_device = nullptr);
  ~Driver();

  engine::Engine& engine() { return *engine_; }
  DesktopHost& desktopHost() { return *desktop_host_; }
  // The host's part of start-up: view first, then the launch notification.
  bool launch();
  // One frame of the clock's next length, or of `dt` seconds (a window's real time).
  void frame();
  void frame(float dt);
  float nextStep() { return clock_.next(); }
  // Called around every frame, e.g. to check the game's promises as a replay plays.
  void setFrameHooks(std::function<void()> before, std::function<void()> after) {
    before_frame_ = std::move(before);
    after_frame_ = std::move(after);
  }
  void frames(int count);
  // Asked before every frame: once it says so, frames and replays stop (a window closed or a
  // signal caught in the middle of a replay).
  void setStopCheck(std::function<bool()> should_stop) { should_stop_ = std::move(should_stop); }
  bool stopped() const { return stopped_; }
  // The window's drawable area changed: the view and the touch mapping follow at once.
  void resize(int width, int height);
  // The first write the log could not make, "" while every one succeeded.
  std::string logWriteError() const;
  // Plays `seconds` of frames: exactly round(seconds * 60) fixed ones, or uneven ones until
  // that much time has passed; `each` runs a frame of the length given (the driver's own
  // frame when empty).
  void playFor(double seconds, const std::function<void(float)>& each = {});
  bool unevenFrames() const { return clock_.uneven(); }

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
  void setWindowRenderer(engine::Renderer* renderer) {
    window_renderer_ = renderer;
    frame_list_.prepareInto(renderer);
    shown_list_.prepareInto(renderer);
    redraw_ = true;
  }
  // The window's picture was lost or resized: draw the next frame even if nothing moved.
  void requestRedraw() { redraw_ = true; }
  const FrameStats& stats() const { return stats_; }
  // Whether the last frame drew a picture (a window skips frames in which nothing changed).
  bool lastFrameDrawn() const { return last_drawn_; }
  // When a window or page should start the next frame, in seconds from the last one's start:
  // later than the display's next one while the screen is at rest (engine::FramePace).
  double nextFrameIn() const { return pace_.period(); }
  const engine::FramePace& pace() const { return pace_; }
  // Off, every frame drawn is drawn whole, as it is where the target keeps no pixels.
  void setRegionRedraw(bool on) { region_redraw_ = on; }
  // The part of the target the last frame drew (empty when none).
  engine::PixelRect lastRegion() const { return last_region_; }
  bool screenshot(const std::string& path);
  nlohmann::json dump();
  bool writeDump(const std::string& path);
  bool overlay() const { return overlay_; }
  void setOverlay(bool on) { overlay_ = on; }

 private:
  void tapLike(const ReplayCommand& c);
  // Draws into `target` unless the frame is the one already shown, only the part that
  // changed where the target keeps its pixels; `with_line` adds the stats line. True when
  // drawn.
  bool drawChanged(engine::Renderer& target, bool with_line);
  bool drawOffscreen();
  void followPace(float dt, bool drawn);
  void measure(double update_ms, double draw_ms, bool drawn, float dt);

  DriverOptions options_;
  GameEntry game_;
  std::unique_ptr<engine::ImageDecoder> decoder_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<DesktopHost> desktop_host_;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
  engine::Renderer* window_renderer_ = nullptr;
  bool overlay_ = false;
  engine::DrawList frame_list_, shown_list_;
  std::string stats_line_, shown_line_;
  bool redraw_ = true;
  bool last_drawn_ = false;
  engine::FramePace pace_;
  bool region_redraw_ = true;
  engine::PixelRect last_region_;
  FrameStats stats_;
  std::function<void()> before_frame_, after_frame_;
  std::function<bool()> should_stop_;
  bool stopped_ = false;
  FrameClock clock_;
};

}  // namespace cradle
