#include "engine/render/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "engine/render/copy_rect.h"
#include "engine/render/sdl/sdl_text.h"
#include "engine/render/sdl/sdl_texture.h"
#include "engine/render/sdl/software_fill.h"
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
         (image.pixels_let_go ||
          image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4);
}

// Scaled sizes kept per picture: a sprite moving by fractions of a pixel lands on one of two
// widths and heights; a resize brings new ones.
constexpr std::size_t kScaledSizes = 4;
// A picture whose scaled copy would hold nearly as many pixels as the picture itself, or more,
// and at least this share of the target's is drawn straight from its pixels (a background on
// a large tablet): no screen-sized copy kept beside them, none made as its scene comes.
constexpr double kStraightOwnShare = 0.75;
constexpr double kStraightShare = 1.0 / 8;
// Frames a picture may go undrawn before its texture and scaled pictures go: four seconds.
constexpr long kUnusedFrames = 240;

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

// A frame may draw several regions: it counts once for forgetting what went undrawn.
void SdlRenderer::startFrame() {
  if (in_frame_) return;
  in_frame_ = true;
  presented_.clear();
  if (++frame_number_ % kUnusedFrames == 0) forgetUnused();
}

void SdlRenderer::beginFrame(Color4 clear) {
  in_frame_ = false;  // a whole frame begins afresh, whatever came before it
  startFrame();
  frame_valid_ = false;
  copies_drawn_ = geometry_drawn_ = 0;
  region_ = {0, 0, width(), height()};
  presented_.push_back({0, 0, region_.x1, region_.y1});
  frame_clip_ = region_;
  SDL_RenderSetClipRect(renderer_, nullptr);
  pixels_cleared_ = 0;
  if (directTarget()) {
    clear_ = {true, true, clear};
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  pixels_cleared_ = std::uint64_t(width()) * std::uint64_t(height());
}

void SdlRenderer::clearNow(const PixelRect* covered) {
  if (!clear_.pending) return;
  clear_.pending = false;
  const Color4 c = clear_.color;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const PixelRect r = region_;
  const PixelRect in = covered ? intersect(*covered, r) : PixelRect{};
  if (clear_.whole && in.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    pixels_cleared_ += std::uint64_t(r.x1 - r.x0) * std::uint64_t(r.y1 - r.y0);
  } else {
    // What the picture leaves of the region: above it, below it, left and right of it.
    std::vector<PixelRect> strips{r};
    if (!in.empty()) {
      strips = {{r.x0, r.y0, r.x1, in.y0},
                {r.x0, in.y1, r.x1, r.y1},
                {r.x0, in.y0, in.x0, in.y1},
                {in.x1, in.y0, r.x1, in.y1}};
    }
    const SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const PixelRect& strip : strips) {
      if (strip.empty()) continue;
      const SDL_Rect fill{strip.x0, strip.y0, strip.x1 - strip.x0, strip.y1 - strip.y0};
      SDL_RenderFillRect(renderer_, &fill);
      pixels_cleared_ += std::uint64_t(fill.w) * std::uint64_t(fill.h);
    }
  }
  applyClip();
  // Drawn before what comes next is drawn directly into the target.
  SDL_RenderFlush(renderer_);
}

// Whole pixels: a pixel shows when its centre lies inside. The frame's clip and a region
// frame's region both hold: what is drawn lies in both.
void SdlRenderer::clipTo(const Rect* pixels) {
  frame_clip_ = {0, 0, width(), height()};
  if (pixels) {
    frame_clip_ =
        intersect(frame_clip_, {int(std::lround(pixels->min_x)), int(std::lround(pixels->min_y)),
                                int(std::lround(pixels->max_x)), int(std::lround(pixels->max_y))});
  }
  applyClip();
}

