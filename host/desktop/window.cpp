#include "host/desktop/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/audio/sdl/sdl_mixer_device.h"
#include "engine/event/listener.h"
#include "engine/log/caught_stderr.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/stop_signals.h"
#include "host/desktop/window_start.h"
#include "window_icon.h"

namespace cradle {

namespace {

using engine::InputKind;

// Writes live input as replay commands, with the waits between them.
class Recorder {
 public:
  explicit Recorder(const std::string& path) : path_(path) {
    if (path.empty()) return;
    out_.open(path);
    if (!out_) error_ = "cannot write " + path + ": " + std::strerror(errno);
  }
  // "" while every line was written, else why the recording stopped.
  const std::string& error() const { return error_; }
  void tick(float dt) { seconds_ += dt; }
  void line(const std::string& command) {
    if (!out_.is_open() || !error_.empty()) return;
    // A long pause becomes several waits, each within what a script may ask for.
    for (; seconds_ > kMaxReplayWait; seconds_ -= kMaxReplayWait) {
      out_ << "wait " << kMaxReplayWait << "\n";
    }
    if (seconds_ > 0) out_ << "wait " << seconds_ << "\n";
    seconds_ = 0;
    out_ << command << "\n";
    out_.flush();
    if (!out_) error_ = "cannot write " + path_ + ": " + std::strerror(errno);
  }

 private:
  std::string path_;
  std::ofstream out_;
  std::string error_;
  double seconds_ = 0;
};

struct WindowState {
  Driver& driver;
  SDL_Window* window;
  SDL_Renderer* renderer;
  Recorder recorder;
  const WindowOptions& options;
  bool mouse_down = false;
  bool in_background = false;
  bool minimised = false;  // minimised or hidden
  bool unfocused = false;  // another window has the keyboard
  bool quit = false;
  bool fullscreen_wished = false;  // --fullscreen and F11
  bool fullscreen_shown = false;
  Uint64 fullscreen_checked = 0;  // when the full screen was last seen to cover the display
  int back_calls = 0;             // the host's back calls seen, once the window plays live
};

std::string designText(Driver& d, int x, int y) {
  engine::Vec2 p = d.pixelsToDesign({float(x), float(y)});
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f %.1f", p.x, p.y);
  return buffer;
}

void onMouse(WindowState& w, const SDL_Event& e) {
  Driver& d = w.driver;
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && !w.mouse_down) {
    w.mouse_down = true;
    d.touch(InputKind::kTouchDown, d.pixelsToDesign({float(e.button.x), float(e.button.y)}));
    w.recorder.line("down " + designText(d, e.button.x, e.button.y));
  } else if (e.type == SDL_MOUSEMOTION && w.mouse_down) {
    d.touch(InputKind::kTouchMove, d.pixelsToDesign({float(e.motion.x), float(e.motion.y)}));
    w.recorder.line("move " + designText(d, e.motion.x, e.motion.y));
  } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && w.mouse_down) {
    w.mouse_down = false;
    d.touch(InputKind::kTouchUp, d.pixelsToDesign({float(e.button.x), float(e.button.y)}));
    w.recorder.line("up " + designText(d, e.button.x, e.button.y));
  }
}

// Into the screenshots folder, made when missing; never the working directory.
void saveScreenshot(WindowState& w) {
  const std::filesystem::path dir = w.options.screenshots_dir;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string name =
      (dir / ("cradle-" + std::to_string(w.driver.engine().frame()) + ".png")).string();
  if (w.driver.screenshot(name)) {
    w.driver.engine().log().warn("screenshot saved to " + name);
  } else {
    w.driver.engine().log().warn("cannot save a screenshot to " + name);
  }
}

// The keys that move the highlight and tap what it shows, with their names in a recording.
bool highlightKey(SDL_Keycode sym, Uint16 mod, int& code, const char*& name) {
  switch (sym) {
    case SDLK_TAB:
      // Shift+Tab goes back, as the arrow up does.
      code = (mod & KMOD_SHIFT) ? engine::kKeyUp : engine::kKeyTab;
      name = (mod & KMOD_SHIFT) ? "up" : "tab";
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return code = engine::kKeyEnter, name = "enter", true;
    case SDLK_SPACE:
      return code = engine::kKeySpace, name = "space", true;
    case SDLK_UP:
      return code = engine::kKeyUp, name = "up", true;
    case SDLK_DOWN:
      return code = engine::kKeyDown, name = "down", true;
    case SDLK_LEFT:
      return code = engine::kKeyLeft, name = "left", true;
    case SDLK_RIGHT:
      return code = engine::kKeyRight, name = "right", true;
    default:
      return false;
  }
}

