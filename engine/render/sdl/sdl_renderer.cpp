#include "engine/render/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "engine/render/sdl/sdl_text.h"
#include "engine/render/sdl/sdl_texture.h"
#include "engine/render/sdl/software_triangles.h"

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

bool usable(const Image& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}

// Corners within this of each other count as level: transforms of upright sprites leave
// float noise far below a pixel.
constexpr float kLevel = 1e-3f;

bool near(float a, float b) {
  return std::fabs(a - b) <= kLevel;
}

// Upright and unflipped: bottom edge level and below the top one (pixels run y down), left
// edge plumb and left of the right one.
bool upright(const ImageCorners& c) {
  return near(c[0].y, c[1].y) && near(c[2].y, c[3].y) && near(c[0].x, c[3].x) &&
         near(c[1].x, c[2].x) && c[1].x > c[0].x && c[0].y > c[3].y;
}

// The pixels whose centres lie inside [from, to): the rasterisers' rule for edges.
int firstPixel(float edge) {
  return static_cast<int>(std::ceil(edge - 0.5f));
}

// Where the part of the picture in `box` lands, as the four corners of a smaller
// parallelogram; the corners are an affine image of the texel grid.
void trimCorners(const ImageCorners& c, const Image& image, const SDL_Rect& box, ImageCorners& out,
                 float uv[4][2]) {
  const float s0 = float(box.x) / float(image.width),
              s1 = float(box.x + box.w) / float(image.width);
  // Rows run top to bottom, the corners bottom to top.
  const float t0 = 1 - float(box.y + box.h) / float(image.height);
  const float t1 = 1 - float(box.y) / float(image.height);
  auto at = [&](float s, float t) { return c[0] + (c[1] - c[0]) * s + (c[3] - c[0]) * t; };
  const float st[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
  for (int i = 0; i < 4; ++i) {
    out[i] = at(st[i][0], st[i][1]);
    uv[i][0] = st[i][0];
    uv[i][1] = 1 - st[i][1];
  }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      premultiplied_(probePremultiplied(renderer)),
      pad_textures_(needsEdgePadding(renderer)),
      software_(isSoftwareRenderer(renderer)),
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
  copies_drawn_ = geometry_drawn_ = 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
}

// Whole pixels: a pixel shows when its centre lies inside.
void SdlRenderer::clipTo(const Rect* pixels) {
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = int(std::lround(pixels->min_x)), y0 = int(std::lround(pixels->min_y));
  const int x1 = int(std::lround(pixels->max_x)), y1 = int(std::lround(pixels->max_y));
  const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &rect);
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

const SdlRenderer::Cached* SdlRenderer::slot(const Image& image) {
  waitForPixels(image);
  if (!usable(image)) return nullptr;
  Cached& slot = textures_[&image];
  if (slot.pixels == image.rgba.data() && slot.width == image.width &&
      slot.height == image.height) {
    return &slot;
  }
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {makeTexture(renderer_, image, pad_textures_), image.rgba.data(), image.width,
          image.height, findCoverage(image)};
  return &slot;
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
  int extent = 1;
  if (image) {
    const Cached* cached = slot(*image);
    if (!cached || !(tex = cached->texture)) return;
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
    extent = std::max(image->width, image->height) + 1;
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  }
  scratch_.resize(static_cast<std::size_t>(vertex_count));
  for (int i = 0; i < vertex_count; ++i) scratch_[i] = toSdl(vertices[i]);
  if (image) trimQuads(*image, slot(*image)->coverage, indices, index_count);
  geometry(tex, extent, scratch_.data(), vertex_count, indices, index_count);
}

// Particle batches are quads of the whole texture (top left, top right, bottom right, bottom
// left, as two triangles 0-1-2 and 0-2-3). Each shrinks to the texture's visible box, so a
// thin strand fills only the pixels it can show.
void SdlRenderer::trimQuads(const Image& image, const ImageCoverage& cover, const int* indices,
                            int index_count) {
  const int quads = int(scratch_.size()) / 4;
  if (cover.w == 0 || (cover.w == image.width && cover.h == image.height) || !indices ||
      int(scratch_.size()) != quads * 4 || index_count != quads * 6) {
    return;
  }
  static constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
  static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int q = 0; q < quads; ++q) {
    for (int k = 0; k < 6; ++k) {
      if (indices[q * 6 + k] != q * 4 + kPattern[k]) return;
    }
    for (int k = 0; k < 4; ++k) {
      const SDL_FPoint uv = scratch_[std::size_t(q * 4 + k)].tex_coord;
      if (uv.x != kUv[k][0] || uv.y != kUv[k][1]) return;
    }
  }
  const float u0 = float(cover.x) / float(image.width);
  const float u1 = float(cover.x + cover.w) / float(image.width);
  const float v0 = float(cover.y) / float(image.height);
  const float v1 = float(cover.y + cover.h) / float(image.height);
  const float box[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int q = 0; q < quads; ++q) {
    SDL_Vertex* v = &scratch_[std::size_t(q * 4)];
    const SDL_FPoint p0 = v[0].position, across{v[1].position.x - p0.x, v[1].position.y - p0.y},
                     down{v[3].position.x - p0.x, v[3].position.y - p0.y};
    for (int k = 0; k < 4; ++k) {
      const float u = box[k][0], w = box[k][1];
      v[k].position = {p0.x + across.x * u + down.x * w, p0.y + across.y * u + down.y * w};
      v[k].tex_coord = {u, w};
    }
  }
}