void SdlRenderer::applyClip() {
  const PixelRect d = drawable();
  const SDL_Rect clip{d.x0, d.y0, std::max(0, d.x1 - d.x0), std::max(0, d.y1 - d.y0)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::beginRegion(Color4 clear, const PixelRect& region) {
  const bool first = !in_frame_;
  startFrame();
  frame_valid_ = false;
  if (first) copies_drawn_ = geometry_drawn_ = 0;
  region_ = intersect(region, {0, 0, width(), height()});
  frame_clip_ = {0, 0, width(), height()};
  const SDL_Rect clip{region_.x0, region_.y0, std::max(0, region_.x1 - region_.x0),
                      std::max(0, region_.y1 - region_.y0)};
  if (!region_.empty()) presented_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clip);
  pixels_cleared_ = 0;
  if (directTarget()) {
    clear_ = {true, false, clear};
    return;
  }
  // A clear ignores the clip: the region is filled with the colour instead.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(renderer_, &clip);
  pixels_cleared_ = std::uint64_t(clip.w) * std::uint64_t(clip.h);
}

SDL_Surface* SdlRenderer::directTarget() {
  if (!software_ || !direct_) return nullptr;
  SDL_Surface* surface = own_target_;
  if (!surface) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  if (!surface) return nullptr;
  if (surface != target_) {
    target_ = surface;
    layout_ = layoutOf(surface->format);
  }
  if (!layout_ || SDL_MUSTLOCK(surface)) return nullptr;
  SDL_RenderFlush(renderer_);
  return surface;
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

SdlRenderer::Cached* SdlRenderer::slot(const Image& image) {
  waitForPixels(image);
  if (!usable(image)) return nullptr;
  Cached& slot = textures_[&image];
  slot.last_used = frame_number_;
  // A kept picture is its file's pixels for good, so what was made of it stays valid while
  // they are let go and after they are decoded again.
  const bool same = image.keeper ? slot.width > 0 : slot.pixels == image.rgba.data();
  if (same && slot.width == image.width && slot.height == image.height) return &slot;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {};
  if (!pixelsFor(image, slot)) {
    textures_.erase(&image);
    return nullptr;
  }
  slot.pixels = image.rgba.data();
  slot.width = image.width;
  slot.height = image.height;
  slot.coverage = findCoverage(image);
  slot.last_used = frame_number_;
  return &slot;
}

bool SdlRenderer::pixelsFor(const Image& image, Cached& slot) {
  if (!image.pixels_let_go) return true;
  // Needed again after all: they stay from now on.
  slot.keeps_pixels = true;
  return image.keeper && image.keeper->takeBack(image);
}

void SdlRenderer::letGoOf(const Image& image, Cached& slot) {
  if (!image.keeper || slot.keeps_pixels || image.pixels_let_go) return;
  image.keeper->letGo(image);
  slot.let_go = image.pixels_let_go;
}

void SdlRenderer::forgetUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // What stands in for pixels let go stays while they are: the scene still shows it. (Only
    // a kept picture is let go, and it lives as long as its keeper.)
    const Cached& slot = it->second;
    if (slot.last_used + kUnusedFrames >= frame_number_ ||
        (slot.let_go && it->first->pixels_let_go)) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = textures_.erase(it);
  }
}

SDL_Texture* SdlRenderer::texture(const Image& image, Cached& slot) {
  if (!slot.texture_tried) {
    slot.texture_tried = true;
    if (!pixelsFor(image, slot)) return nullptr;
    slot.texture = makeTexture(renderer_, image, pad_textures_);
    ++pictures_made_;
  }
  return slot.texture;
}

PixelRect SdlRenderer::shownPart(const PixelRect& rect) const {
  const PixelRect shows = intersect({0, 0, width(), height()}, rect);
  return {shows.x0 - rect.x0, shows.y0 - rect.y0, shows.x1 - rect.x0, shows.y1 - rect.y0};
}