// Ctrl+Q quits, as on any desktop; F11 toggles full screen unless the child lock holds it.
void onKeyDown(WindowState& w, const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  if (key.keysym.sym == SDLK_q && (key.keysym.mod & KMOD_CTRL)) w.quit = true;
  if (key.keysym.sym == SDLK_F11) {
    if (w.driver.engine().host().services().fullScreenHeld()) {
      w.driver.engine().log().warn("the child lock keeps the game full screen");
    } else {
      w.fullscreen_wished = !w.fullscreen_wished;
    }
  }
}

void onKeyUp(WindowState& w, const SDL_KeyboardEvent& key) {
  int code = 0;
  const char* name = nullptr;
  if (highlightKey(key.keysym.sym, key.keysym.mod, code, name)) {
    w.driver.key(code);
    w.recorder.line(std::string("key ") + name);
    return;
  }
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      w.driver.key(engine::kKeyBack);
      w.recorder.line("key back");
      break;
    case SDLK_F1:
      if (w.options.debug_keys) w.driver.setOverlay(!w.driver.overlay());
      break;
    case SDLK_F12:
      if (w.options.debug_keys) saveScreenshot(w);
      break;
    default:
      break;
  }
}

// Where the game's music stands after the window went away or came back.
void logSound(WindowState& w, const char* what) {
  const engine::MusicState music = w.driver.engine().audio().musicState();
  const char* state = music == engine::MusicState::kPlaying  ? "playing"
                      : music == engine::MusicState::kPaused ? "paused"
                                                             : "stopped";
  w.driver.engine().log().write(engine::LogPriority::kInfo, "Window",
                                std::string(what) + ": the music is " + state);
}

// The picture and the touch mapping follow the window's drawable size, whoever changed it.
void refit(WindowState& w) {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(w.renderer, &width, &height) == 0) w.driver.resize(width, height);
}

// Whether the window covers its display, as full screen does.
bool coversDisplay(SDL_Window* window) {
  SDL_Rect display;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0 &&
         width >= display.w && height >= display.h;
}

void showFullScreen(WindowState& w, bool full) {
  if (SDL_SetWindowFullscreen(w.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    w.driver.engine().log().warn(std::string("cannot change to full screen: ") + SDL_GetError());
  }
  w.fullscreen_shown = full;
  refit(w);
}

// The window is full screen on its display while the player wishes it or the child lock
// holds it; the picture refits as on any resize. A window manager that let the window out of
// full screen on its own (while it was being shown, say) is asked again, now and then.
void followFullScreen(WindowState& w) {
  const bool wanted = w.fullscreen_wished || w.driver.engine().host().services().fullScreenHeld();
  if (wanted != w.fullscreen_shown) return showFullScreen(w, wanted);
  if (!wanted || SDL_GetTicks64() < w.fullscreen_checked + 1000) return;
  w.fullscreen_checked = SDL_GetTicks64();
  if (!coversDisplay(w.window)) {
    SDL_SetWindowFullscreen(w.window, 0);
    showFullScreen(w, true);
  }
}

// The host's back at the root (Escape on the title, lock off) closes the window, as a
// desktop program's Escape at its first screen does.
void followBackCalls(WindowState& w) {
  const int calls = w.driver.desktopHost().calls("BackButtonClicked");
  if (calls > w.back_calls) w.quit = true;
  w.back_calls = calls;
}

void onWindow(WindowState& w, const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) refit(w);
  if (e.event == SDL_WINDOWEVENT_EXPOSED) w.driver.requestRedraw();
  if (e.event == SDL_WINDOWEVENT_MINIMIZED || e.event == SDL_WINDOWEVENT_HIDDEN) w.minimised = true;
  if (e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SHOWN) w.minimised = false;
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) w.unfocused = true;
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED) w.unfocused = false;
  // Behind another window the game pauses (and its sound with it) as when minimised.
  const bool away = w.minimised || w.unfocused;
  const bool back = !away;
  if (away && !w.in_background) {
    w.in_background = true;
    w.driver.background();
    w.recorder.line("background");
    logSound(w, "the window is away");
  } else if (back && w.in_background) {
    w.in_background = false;
    w.driver.foreground();
    w.recorder.line("foreground");
    logSound(w, "the window is back");
  }
}

// While a replay plays, the window still closes and follows its size; the mouse and keys wait.
bool pollDuringReplay(WindowState& w) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) w.quit = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refit(w);
  }
  followFullScreen(w);  // a lock turned on in the replay fills the screen at once
  return w.quit || stopSignal() != 0 || !w.driver.logWriteError().empty();
}

// Handles one event; true for one the game takes (a touch, a key, the window's own), false
// for a mouse moving with no button down.
bool handleEvent(WindowState& w, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      w.quit = true;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      onMouse(w, e);
      return e.type != SDL_MOUSEMOTION || w.mouse_down;
    case SDL_KEYDOWN:
      onKeyDown(w, e.key);
      return true;
    case SDL_KEYUP:
      onKeyUp(w, e.key);
      return true;
    case SDL_WINDOWEVENT:
      onWindow(w, e.window);
      return true;
    default:
      return false;
  }
}

