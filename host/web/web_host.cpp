#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/event/listener.h"
#include "host/desktop/game_entry.h"

namespace cradle {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

bool WebHost::start() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("cannot start video: %s", SDL_GetError());
    return false;
  }
  emscripten_get_element_css_size(kCanvas, &css_width_, &css_height_);
  // High-DPI: the canvas gets css size x pixel ratio pixels while the page's CSS keeps
  // its size on screen.
  window_ = SDL_CreateWindow("Cradle", 0, 0, std::max(1, int(css_width_)),
                             std::max(1, int(css_height_)), SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_renderer_) {
    SDL_Log("cannot draw on the canvas: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_, &info) == 0) SDL_Log("drawing with %s", info.name);
  renderer_ = std::make_unique<engine::SdlRenderer>(sdl_renderer_);
  matchCanvasToRenderer();

  DriverOptions options;
  options.assets = kAssets;
  options.width = pixel_width_;
  options.height = pixel_height_;
  options.echo_log = false;  // the log is in the dump; the console stays readable
  // Every frame's work is measured for cradle_stats; nothing of it is shown.
  options.stats = true;
  options.stats_lines = false;
  options.stats_in_window = false;
  driver_ = std::make_unique<Driver>(options, cradleGame());
  // The browser holds the sound back until the first touch; the mixer starts then.
  audio_ = engine::SdlMixerDevice::open(driver_->engine().log());
  driver_->engine().audio().setDevice(audio_.get());
  driver_->setWindowRenderer(renderer_.get());
  if (!driver_->launch()) {
    SDL_Log("the game did not start");
    return false;
  }
  last_tick_ms_ = emscripten_get_now();
  return true;
}

void WebHost::tick() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The page's own handlers deliver input; SDL's copies are dropped.
  }
  const double now = emscripten_get_now();
  // A long gap (a hidden tab, a debugger) counts as one slow frame, as on the desktop.
  const float dt = std::min(float((now - last_tick_ms_) / 1000.0), 0.1f);
  last_tick_ms_ = now;
  driver_->frame(dt);
  const double spent = emscripten_get_now() - now;
  if (stats_.frames++ == 0) {
    stats_.first_frame_at_ms = emscripten_get_now();
    EM_ASM(if (Module.cradleFirstFrame) Module.cradleFirstFrame(););
  } else {
    stats_.total_ms += spent;
    stats_.max_ms = std::max(stats_.max_ms, spent);
  }
}

void WebHost::fitCanvas() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  if (w < 1 || h < 1) return;
  css_width_ = w;
  css_height_ = h;
  SDL_SetWindowSize(window_, int(std::lround(w)), int(std::lround(h)));
  const int old_width = pixel_width_, old_height = pixel_height_;
  matchCanvasToRenderer();
  if (pixel_width_ == old_width && pixel_height_ == old_height) return;
  if (engine::View* view = driver_->engine().director().view()) {
    view->setFrameSize({float(pixel_width_), float(pixel_height_)});
  }
}

// WebGL draws at the canvas's own size (CSS size x pixel ratio). SDL's software renderer,
// where there is no WebGL, draws a picture of the window's size in CSS pixels: the canvas
// then gets that many pixels and the page stretches them to fill it.
void WebHost::matchCanvasToRenderer() {
  SDL_GetRendererOutputSize(sdl_renderer_, &pixel_width_, &pixel_height_);
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  if (w != pixel_width_ || h != pixel_height_) {
    emscripten_set_canvas_element_size(kCanvas, pixel_width_, pixel_height_);
  }
}

void WebHost::touch(engine::InputKind kind, double x, double y) {
  const engine::Vec2 pixels{float(x * pixel_width_ / css_width_),
                            float(y * pixel_height_ / css_height_)};
  driver_->engine().postInput({kind, pixels});
}

// One finger is the touch, as on the desktop; a second finger is ignored until the first
// lifts.
void WebHost::touchDown(int finger, double x, double y) {
  if (finger_ != -1) return;
  finger_ = finger;
  touch(engine::InputKind::kTouchDown, x, y);
}

void WebHost::touchMove(int finger, double x, double y) {
  if (finger != finger_) return;
  touch(engine::InputKind::kTouchMove, x, y);
}

void WebHost::touchUp(int finger, double x, double y) {
  if (finger != finger_) return;
  finger_ = -1;
  touch(engine::InputKind::kTouchUp, x, y);
}

engine::Vec2 WebHost::designToCss(engine::Vec2 design) const {
  const engine::Vec2 pixels = driver_->designToPixels(design);
  return {float(pixels.x * css_width_ / pixel_width_),
          float(pixels.y * css_height_ / pixel_height_)};
}

void WebHost::back() {
  driver_->key(engine::kKeyBack);
}

void WebHost::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible) {
    driver_->foreground();
    last_tick_ms_ = emscripten_get_now();
  } else {
    driver_->background();
  }
}

}  // namespace cradle
