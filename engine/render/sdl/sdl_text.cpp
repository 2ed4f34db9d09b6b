/*
 * Draws strings by turning each into a texture once and copying that texture on later calls.
 * draw() first makes sure through available() that a font is open, then asks line() for the
 * texture, which is either found in lines_ or rendered and stored there. The textures belong to
 * renderer_, so an SdlText has to be destroyed before that renderer is.
 */
#include "engine/render/sdl/sdl_text.h"

#ifdef CRADLE_HAVE_TTF
#include <SDL_ttf.h>
#endif

namespace engine {

namespace {

#ifdef CRADLE_HAVE_TTF
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixels = 12;
#endif
// The overlay shows a handful of changing lines; past this many, start the cache afresh.
[[maybe_unused]] constexpr std::size_t kMaxLines = 64;  // unused without SDL_ttf

std::uint32_t packRgb(Color4 c) {
  // Alpha is left out, so a line that fades keeps one texture; {255, 128, 0} packs to 0xFF8000.
  return (c.r << 16) | (c.g << 8) | c.b;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlText::~SdlText() {
  clear();
#ifdef CRADLE_HAVE_TTF
  if (font_) {
    TTF_CloseFont(static_cast<TTF_Font*>(font_));
    TTF_Quit();  // SDL_ttf counts its users, so this only closes our share
  }
#endif
}

bool SdlText::available() {
  if (tried_) return font_ != nullptr;
  tried_ = true;
#ifdef CRADLE_HAVE_TTF
  if (TTF_Init() != 0) return false;
  font_ = TTF_OpenFont(kFontPath, kFontPixels);
  // The destructor calls TTF_Quit only when font_ is set, so a failed open has to balance TTF_Init
  // here.
  if (!font_) TTF_Quit();
#endif
  return font_ != nullptr;
}

void SdlText::draw(float x, float y, const std::string& text, Color4 color) {
  if (text.empty() || color.a == 0 || !available()) return;
  Line* l = line(text, color);
  if (!l) return;
  SDL_SetTextureBlendMode(l->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(l->texture, color.a);
  SDL_FRect dst{x, y, static_cast<float>(l->width), static_cast<float>(l->height)};
  SDL_RenderCopyF(renderer_, l->texture, nullptr, &dst);
}

SdlText::Line* SdlText::line(const std::string& text, Color4 color) {
  Key key{text, packRgb(color)};
  auto it = lines_.find(key);
  if (it != lines_.end()) return &it->second;
#ifdef CRADLE_HAVE_TTF
  // This invalidates Line pointers handed out earlier, so a caller must finish with one before
  // asking for the next.
  if (lines_.size() >= kMaxLines) clear();
  SDL_Color fg{color.r, color.g, color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), text.c_str(), fg);
  if (!surface) return nullptr;
  Line l{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!l.texture) return nullptr;
  return &lines_.emplace(key, l).first->second;
#else
  return nullptr;
#endif
}

void SdlText::clear() {
  for (auto& [key, l] : lines_) SDL_DestroyTexture(l.texture);
  lines_.clear();
}

}  // namespace engine