PixelRect SdlRenderer::keptPart(const PixelRect& rect) const {
  const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
  const PixelRect needed = shownPart(rect);
  // A picture mostly off the target (a background magnified past the window's edges) keeps
  // only what shows and a margin for moving, rather than megabytes of pixels off screen.
  PixelRect part{0, 0, w, h};
  const double shown = double(needed.x1 - needed.x0) * (needed.y1 - needed.y0);
  if (shown < 0.5 * w * h) {
    const int mx = width() / 16, my = height() / 16;
    part = intersect(part, {needed.x0 - mx, needed.y0 - my, needed.x1 + mx, needed.y1 + my});
  }
  return part;
}

bool SdlRenderer::drawsStraight(Cached& slot, const PixelRect& rect) {
  const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
  // A picture whose size changes from frame to frame (a pulsing button, a title zooming in)
  // would make a scaled picture each frame, used once: it is drawn straight until it keeps
  // a size, and then has one made.
  const bool resized = w != slot.drawn_width || h != slot.drawn_height;
  const bool changing = resized && slot.drawn_frame >= frame_number_ - 1;
  slot.drawn_width = w, slot.drawn_height = h, slot.drawn_frame = frame_number_;
  const auto& sizes = slot.scaled;
  const bool kept = std::any_of(sizes.begin(), sizes.end(), [&](const ScaledPicture& p) {
    return p.width == w && p.height == h && unite(p.part, shownPart(rect)) == p.part;
  });
  if (kept) return false;
  if (changing) return true;
  const PixelRect part = keptPart(rect);
  const double area = double(part.x1 - part.x0) * (part.y1 - part.y0);
  const double own = double(slot.coverage.w) * slot.coverage.h;
  return area >= own * kStraightOwnShare && area >= double(width()) * height() * kStraightShare;
}

const ScaledPicture* SdlRenderer::scaled(const Image& image, Cached& slot, const PixelRect& rect) {
  const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
  // The part of the scaled picture that lands on the target.
  const PixelRect needed = shownPart(rect);
  if (needed.empty()) return nullptr;
  auto& sizes = slot.scaled;
  auto it = std::find_if(sizes.begin(), sizes.end(), [&](const ScaledPicture& p) {
    return p.width == w && p.height == h && unite(p.part, needed) == p.part;
  });
  if (it != sizes.end()) return &*it;
  if (!pixelsFor(image, slot)) return nullptr;
  if (sizes.size() >= kScaledSizes) sizes.erase(sizes.begin());
  ++pictures_made_;
  const ScaledPicture& made =
      sizes.emplace_back(scaleNearest(image, slot.coverage, w, h, *layout_, keptPart(rect)));
  // Drawn from its scaled copy alone, a picture needs its pixels no more until it is drawn at
  // another size: then they are decoded again once and kept (a picture that grows and shrinks).
  letGoOf(image, slot);
  return &made;
}

void SdlRenderer::prepare(const Image& image, const ImageCorners* corners) {
  Cached* found = slot(image);
  if (!found) return;
  Cached& cached = *found;
  // Where copies and triangles are drawn here, a copy needs its scaled picture and triangles
  // the picture in the target's order; neither needs a texture.
  if (!directTarget()) {
    texture(image, cached);
    return;
  }
  const std::optional<PixelRect> rect =
      corners ? copyRect(image, cached.coverage, *corners) : std::nullopt;
  if (rect && !rect->empty()) {
    const bool own_size =
        rect->x1 - rect->x0 == cached.coverage.w && rect->y1 - rect->y0 == cached.coverage.h;
    const bool straight = !own_size && drawsStraight(cached, *rect);
    if (straight) {
      pixelsFor(image, cached);
    } else if (!own_size || !pixelsFor(image, cached) ||
               !ownPixels(image, cached.coverage, *layout_)) {
      scaled(image, cached, *rect);
    }
  } else if (pixelsFor(image, cached)) {
    fillSource(image, cached);
  }
}

std::uint64_t SdlRenderer::pictureBytes() const {
  std::uint64_t total = 0;
  const int pad = pad_textures_ ? 1 : 0;
  for (const auto& [image, slot] : textures_) {
    if (slot.texture)
      total += std::uint64_t(slot.width + pad) * std::uint64_t(slot.height + pad) * 4;
    for (const ScaledPicture& p : slot.scaled) total += p.pixels.size() * 4;
  }
  return total;
}

