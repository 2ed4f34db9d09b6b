#include "host/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/language.h"
#include "engine/event/listener.h"
#include "engine/render/sdl/sdl_texture.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/game_entry.h"
#include "host/web/canvas_pixels.h"
#include "host/web/canvas_present.h"
#include "host/web/web_scene_files.h"
#include "host/web/web_services.h"

namespace cradle {

namespace {

constexpr const char* kCanvas = "#canvas";

// The software picture (no WebGL) costs the page in proportion to its pixels: it is drawn and
// then copied whole to the canvas every frame it changes. With the CPU slowed 4x (a cheap
// phone), the title's frames take 10 ms at 0.33 million pixels, 16.8 ms at 0.65 million, 24 ms
// at 1.3 million (pixel ratio 2) and 60 ms at 3 million (ratio 3): past this bound they would
// miss a 60 Hz frame, so the canvas keeps to it and the page stretches the picture the rest of
// the way. WebGL draws at the device's pixels. (tools/web/sharp-frames.mjs measures it.)
constexpr double kSoftwarePixels = 600'000;

// Measurements try other bounds through window.cradleSoftwarePixels (Infinity: none).
double softwarePixels() {
  const double asked = EM_ASM_DOUBLE({ return Number(window.cradleSoftwarePixels) || 0; });
  return asked > 0 ? asked : kSoftwarePixels;
}

}  // namespace

// page.js picks the language before the game starts, to load its pictures.
std::string WebHost::language() {
  const std::string wished = emscripten_run_script_string("Module.cradleLanguage || 'en'");
  return engine::pickLanguage({wished}, engine::packLanguages(kAssets));
}

bool WebHost::start() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_Log("cannot start video: %s", SDL_GetError());
    return false;
  }
  emscripten_get_element_css_size(kCanvas, &css_width_, &css_height_);
  // SDL's window is the canvas's drawing buffer, in device pixels; the page's CSS keeps the
  // canvas's size on screen.
  const CanvasPixels device =
      canvasPixels(css_width_, css_height_, emscripten_get_device_pixel_ratio(), 0);
  // SDL names the page after its window: keep the title the page gave itself, in its language.
  window_ = SDL_CreateWindow(emscripten_get_window_title(), 0, 0, device.width, device.height, 0);
  if (window_) sdl_renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdl_renderer_) {
    SDL_Log("cannot draw on the canvas: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_renderer_, &info) == 0) SDL_Log("drawing with %s", info.name);
  software_ = engine::isSoftwareRenderer(sdl_renderer_);
  renderer_ = std::make_unique<engine::SdlRenderer>(sdl_renderer_);
  renderer_->setPresenter(presentOnCanvas);  // without WebGL: only what changed is copied
  fitBuffer();

  DriverOptions options;
  options.assets = kAssets;
  options.language = language();
  // One-switch play, asked for by the page's address (?scan).
  options.scan = emscripten_run_script_int("Module.cradleScan ? 1 : 0") != 0;
  options.width = pixel_width_;
  options.height = pixel_height_;
  options.echo_log = false;  // the log is in the dump; the console stays readable
  // Every frame's work is measured for cradle_stats; nothing of it is shown.
  options.stats = true;
  options.stats_lines = false;
  options.stats_in_window = false;
  // Without threads the page decodes a scene's pictures a slice a frame, ahead of the
  // scene, and a fade holds its dark frame until they are ready: no frame waits for them.
  options.live_pictures = true;
  driver_ = std::make_unique<Driver>(options, cradleGame());
  // The child lock is kept in the page's storage.
  driver_->engine().host().setServices(std::make_unique<WebServices>(driver_->engine().log()));
  fetchScenesThroughPage(driver_->engine());
  // The browser holds the sound back until the first touch; the mixer starts then.
  audio_ = engine::SdlMixerDevice::open(driver_->engine().log(), &driver_->engine().budget());
  driver_->engine().audio().setDevice(audio_.get());
  driver_->setWindowRenderer(renderer_.get());
  if (!driver_->launch()) {
    SDL_Log("the game did not start");
    return false;
  }
  refit();
  last_tick_ms_ = emscripten_get_now();
  return true;
}

void WebHost::tick() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The page's own handlers deliver input; SDL's copies are dropped.
  }
  const double now = emscripten_get_now();
  // At rest the game asks for fewer frames than the page's animation frames: those between
  // are skipped, unless input came.
  if (!woken_ && !frameDue(now - last_tick_ms_, driver_->nextFrameIn() * 1000)) return;
  woken_ = false;
  // A long gap (a hidden tab, a debugger) counts as one slow frame, as on the desktop.
  const float dt = std::min(float((now - last_tick_ms_) / 1000.0), 0.1f);
  last_tick_ms_ = now;
  driver_->frame(dt);
  if (back_pending_) {
    back_pending_ = false;
    answerBack(driver_->desktopHost().calls("BackButtonClicked") > back_calls_before_);
  }
  const double spent = emscripten_get_now() - now;
  if (stats_.frames++ == 0) {
    stats_.first_frame_at_ms = emscripten_get_now();
    EM_ASM(if (Module.cradleFirstFrame) Module.cradleFirstFrame(););
  } else {
    stats_.total_ms += spent;
    stats_.max_ms = std::max(stats_.max_ms, spent);
  }
}

