// Draws the scene through an SDL_Renderer: the window's, or a software one for screenshots.
// Upright sprites are copies of their source rectangle (SDL_RenderCopy); turned sprites and
// particle batches are triangles (SDL_RenderGeometry).
//
// Sampling on the software renderer: a copy at its own size is exact; a scaled copy and
// triangles take the nearest texel, so that a frame is the same pixels on every machine
// (SDL's linear stretch rounds differently with and without SIMD). Other renderers filter
// everything linearly. On the software renderer the copies are drawn by software_blit: each
// picture kept scaled to the size it is drawn at, drawn one to one (a big background, or a
// picture changing size, is drawn straight from its pixels instead, the same texels with no
// copy kept; an opaque one drawn first is not cleared under); a black fade over the
// target darkens its pixels in place; textured triangles are filled by software_fill (SDL's
// filler, its triangles cut small enough for it, only draws what that cannot: triangles with
// corners of different colours, flat-colour ones).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/image_coverage.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/software_blit.h"

namespace engine {

class SdlText;

class SdlRenderer : public Renderer {
 public:
  // `renderer` stays owned by the caller and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  int width() const override;
  int height() const override;

  void beginFrame(Color4 clear) override;
  bool keepsPixels() const override { return software_; }
  void beginRegion(Color4 clear, const PixelRect& region) override;
  void drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                     const int* indices, int index_count, BlendMode blend) override;
  void drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                 BlendMode blend) override;
  void fillRect(float x, float y, float w, float h, Color4 color) override;
  void outlineRect(float x, float y, float w, float h, Color4 color) override;
  void clipTo(const Rect* pixels) override;
  void drawText(float x, float y, const std::string& text, Color4 color) override;
  // Presents the frame. A window's back buffer is undefined after that, so a frame meant for
  // savePng or readPixel is copied first when captureNextFrame() asked for it.
  void endFrame() override;

  bool savePng(const std::string& path) override;
  bool readPixel(int x, int y, Color4& out) override;

  // Keeps a copy of the next finished frame for savePng / readPixel after it is presented.
  void captureNextFrame() { capture_next_ = true; }
  // Whether (ONE, ONE_MINUS_SRC_ALPHA) is available; otherwise premultiplied draws blend
  // as normal alpha.
  bool supportsPremultiplied() const { return premultiplied_ != SDL_BLENDMODE_BLEND; }
  std::size_t textureCount() const { return textures_.size(); }
  // Off, every image goes through triangles as a turned one would: the reference picture the
  // copies are checked against (drawn by software_fill, or by SDL without direct copies).
  void setCopies(bool on) { copies_ = on; }
  // Off, copies and triangles on the software renderer are SDL's own (a scaled blended copy
  // takes its generic blitter): the reference the scaled pictures and the filler are checked
  // against.
  void setDirectCopies(bool on) { direct_ = on; }
  // The whole of what was last drawn, RGBA8 rows top down (for tests); nullptr on failure.
  const std::vector<std::uint8_t>* framePixels() { return readBack() ? &frame_ : nullptr; }
  // Makes the texture for `image` now, so that its first frame on screen does not pay for it.
  void prepare(const Image& image, const ImageCorners* corners) override;
  // The surface a software renderer draws into, for an off-screen one (a window's is found
  // from the window).
  void setSoftwareTarget(SDL_Surface* surface) { own_target_ = surface; }
  // Shows rectangles of a software window's surface. SDL's own way copies the whole surface
  // each time where the display takes no part of one (a browser's canvas); a host gives one
  // that copies only the rectangles. False: not shown (SDL's way is taken instead).
  using Presenter = std::function<bool(SDL_Surface* surface, const SDL_Rect* rects, int count)>;
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // Textures and scaled pictures made since this renderer began.
  long picturesMade() const { return pictures_made_; }
  // The bytes of pixels its textures and scaled pictures hold now.
  std::uint64_t pictureBytes() const;
  // Draw calls of the last frame that were copies and that were triangles.
  int copiesDrawn() const { return copies_drawn_; }
  int geometryDrawn() const { return geometry_drawn_; }
  // Pixels the last frame's clear filled: none under an opaque picture drawn first.
  std::uint64_t pixelsCleared() const { return pixels_cleared_; }

 private:
  struct Cached;
  // The texture slot for a usable image; nullptr for an empty one.
  Cached* slot(const Image& image);
  SDL_BlendMode sdlBlend(BlendMode mode) const;
  SDL_Texture* texture(const Image& image, Cached& slot);
  const ScaledPicture* scaled(const Image& image, Cached& slot, const PixelRect& rect);
  // Of a picture copied to `rect`: the part that shows on the target, and the part its scaled
  // picture keeps (in the scaled picture's pixels).
  PixelRect shownPart(const PixelRect& rect) const;
  PixelRect keptPart(const PixelRect& rect) const;
  // Whether a copy to `rect` is drawn straight from the picture's pixels, with no scaled one.
  // Notes the size it is drawn at.
  bool drawsStraight(Cached& slot, const PixelRect& rect);
  // Has the pixels of `image` decoded again if they were let go; false when they cannot be.
  bool pixelsFor(const Image& image, Cached& slot);
  // Lets the pixels go where all that is drawn of `image` is kept in `slot`.
  void letGoOf(const Image& image, Cached& slot);
  // The target's pixels for drawing there directly, SDL's queued drawing done first;
  // nullptr where SDL draws everything.
  SDL_Surface* directTarget();
  void copy(const Image& image, Cached& slot, const PixelRect& rect, Color4 tint, BlendMode blend);
  void trimQuads(const Image& image, const ImageCoverage& cover, const int* indices,
                 int index_count);
  // Textured triangles drawn by software_fill into the target; false where SDL must draw them.
  bool fill(const Image& image, Cached& slot, const SDL_Vertex* vertices, int vertex_count,
            const int* indices, int index_count, BlendMode blend);
  // The whole of `image` as the filler reads it, in the target's channel order.
  PixelSource fillSource(const Image& image, Cached& slot);
  void geometry(SDL_Texture* texture, int texture_extent, const SDL_Vertex* vertices,
                int vertex_count, const int* indices, int index_count);
  void drawRect(float x, float y, float w, float h, Color4 color, bool fill);
  // A software window shows only the region this frame drew (the rest of it is as it was),
  // through the host's presenter where it has one; false where SDL must present the frame.
  bool presentRegion();
  // Reads the whole target once; later reads reuse it until something is drawn.
  bool readBack();
  // Does the frame's clear, put off until something is drawn, now: only where `covered`
  // leaves the region when an opaque picture is drawn first over it.
  void clearNow(const PixelRect* covered = nullptr);

  // What the texture was made from: an Image freed and another made at the same address is
  // caught when its pixels or size differ.
  struct Cached {
    SDL_Texture* texture = nullptr;
    bool texture_tried = false;  // a texture that could not be made is not retried
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    ImageCoverage coverage;
    std::vector<ScaledPicture> scaled;  // the sizes it was last drawn at, newest last
    ScaledPicture reordered;            // for the filler, where the target's channel order differs
    bool let_go = false;                // this let the pixels go
    bool keeps_pixels = false;          // they were needed again after being let go
    long last_used = 0;                 // frame number
    int drawn_width = 0, drawn_height = 0;  // the size its last copy was drawn at
    long drawn_frame = -2;                  // and the frame
  };
  // Lets go of what pictures not drawn for a while hold (those of scenes gone): made again
  // if they come back, as the next scene's are during a fade.
  void forgetUnused();

  SDL_Renderer* renderer_;
  SDL_BlendMode premultiplied_;
  bool pad_textures_;
  bool software_;
  bool copies_ = true;
  bool direct_ = true;
  int copies_drawn_ = 0;
  int geometry_drawn_ = 0;
  std::unordered_map<const Image*, Cached> textures_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<SDL_Vertex> split_vertices_;
  std::vector<int> split_indices_;
  std::vector<std::uint32_t> fill_row_;
  SampleRows sample_rows_;
  // Drawing straight into the target, a frame's clear waits for what is drawn first.
  struct PendingClear {
    bool pending = false;
    bool whole = false;  // the whole target, not a region
    Color4 color;
  };
  PendingClear clear_;
  std::uint64_t pixels_cleared_ = 0;
  std::unique_ptr<SdlText> text_;
  SDL_Surface* own_target_ = nullptr;
  Presenter presenter_;
  SDL_Surface* target_ = nullptr;  // this frame's, for drawing directly
  std::optional<PixelLayout> layout_;
  PixelRect region_;  // what this frame draws; the whole target but for a region frame
  std::vector<SDL_Rect> presented_;  // the regions drawn since the frame began, to present
  bool in_frame_ = false;            // a frame or region began and has not ended
  void startFrame();
  PixelRect frame_clip_;  // the clip of the nodes being drawn (the frame, or the whole target)
  PixelRect drawable() const { return intersect(region_, frame_clip_); }
  void applyClip();
  long pictures_made_ = 0;
  long frame_number_ = 0;
  std::vector<std::uint8_t> frame_;  // RGBA8 copy of the target
  int frame_width_ = 0;
  int frame_height_ = 0;
  bool frame_valid_ = false;
  bool capture_next_ = false;
};

}  // namespace engine