void SdlRenderer::drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                                const int* indices, int index_count, BlendMode blend) {
  if (!vertices || vertex_count < 3) return;
  clearNow();
  Cached* cached = image ? slot(*image) : nullptr;
  if (image && !cached) return;
  scratch_.resize(static_cast<std::size_t>(vertex_count));
  for (int i = 0; i < vertex_count; ++i) scratch_[i] = toSdl(vertices[i]);
  if (image) trimQuads(*image, cached->coverage, indices, index_count);
  if (image && fill(*image, *cached, scratch_.data(), vertex_count, indices, index_count, blend)) {
    return;
  }
  SDL_Texture* tex = nullptr;
  int extent = 1;
  if (image) {
    if (!(tex = texture(*image, *cached))) return;
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
    extent = std::max(image->width, image->height) + 1;
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
  }
  geometry(tex, extent, scratch_.data(), vertex_count, indices, index_count);
}

PixelSource SdlRenderer::fillSource(const Image& image, Cached& slot) {
  const ImageCoverage whole{0, 0, image.width, image.height, false};
  if (std::optional<PixelSource> own = ownPixels(image, whole, *layout_)) return *own;
  ScaledPicture& copy = slot.reordered;
  if (copy.width != image.width || copy.height != image.height) {
    ++pictures_made_;
    copy = scaleNearest(image, whole, image.width, image.height, *layout_,
                        {0, 0, image.width, image.height});
  }
  return sourceOf(copy);
}

bool SdlRenderer::fill(const Image& image, Cached& slot, const SDL_Vertex* vertices,
                       int vertex_count, const int* indices, int index_count, BlendMode blend) {
  SDL_Surface* target = directTarget();
  if (!target) return false;
  const SDL_BlendMode mode = sdlBlend(blend);
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
  if (!pixelsFor(image, slot)) return false;
  if (!fillTriangles(target, *layout_, fillSource(image, slot), vertices, vertex_count, indices,
                     index_count, drawable(),
                     mode == SDL_BLENDMODE_ADD ? CopyBlend::kAdd : CopyBlend::kBlend, fill_row_)) {
    return false;
  }
  frame_valid_ = false;
  ++geometry_drawn_;
  return true;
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
  Cached* found = image && tint.a != 0 ? slot(*image) : nullptr;
  if (!found) return;
  Cached& cached = *found;
  const ImageCoverage& cover = cached.coverage;
  if (cover.w == 0) return;
  if (copies_) {
    if (std::optional<PixelRect> rect = copyRect(*image, cover, corners)) {
      return copy(*image, cached, *rect, tint, blend);
    }
  }
  clearNow();
  ImageCorners trimmed;
  float uv[4][2];
  trimCorners(corners, image->width, image->height, cover, trimmed, uv);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = {{trimmed[i].x, trimmed[i].y}, {tint.r, tint.g, tint.b, tint.a}, {uv[i][0], uv[i][1]}};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (fill(*image, cached, v, 4, kIndices, 6, blend)) return;
  SDL_Texture* tex = texture(*image, cached);
  if (!tex) return;
  SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  geometry(tex, std::max(image->width, image->height) + 1, v, 4, kIndices, 6);
}