void pollEvents(WindowState& w) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(w, e);
}

// Waits until `period` seconds after the frame began (the pace the driver asks for), handling
// events as they come: one the game takes starts the next frame at once.
void waitForNextFrame(WindowState& w, Uint64 frame_start, double period) {
  const double frequency = double(SDL_GetPerformanceFrequency());
  for (;;) {
    const double spent_ms = double(SDL_GetPerformanceCounter() - frame_start) * 1000 / frequency;
    const int left_ms = int(period * 1000 - spent_ms);
    if (left_ms < 1) return;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, left_ms) && handleEvent(w, e)) return;
  }
}

struct SdlWindow : GameWindow {
  ~SdlWindow() {
    closeGameWindow(*this);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

bool canOpenWindow(std::string* error) {
  // Wayland's client library says on stderr that there is no session as SDL tries it; SDL's
  // own error tells why no window opens.
  engine::CaughtStderr probe;
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  probe.release();
  if (!video) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Without a display SDL settles for a driver that shows nothing; the game would then run
  // unseen and without end, so those count as no display.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name.empty() || name == "offscreen" || name == "dummy") {
    if (error) *error = "only SDL's '" + name + "' video driver, which shows nothing";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// The application icon for the title bar and the task switcher.
void setIcon(SDL_Window* window) {
  SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(kWindowIconPng, sizeof kWindowIconPng), 1);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

namespace {

int runReplay(WindowState& state, const WindowOptions& options) {
  Driver& driver = state.driver;
  std::string error;
  if (driver.runScript(*options.replay, &error) || driver.stopped()) return 0;
  std::cerr << "cradle: " << options.replay_file << ": " << error << "\n";
  return 2;
}

// The exit status once the window closes: a signal's, a failed write's or 0.
int endStatus(const WindowState& state) {
  if (int signal = stopSignal()) return stopStatus(signal);
  if (!state.recorder.error().empty()) {
    std::cerr << "cradle: " << state.recorder.error() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int runWindow(Driver& driver, const DriverOptions& options, const WindowOptions& window_options) {
  // The mouse is the one touch: touches arrive as mouse events, mice never as touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Recorder recorder(window_options.record_file);
  if (!recorder.error().empty()) return std::cerr << "cradle: " << recorder.error() << "\n", 1;
  SdlWindow sdl;
  std::string error;
  // A window full screen from the start is made so: it never shows at its other size first.
  const bool full = window_options.fullscreen || driver.engine().host().services().fullScreenHeld();
  static_cast<GameWindow&>(sdl) =
      openGameWindow(window_options.title.c_str(), options.width, options.height,
                     full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0, driver.engine().log(), &error);
  if (!sdl.renderer) {
    std::cerr << "cradle: cannot open the window: " << error << "\n";
    return 1;
  }
  setIcon(sdl.window);
  engine::SdlRenderer renderer(sdl.renderer);
  driver.setWindowRenderer(&renderer);
  WindowState state{driver, sdl.window, sdl.renderer, std::move(recorder), window_options};
  state.fullscreen_wished = window_options.fullscreen;
  state.fullscreen_shown = full;
  refit(state);  // the window manager may have given another size than asked for
  int status = 0;
  if (window_options.replay) {
    driver.setStopCheck([&state] { return pollDuringReplay(state); });
    status = runReplay(state, window_options);
  }
  driver.setStopCheck([&state] { return state.quit || stopSignal() != 0; });
  state.back_calls = driver.desktopHost().calls("BackButtonClicked");
  // A replay played is the same frame for frame as headless; live play never waits for a
  // picture.
  driver.engine().setLivePictures(true);
  Uint64 last = SDL_GetPerformanceCounter();
  // A write that fails (the recording, the log's copy) ends the game, as it does headless.
  while (status == 0 && !state.quit && !stopSignal() && state.recorder.error().empty() &&
         driver.logWriteError().empty()) {
    pollEvents(state);
    followFullScreen(state);
    followBackCalls(state);
    if (state.quit) break;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(now - last) / float(SDL_GetPerformanceFrequency());
    last = now;
    dt = std::min(dt, 0.1f);
    driver.frame(dt);
    state.recorder.tick(dt);
    // Presenting waits for the display; a frame with nothing new to show waits here instead,
    // as does one on a screen at rest, to the slower pace. The software renderer never waits
    // for the display.
    const double period = driver.nextFrameIn();
    if (!driver.lastFrameDrawn() || sdl.software || period > 1.0 / engine::FramePace::kFullRate) {
      waitForNextFrame(state, now, period);
    }
  }
  driver.setStopCheck(nullptr);
  driver.setWindowRenderer(nullptr);
  return status != 0 ? status : endStatus(state);
}

}  // namespace cradle
