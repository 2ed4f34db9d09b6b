// The game in a browser page: the same driver, engine and game as the desktop, with the
// canvas, touch, keys and page visibility of the browser.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/sdl/sdl_mixer_device.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "host/desktop/driver.h"

namespace cradle {

// Per-frame cost as the page sees it, for size and speed reports.
struct PageStats {
  int frames = 0;
  double total_ms = 0, max_ms = 0;
  double first_frame_at_ms = -1;  // since the page started loading
};

class WebHost {
 public:
  static constexpr const char* kAssets = "/assets";
  // The language the page chose from navigator.languages, if its pictures were loaded.
  static std::string language();

  // False with a message in the console when the canvas or the game cannot start.
  bool start();
  // One animation frame of the page: the time since the last, then input, step and draw.
  void tick();

  // Input in CSS pixels of the canvas (y down), as the page reports it.
  void touchDown(int finger, double x, double y);
  void touchMove(int finger, double x, double y);
  void touchUp(int finger, double x, double y);
  // The finger down is gone without an end (its pointer left the page, the page was hidden):
  // the game hears of it as cancelled, and the next finger is followed.
  void touchLost();
  void back();
  // A key that moves the game's highlight or taps what it shows.
  void key(int code);
  // The browser's back button: a burst of presses (pressed as fast as it goes) is one press,
  // as a key's bounce is; a press closer than this to the press before it is part of it.
  static constexpr double kBackGapMs = 300;
  // The page then hears, after the game's next frame, whether to stay or to go back once more
  // (the game handed the back to the host: the page is left).
  void historyBack();
  void setVisible(bool visible);
  // Follows the canvas's size on the page and the device's pixel ratio (a turn, a zoom).
  void fitCanvas();

  // Where a point of the 768x1024 design frame lies on the page, in CSS pixels (y down).
  engine::Vec2 designToCss(engine::Vec2 design) const;

  // Whether a frame is due `since_last_ms` after the last one, at the game's pace.
  static constexpr double kDisplayFrameMs = 1000.0 / 60;
  static bool frameDue(double since_last_ms, double period_ms);

  Driver& driver() { return *driver_; }
  const PageStats& stats() const { return stats_; }

 private:
  void touch(engine::InputKind kind, double x, double y);
  // Sizes the canvas's drawing buffer for its CSS size at the device's pixel ratio.
  void fitBuffer();
  void answerBack(bool leave);
  // The page's safe area (clear of a notch and rounded corners) in canvas pixels.
  engine::Insets safeArea() const;
  // Fits the game's frame into the canvas inside the safe area.
  void refit();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  bool software_ = false;  // no WebGL: SDL's software renderer draws the picture
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<engine::SdlMixerDevice> audio_;
  std::unique_ptr<Driver> driver_;
  double css_width_ = 1, css_height_ = 1;
  int pixel_width_ = 1, pixel_height_ = 1;
  engine::Insets safe_area_;
  int finger_ = -1;  // the one finger followed, -1 when none is down
  bool visible_ = true;
  double last_back_ms_ = -1e9;
  bool back_pending_ = false;  // a history back sent, its answer due after the next frame
  int back_calls_before_ = 0;  // the host's back calls before it
  double last_tick_ms_ = 0;
  bool woken_ = true;  // input came since the last frame: the next animation frame runs one
  PageStats stats_;
};

}  // namespace cradle