void SdlRenderer::copy(const Image& image, Cached& cached, const PixelRect& rect, Color4 tint,
                       BlendMode blend) {
  if (rect.empty()) return;
  frame_valid_ = false;
  ++copies_drawn_;
  // An opaque picture at full strength hides what is under it: no need to blend.
  const bool cover_all = cached.coverage.opaque && tint.a == 255 && blend == BlendMode::kNormal;
  if (SDL_Surface* target = directTarget()) {
    const CopyBlend how = cover_all                       ? CopyBlend::kNone
                          : blend == BlendMode::kAdditive ? CopyBlend::kAdd
                                                          : CopyBlend::kBlend;
    const ImageCoverage& c = cached.coverage;
    // The frame's clear is left out where an opaque picture drawn first covers it.
    const PixelRect covers = intersect(rect, frame_clip_);
    auto clearFirst = [&] { clearNow(cover_all ? &covers : nullptr); };
    std::optional<PixelSource> own;
    if (rect.x1 - rect.x0 == c.w && rect.y1 - rect.y0 == c.h && pixelsFor(image, cached)) {
      own = ownPixels(image, c, *layout_);
    }
    if (own) {
      clearFirst();
      return drawScaled(target, *layout_, *own, rect.x0, rect.y0, drawable(), tint, how);
    }
    if (drawsStraight(cached, rect)) {
      if (!pixelsFor(image, cached)) return;
      const SampledPicture picture{&image,  c,      rect.x1 - rect.x0, rect.y1 - rect.y0,
                                   rect.x0, rect.y0};
      clearFirst();
      return drawSampled(target, *layout_, picture, drawable(), tint, how, sample_rows_);
    }
    if (const ScaledPicture* made = scaled(image, cached, rect)) {
      clearFirst();
      drawScaled(target, *layout_, sourceOf(*made), rect.x0 + made->part.x0,
                 rect.y0 + made->part.y0, drawable(), tint, how);
    }
    return;
  }
  clearNow();
  SDL_Texture* tex = texture(image, cached);
  if (!tex) return;
  const ImageCoverage& c = cached.coverage;
  const SDL_Rect source{c.x, c.y, c.w, c.h};
  const SDL_Rect target{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
  SDL_SetTextureBlendMode(tex, cover_all ? SDL_BLENDMODE_NONE : sdlBlend(blend));
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_RenderCopy(renderer_, tex, &source, &target);
}

void SdlRenderer::drawRect(float x, float y, float w, float h, Color4 color, bool fill) {
  clearNow();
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
  // A black veil (the fade) over whole pixels darkens them in place.
  const bool whole = x == std::floor(x) && y == std::floor(y) && w == std::floor(w) &&
                     h == std::floor(h) && w > 0 && h > 0;
  const bool black = color.r == 0 && color.g == 0 && color.b == 0 && color.a > 0;
  if (whole && black) {
    if (SDL_Surface* target = directTarget()) {
      clearNow();
      frame_valid_ = false;
      const PixelRect rect{int(x), int(y), int(x + w), int(y + h)};
      return darken(target, *layout_, intersect(rect, drawable()), color.a);
    }
  }
  drawRect(x, y, w, h, color, true);
}

void SdlRenderer::outlineRect(float x, float y, float w, float h, Color4 color) {
  drawRect(x, y, w, h, color, false);
}

void SdlRenderer::drawText(float x, float y, const std::string& text, Color4 color) {
  clearNow();
  frame_valid_ = false;
  text_->draw(x, y, text, color);
}

void SdlRenderer::endFrame() {
  clearNow();
  if (capture_next_) {
    capture_next_ = false;
    readBack();
  }
  if (!presentRegion()) SDL_RenderPresent(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  region_ = {0, 0, width(), height()};
  frame_clip_ = region_;
  in_frame_ = false;
}

bool SdlRenderer::presentRegion() {
  const int w = width(), h = height();
  const bool whole = std::any_of(presented_.begin(), presented_.end(), [&](const SDL_Rect& r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h;
  });
  if (!software_ || own_target_ || (whole && !presenter_) || presented_.empty()) return false;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window || SDL_RenderFlush(renderer_) != 0) return false;
  const SDL_Rect all{0, 0, w, h};
  const SDL_Rect* rects = whole ? &all : presented_.data();
  const int count = whole ? 1 : int(presented_.size());
  if (presenter_) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface && presenter_(surface, rects, count)) return true;
    if (whole) return false;
  }
  return SDL_UpdateWindowSurfaceRects(window, rects, count) == 0;
}

bool SdlRenderer::readBack() {
  clearNow();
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