void SdlRenderer::geometry(SDL_Texture* tex, int texture_extent, const SDL_Vertex* vertices,
                           int vertex_count, const int* indices, int index_count) {
  frame_valid_ = false;
  ++geometry_drawn_;
  if (tex) {
    // Copies tint through the texture; triangles carry their tint in the vertices.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  if (!software_) {
    SDL_RenderGeometry(renderer_, tex, vertices, vertex_count, indices, index_count);
    return;
  }
  if (!splitForSoftwareFiller(vertices, vertex_count, indices, index_count, texture_extent, width(),
                              height(), split_vertices_, split_indices_) ||
      split_indices_.empty()) {
    return;
  }
  SDL_RenderGeometry(renderer_, tex, split_vertices_.data(), int(split_vertices_.size()),
                     split_indices_.data(), int(split_indices_.size()));
}

void SdlRenderer::drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                            BlendMode blend) {
  if (!image || tint.a == 0) return;
  const Cached* cached = slot(*image);
  if (!cached || !cached->texture || cached->coverage.w == 0) return;
  const ImageCoverage& cover = cached->coverage;
  const SDL_Rect box{cover.x, cover.y, cover.w, cover.h};
  ImageCorners trimmed;
  float uv[4][2];
  trimCorners(corners, *image, box, trimmed, uv);
  // An opaque picture at full strength hides what is under it: no need to blend.
  SDL_BlendMode mode = cover.opaque && tint.a == 255 && blend == BlendMode::kNormal
                           ? SDL_BLENDMODE_NONE
                           : sdlBlend(blend);
  if (copies_ && upright(trimmed)) return copy(*cached, box, trimmed, tint, mode);
  SDL_SetTextureBlendMode(cached->texture, mode);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = {{trimmed[i].x, trimmed[i].y}, {tint.r, tint.g, tint.b, tint.a}, {uv[i][0], uv[i][1]}};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  geometry(cached->texture, std::max(image->width, image->height) + 1, v, 4, kIndices, 6);
}

void SdlRenderer::copy(const Cached& cached, const SDL_Rect& source, const ImageCorners& corners,
                       Color4 tint, SDL_BlendMode blend) {
  const int x0 = firstPixel(corners[0].x), x1 = firstPixel(corners[1].x);
  const int y0 = firstPixel(corners[3].y), y1 = firstPixel(corners[0].y);
  if (x1 <= x0 || y1 <= y0) return;
  frame_valid_ = false;
  ++copies_drawn_;
  const SDL_Rect target{x0, y0, x1 - x0, y1 - y0};
  SDL_SetTextureBlendMode(cached.texture, blend);
  SDL_SetTextureColorMod(cached.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(cached.texture, tint.a);
  SDL_RenderCopy(renderer_, cached.texture, &source, &target);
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
  // Closing writes what is still buffered: a full disk shows there, not in the encoder.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = file && IMG_SavePNG_RW(surface, file, 0) == 0;
  if (file) ok = SDL_RWclose(file) == 0 && ok;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
