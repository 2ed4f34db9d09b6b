// Debug text for the overlay: DejaVu Sans at 12 px through SDL_ttf when the build has it.
// Without SDL_ttf or without the font file it quietly draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/core/geometry.h"

namespace engine {

class SdlText {
 public:
  explicit SdlText(SDL_Renderer* renderer);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  // Opens the font on first use; false when no font can be had (asked once only).
  bool available();
  // `x`, `y` is the top-left corner of the text in pixels.
  void draw(float x, float y, const std::string& text, Color4 color);

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  using Key = std::pair<std::string, std::uint32_t>;

  Line* line(const std::string& text, Color4 color);
  void clear();

  SDL_Renderer* renderer_;
  void* font_ = nullptr;  // TTF_Font*, kept opaque so this header builds without SDL_ttf
  bool tried_ = false;
  std::map<Key, Line> lines_;  // the overlay redraws the same few strings every frame
};

}  // namespace engine