// Due half a display frame early at most: animation frames come every 16.7 ms, so a 30 Hz
// pace runs every second one and a 20 Hz pace every third.
bool WebHost::frameDue(double since_last_ms, double period_ms) {
  return since_last_ms >= period_ms - kDisplayFrameMs / 2;
}

void WebHost::fitCanvas() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  if (w < 1 || h < 1) return;
  css_width_ = w;
  css_height_ = h;
  const int old_width = pixel_width_, old_height = pixel_height_;
  const engine::Insets old_safe_area = safe_area_;
  fitBuffer();
  if (pixel_width_ == old_width && pixel_height_ == old_height && safeArea() == old_safe_area) {
    return;
  }
  refit();
}

// The page keeps a hidden element padded by env(safe-area-inset-*): its padding is the safe
// area in CSS pixels.
engine::Insets WebHost::safeArea() const {
  const auto side = [this](int which) {
    const double css = EM_ASM_DOUBLE(
        {
          var probe = document.getElementById('safe-area');
          if (!probe) return 0;
          var s = getComputedStyle(probe);
          var v = $0 == 0   ? s.paddingLeft
                  : $0 == 1 ? s.paddingTop
                  : $0 == 2 ? s.paddingRight
                            : s.paddingBottom;
          return parseFloat(v) || 0;
        },
        which);
    return float(css * pixel_width_ / css_width_);
  };
  return {side(0), side(1), side(2), side(3)};
}

void WebHost::refit() {
  safe_area_ = safeArea();
  if (engine::View* view = driver_->engine().director().view()) {
    view->setFrameSize({float(pixel_width_), float(pixel_height_)}, safe_area_);
  }
  driver_->requestRedraw();
  woken_ = true;
}

// Device pixels in both paths, the software picture within its bound. SDL sizes the canvas
// with its window; the renderer's output is what the view fits and touches map to.
void WebHost::fitBuffer() {
  const CanvasPixels want =
      canvasPixels(css_width_, css_height_, emscripten_get_device_pixel_ratio(),
                   software_ ? softwarePixels() : 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != want.width || h != want.height) SDL_SetWindowSize(window_, want.width, want.height);
  SDL_GetRendererOutputSize(sdl_renderer_, &pixel_width_, &pixel_height_);
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  if (w != pixel_width_ || h != pixel_height_) {
    emscripten_set_canvas_element_size(kCanvas, pixel_width_, pixel_height_);
  }
}

void WebHost::touch(engine::InputKind kind, double x, double y) {
  const engine::Vec2 pixels{float(x * pixel_width_ / css_width_),
                            float(y * pixel_height_ / css_height_)};
  driver_->engine().postInput({kind, pixels});
  woken_ = true;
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

void WebHost::touchLost() {
  if (finger_ == -1) return;
  finger_ = -1;
  // At no place: the engine ends it where it was last seen.
  const float nowhere = std::numeric_limits<float>::quiet_NaN();
  driver_->engine().postInput({engine::InputKind::kTouchCancel, {nowhere, nowhere}});
  woken_ = true;
}

void WebHost::back() {
  driver_->key(engine::kKeyBack);
  woken_ = true;
}

void WebHost::key(int code) {
  driver_->key(code);
  woken_ = true;
}

void WebHost::historyBack() {
  // Like a key's bounce: the burst goes on while presses keep coming within the gap.
  const double now = emscripten_get_now();
  const bool in_burst = now - last_back_ms_ < kBackGapMs;
  last_back_ms_ = now;
  if (in_burst || back_pending_) return answerBack(false);
  back_calls_before_ = driver_->desktopHost().calls("BackButtonClicked");
  back_pending_ = true;
  back();
}

void WebHost::answerBack(bool leave) {
  EM_ASM(
      {
        if (window.cradleBackAnswered) window.cradleBackAnswered(!!$0);
      },
      leave ? 1 : 0);
}

void WebHost::setVisible(bool visible) {
  // Hiding or showing the page ends any finger: its end may never come.
  touchLost();
  if (visible == visible_) return;
  visible_ = visible;
  woken_ = true;
  if (visible) {
    driver_->foreground();
    last_tick_ms_ = emscripten_get_now();
  } else {
    driver_->background();
  }
}

}  // namespace cradle
