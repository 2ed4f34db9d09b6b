// A frame's drawing kept as a list, to be compared with the last one and played into a real
// renderer: a window whose picture has not changed need not draw or present it again, and one
// that keeps its pixels redraws only the part that changed. Draws wholly outside the target,
// and those under an opaque full-target picture, are left out. An upright picture is compared
// by the whole pixels its copy fills, so a move too small to change a pixel is no change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// One picture drawn in a frame: where, when drawn whole (drawImage) rather than as triangles.
struct ImageDraw {
  const Image* image = nullptr;
  bool whole = false;  // drawn by drawImage: `corners` holds where
  ImageCorners corners = {};
};

class DrawList : public Renderer {
 public:
  // The size that drawing code sees: the real target's.
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int width() const override { return width_; }
  int height() const override { return height_; }

  void beginFrame(Color4 clear) override;
  void drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                     const int* indices, int index_count, BlendMode blend) override;
  void drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                 BlendMode blend) override;
  void fillRect(float x, float y, float w, float h, Color4 color) override;
  void clipTo(const Rect* pixels) override;
  void outlineRect(float x, float y, float w, float h, Color4 color) override;
  void drawText(float x, float y, const std::string& text, Color4 color) override;
  void endFrame() override {}

  // A list holds no pixels.
  bool savePng(const std::string&) override { return false; }
  bool readPixel(int, int, Color4&) override { return false; }

  // Pictures got ready ahead (prepare) are got ready in `target` at once; nullptr: ignored.
  void prepareInto(Renderer* target) { prepare_into_ = target; }
  void prepare(const Image& image, const ImageCorners* corners) override {
    if (prepare_into_) prepare_into_->prepare(image, corners);
  }

  // Plays the frame into `target`, from beginFrame up to (not including) endFrame; with
  // `region`, only that part of it (beginRegion).
  void replay(Renderer& target, const PixelRect* region = nullptr) const;
  // Same calls with the same arguments on the same images: the same frame (cached images
  // keep their pixels for the engine's life).
  bool operator==(const DrawList& other) const;
  // The pixels that may differ between this frame and `shown`: those of the draws that
  // differ, before and after (empty for the same frame; the whole target when sizes differ).
  PixelRect changedSince(const DrawList& shown) const;
  // The same pixels as a few rectangles (at most `most`), apart where things change far from
  // each other (a sign at the top, a button at the bottom), so that less is redrawn.
  std::vector<PixelRect> changedRegions(const DrawList& shown, std::size_t most) const;
  bool empty() const { return commands_.empty(); }
  // Every picture drawn, once each for each size it is copied at, in the order first drawn.
  std::vector<ImageDraw> imageDraws() const;

 private:
  enum class Op : std::uint8_t { kClear, kTriangles, kImage, kFill, kOutline, kText, kClip };
  struct Command {
    Op op;
    BlendMode blend = BlendMode::kNormal;
    const Image* image = nullptr;
    Color4 color;
    float box[8] = {};                                           // corners, or x, y, w, h
    int first = 0, count = 0, first_index = 0, index_count = 0;  // into the pools below
    bool snapped = false;  // an upright picture: compared by `pixels`, the copy's own
    PixelRect pixels;      // what it may change, within the target
  };

  // The same draw: arguments, and the vertices, indices or text they point to.
  bool same(const Command& a, const DrawList& other, const Command& b) const;
  // The pixels of each draw that differs from `shown`, before and after.
  std::vector<PixelRect> changes(const DrawList& shown) const;
  PixelRect target() const { return {0, 0, width_, height_}; }
  // Whole pixels around a set of points (x, y at every `stride` floats), a pixel to spare.
  PixelRect around(const float* xy, int count, int stride) const;

  Command& add(Op op, const Image* image, Color4 color);
  // Whether points (x, y at every `stride` floats) all lie beyond one edge of the target or
  // of the clip: such a draw shows nothing, and a hidden tool moving out there is no change.
  bool offTarget(const float* xy, int count, int stride) const;
  // An opaque picture over the whole target at full strength: nothing drawn before shows, so
  // a scene blinking under a full-screen popup is no change.
  bool hidesAllBefore(const Image* image, const ImageCorners& corners, Color4 tint,
                      BlendMode blend);

  int width_ = 0, height_ = 0;
  std::optional<Rect> clip_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::string> texts_;
  Renderer* prepare_into_ = nullptr;
};

}  // namespace engine
