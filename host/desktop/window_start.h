// Opening the game's window with a renderer this machine can really draw with. A broken or
// missing GL driver must never keep the game from starting: it falls back to SDL's software
// renderer, said once in the log.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {
class Log;
}

namespace cradle {

struct GameWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // drawn by SDL's software renderer
};

// Whether the session asks for SDL's software renderer (SDL_RENDER_DRIVER=software): then no
// GL library is loaded at all.
bool softwareRendererAsked();

// The window, made with SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | `flags`, and its renderer:
// the display's accelerated one, else the software one. An X error on the way (a GL driver
// that fails inside Xlib, which would otherwise end the program) counts as a failed attempt.
// On a display SDL's software renderer cannot draw on without GL (Wayland), the game goes to
// the X server beside it when there is one. Both members are nullptr, with `error` set, when
// nothing works.
GameWindow openGameWindow(const char* title, int width, int height, Uint32 flags, engine::Log& log,
                          std::string* error);

// Destroys what openGameWindow made.
void closeGameWindow(GameWindow& window);

}  // namespace cradle
