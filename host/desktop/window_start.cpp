#include "host/desktop/window_start.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "engine/log/log.h"

namespace cradle {

namespace {

// --- X errors ---
// Xlib's default handler ends the program on any protocol error, and a GL driver that cannot
// load (Mesa falling back to indirect GLX, which the X server refuses) raises one inside
// SDL's first GL call, before any fallback could run. The game keeps a handler of its own
// that notes the error instead. Xlib's handler takes no context, so what it saw lives here.
struct XErrorSeen {
  bool seen = false;
  Display* display = nullptr;
  XErrorEvent event = {};
};

XErrorSeen& xErrorSeen() {
  static XErrorSeen seen;
  return seen;
}

int noteXError(Display* display, XErrorEvent* event) {
  XErrorSeen& seen = xErrorSeen();
  if (!seen.seen) seen = {true, display, *event};
  return 0;
}

// Xlib's own functions, from the copy SDL's X11 driver has in the process; nullptr when it
// has none (no X display).
struct Xlib {
  decltype(&XSetErrorHandler) set_error_handler = nullptr;
  decltype(&XGetErrorText) error_text = nullptr;
  decltype(&XSync) sync = nullptr;
};

Xlib xlibInProcess() {
  Xlib xlib;
  void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return xlib;
  xlib.set_error_handler =
      reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(library, "XSetErrorHandler"));
  xlib.error_text = reinterpret_cast<decltype(&XGetErrorText)>(dlsym(library, "XGetErrorText"));
  xlib.sync = reinterpret_cast<decltype(&XSync)>(dlsym(library, "XSync"));
  dlclose(library);  // SDL keeps it loaded
  return xlib;
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "x11") == 0;
}

// Notes X errors from now on instead of ending the program.
void catchXErrors() {
  xErrorSeen() = {};
  if (!onX11()) return;
  if (Xlib xlib = xlibInProcess(); xlib.set_error_handler) xlib.set_error_handler(noteXError);
}

// Waits for the X server to answer everything sent for `window`, so that an error it raises
// is seen now; then what it was, or "" for none.
std::string xErrorFor(SDL_Window* window) {
  Xlib xlib = xlibInProcess();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (xlib.sync && window && SDL_GetWindowWMInfo(window, &info) &&
      info.subsystem == SDL_SYSWM_X11) {
    xlib.sync(info.info.x11.display, False);
  }
  XErrorSeen& seen = xErrorSeen();
  if (!seen.seen) return "";
  char text[128] = "";
  if (xlib.error_text) xlib.error_text(seen.display, seen.event.error_code, text, sizeof text);
  return "X error " + std::string(text) + " for request " +
         std::to_string(seen.event.request_code) + "." + std::to_string(seen.event.minor_code);
}

// --- renderers ---

bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 &&
         ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0);
}

SDL_Window* makeWindow(const char* title, int width, int height, Uint32 flags) {
  return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | flags);
}

// The display's accelerated renderer, or nothing with `why` said.
GameWindow tryAccelerated(const char* title, int width, int height, Uint32 flags,
                          std::string& why) {
  GameWindow made{makeWindow(title, width, height, flags)};
  if (!made.window) return why = SDL_GetError(), GameWindow{};
  SDL_ClearError();
  made.renderer = SDL_CreateRenderer(made.window, -1, SDL_RENDERER_PRESENTVSYNC);
  why = xErrorFor(made.window);
  if (why.empty() && made.renderer && !isSoftware(made.renderer)) return made;
  if (why.empty()) why = SDL_GetError();
  if (why.empty()) why = "SDL offers only its software renderer";
  closeGameWindow(made);
  return {};
}

// SDL's software renderer drawing straight into the window's own pixels: without asking for
// the framebuffer through GL, no GL library is even loaded.
GameWindow trySoftware(const char* title, int width, int height, Uint32 flags, std::string& why) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  GameWindow made{makeWindow(title, width, height, flags), nullptr, true};
  if (!made.window) return why = SDL_GetError(), GameWindow{};
  for (int i = 0; i < SDL_GetNumRenderDrivers() && !made.renderer; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) {
      made.renderer = SDL_CreateRenderer(made.window, i, 0);
    }
  }
  if (made.renderer) return made;
  why = SDL_GetError();
  closeGameWindow(made);
  return {};
}

// SDL draws in software only where the display takes plain pixels; Wayland's windows take
// them only through GL. Without GL there, the game opens on the X server beside the
// compositor (Xwayland) when the session has one.
bool moveToX11(std::string& why) {
  if (onX11() || !std::getenv("DISPLAY")) return false;
  const std::string was = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    why += "; the " + was + " display cannot show it, so it opens on the X display";
    catchXErrors();
    return true;
  }
  // Back to the display it had, so that the caller's count of SDL's video stays right.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, was.c_str(), SDL_HINT_OVERRIDE);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool softwareRendererAsked() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked && strcasecmp(asked, "software") == 0;
}

GameWindow openGameWindow(const char* title, int width, int height, Uint32 flags, engine::Log& log,
                          std::string* error) {
  catchXErrors();
  std::string why;
  const bool asked = softwareRendererAsked();
  if (!asked) {
    GameWindow accelerated = tryAccelerated(title, width, height, flags, why);
    if (accelerated.renderer) return accelerated;
  }
  std::string software_why;
  GameWindow software = trySoftware(title, width, height, flags, software_why);
  if (!software.renderer && moveToX11(why)) {
    software = trySoftware(title, width, height, flags, software_why);
  }
  if (!software.renderer) {
    if (error) *error = software_why;
    return {};
  }
  log.warn(asked ? std::string("SDL_RENDER_DRIVER asks for software; drawing with the software "
                               "renderer")
                 : "no accelerated renderer (" + why + "); drawing with the software renderer");
  return software;
}

void closeGameWindow(GameWindow& window) {
  if (window.renderer) SDL_DestroyRenderer(window.renderer);
  if (window.window) SDL_DestroyWindow(window.window);
  window = {};
}

}  // namespace cradle
