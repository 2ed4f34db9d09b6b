#include "engine/render/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include "engine/image/image.h"
#include "engine/render/sdl/sdl_text.h"
#include "engine/render/sdl/sdl_texture.h"

namespace engine {

namespace {

SDL_BlendMode probePremultiplied(SDL_Renderer* renderer) {
  SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Renderers that refuse a custom mode (the software one does) reject it here, once.
  bool ok = SDL_SetRenderDrawBlendMode(renderer, mode) == 0;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (!ok) SDL_ClearError();
  return ok ? mode : SDL_BLENDMODE_BLEND;
}

SDL_Vertex toSdl(const Vertex& v) {
  return {{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      premultiplied_(probePremultiplied(renderer)),
      pad_textures_(needsEdgePadding(renderer)),
      text_(std::make_unique<SdlText>(renderer)) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [image, slot] : textures_) {
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  }
}

int SdlRenderer::width() const {
  int w = 0;
  SDL_GetRendererOutputSize(renderer_, &w, nullptr);
  return w;
}

int SdlRenderer::height() const {
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, nullptr, &h);
  return h;
}

void SdlRenderer::beginFrame(Color4 clear) {
  frame_valid_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

SDL_BlendMode SdlRenderer::sdlBlend(BlendMode mode) const {
  switch (mode) {
    case BlendMode::kNormal:
      return SDL_BLENDMODE_BLEND;
    case BlendMode::kAdditive:
      return SDL_BLENDMODE_ADD;
    case BlendMode::kPremultiplied:
      return premultiplied_;
  }
  return SDL_BLENDMODE_BLEND;
}

SDL_Texture* SdlRenderer::texture(const Image& image) {
  Cached& slot = textures_[&image];
  if (slot.pixels == image.rgba.data() && slot.width == image.width &&
      slot.height == image.height) {
    return slot.texture;
  }
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {makeTexture(renderer_, image, pad_textures_), image.rgba.data(), image.width,
          image.height};
  return slot.texture;
}

void SdlRenderer::forgetImage(const Image* image) {
  auto it = textures_.find(image);
  if (it == textures_.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                                const int* indices, int index_count, BlendMode blend) {
  if (!vertices || vertex_count < 3) return;
  SDL_Texture* tex = nullptr;
  if (image) {
    bool empty = image->width <= 0 || image->height <= 0 ||
                 image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4;
    if (empty || !(tex = texture(*image))) return;
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  }
  scratch_.resize(static_cast<std::size_t>(vertex_count));
  for (int i = 0; i < vertex_count; ++i) scratch_[i] = toSdl(vertices[i]);
  frame_valid_ = false;
  SDL_RenderGeometry(renderer_, tex, scratch_.data(), vertex_count, indices, index_count);
}

void SdlRenderer::drawRect(float x, float y, float w, float h, Color4 color, bool fill) {
  frame_valid_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_FRect rect{x, y, w, h};
  if (fill) {
    SDL_RenderFillRectF(renderer_, &rect);
  } else {
    SDL_RenderDrawRectF(renderer_, &rect);
  }
}

void SdlRenderer::fillRect(float x, float y, float w, float h, Color4 color) {
  drawRect(x, y, w, h, color, true);
}

void SdlRenderer::outlineRect(float x, float y, float w, float h, Color4 color) {
  drawRect(x, y, w, h, color, false);
}

bool SdlRenderer::canDrawText() {
  return text_->available();
}

void SdlRenderer::drawText(float x, float y, const std::string& text, Color4 color) {
  frame_valid_ = false;
  text_->draw(x, y, text, color);
}

void SdlRenderer::endFrame() {
  if (capture_next_) {
    capture_next_ = false;
    readBack();
  }
  SDL_RenderPresent(renderer_);
}

bool SdlRenderer::readBack() {
  if (frame_valid_) return true;
  // The copy keeps its own size: a window may be resized between capture and read.
  frame_width_ = width();
  frame_height_ = height();
  if (frame_width_ <= 0 || frame_height_ <= 0) return false;
  frame_.resize(static_cast<std::size_t>(frame_width_) * frame_height_ * 4);
  frame_valid_ = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(),
                                      frame_width_ * 4) == 0;
  return frame_valid_;
}

bool SdlRenderer::readPixel(int x, int y, Color4& out) {
  if (!readBack() || x < 0 || y < 0 || x >= frame_width_ || y >= frame_height_) return false;
  const std::uint8_t* p = frame_.data() + (static_cast<std::size_t>(y) * frame_width_ + x) * 4;
  out = {p[0], p[1], p[2], p[3]};
  return true;
}

bool SdlRenderer::savePng(const std::string& path) {
  if (!readBack()) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      frame_.data(), frame_width_, frame_height_, 32, frame_width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
