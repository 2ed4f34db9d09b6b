#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/image/image.h"
#include "engine/render/image_coverage.h"

namespace engine {

bool DrawList::Command::operator==(const Command& o) const {
  return op == o.op && blend == o.blend && image == o.image && color == o.color &&
         std::memcmp(box, o.box, sizeof box) == 0 && count == o.count &&
         index_count == o.index_count;
}

DrawList::Command& DrawList::add(Op op, const Image* image, Color4 color) {
  Command& c = commands_.emplace_back();
  c.op = op;
  c.image = image;
  c.color = color;
  return c;
}

void DrawList::beginFrame(Color4 clear) {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  texts_.clear();
  clip_.reset();
  add(Op::kClear, nullptr, clear);
}

void DrawList::clipTo(const Rect* pixels) {
  if (pixels) {
    clip_ = *pixels;
  } else {
    clip_.reset();
  }
  Command& c = add(Op::kClip, nullptr, {});
  c.count = pixels ? 1 : 0;
  if (pixels)
    std::copy_n(std::begin({pixels->min_x, pixels->min_y, pixels->max_x, pixels->max_y}), 4, c.box);
}

bool DrawList::hidesAllBefore(const Image* image, const ImageCorners& c, Color4 tint,
                              BlendMode blend) {
  if (!image || tint.a != 255 || blend != BlendMode::kNormal || clip_) return false;
  const float w = float(width_), h = float(height_);
  const bool covers = c[0].x <= 0 && c[3].x <= 0 && c[1].x >= w && c[2].x >= w && c[3].y <= 0 &&
                      c[2].y <= 0 && c[0].y >= h && c[1].y >= h;
  if (!covers) return false;
  if (auto it = opaque_.find(image); it != opaque_.end()) return it->second;
  // Pixels still decoding are not waited for here: the list is then merely longer.
  if (!pixelsReady(*image)) return false;
  return opaque_[image] = findCoverage(*image).opaque;
}

bool DrawList::offTarget(const float* xy, int count, int stride) const {
  float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
  for (int i = 1; i < count; ++i) {
    const float* p = xy + i * stride;
    x0 = std::min(x0, p[0]), x1 = std::max(x1, p[0]);
    y0 = std::min(y0, p[1]), y1 = std::max(y1, p[1]);
  }
  if (x1 < 0 || y1 < 0 || x0 > float(width_) || y0 > float(height_)) return true;
  return clip_ &&
         (x1 <= clip_->min_x || y1 <= clip_->min_y || x0 >= clip_->max_x || y0 >= clip_->max_y);
}

void DrawList::drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                             const int* indices, int index_count, BlendMode blend) {
  if (!vertices || vertex_count <= 0) return;
  static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float));
  if (offTarget(&vertices[0].x, vertex_count, int(sizeof(Vertex) / sizeof(float)))) return;
  Command& c = add(Op::kTriangles, image, {});
  c.blend = blend;
  c.first = int(vertices_.size());
  c.count = vertex_count;
  vertices_.insert(vertices_.end(), vertices, vertices + vertex_count);
  c.first_index = indices ? int(indices_.size()) : -1;
  c.index_count = indices ? index_count : 0;
  if (indices) indices_.insert(indices_.end(), indices, indices + index_count);
}

void DrawList::drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                         BlendMode blend) {
  if (offTarget(&corners[0].x, 4, 2)) return;
  if (hidesAllBefore(image, corners, tint, blend)) {
    Color4 clear = commands_.empty() ? Color4{} : commands_.front().color;
    beginFrame(clear);
  }
  Command& c = add(Op::kImage, image, tint);
  c.blend = blend;
  for (int i = 0; i < 4; ++i) {
    c.box[2 * i] = corners[i].x;
    c.box[2 * i + 1] = corners[i].y;
  }
}

void DrawList::fillRect(float x, float y, float w, float h, Color4 color) {
  Command& c = add(Op::kFill, nullptr, color);
  std::copy_n(std::begin({x, y, w, h}), 4, c.box);
}

void DrawList::outlineRect(float x, float y, float w, float h, Color4 color) {
  Command& c = add(Op::kOutline, nullptr, color);
  std::copy_n(std::begin({x, y, w, h}), 4, c.box);
}

void DrawList::drawText(float x, float y, const std::string& text, Color4 color) {
  Command& c = add(Op::kText, nullptr, color);
  c.box[0] = x;
  c.box[1] = y;
  c.first = int(texts_.size());
  texts_.push_back(text);
}

void DrawList::replay(Renderer& target) const {
  for (const Command& c : commands_) {
    switch (c.op) {
      case Op::kClear:
        target.beginFrame(c.color);
        break;
      case Op::kTriangles:
        target.drawTriangles(c.image, vertices_.data() + c.first, c.count,
                             c.first_index < 0 ? nullptr : indices_.data() + c.first_index,
                             c.index_count, c.blend);
        break;
      case Op::kImage: {
        const ImageCorners corners = {
            {c.box[0], c.box[1]}, {c.box[2], c.box[3]}, {c.box[4], c.box[5]}, {c.box[6], c.box[7]}};
        target.drawImage(c.image, corners, c.color, c.blend);
        break;
      }
      case Op::kFill:
        target.fillRect(c.box[0], c.box[1], c.box[2], c.box[3], c.color);
        break;
      case Op::kOutline:
        target.outlineRect(c.box[0], c.box[1], c.box[2], c.box[3], c.color);
        break;
      case Op::kText:
        target.drawText(c.box[0], c.box[1], texts_[c.first], c.color);
        break;
      case Op::kClip: {
        const Rect clip{c.box[0], c.box[1], c.box[2], c.box[3]};
        target.clipTo(c.count ? &clip : nullptr);
        break;
      }
    }
  }
}

std::vector<const Image*> DrawList::images() const {
  std::vector<const Image*> found;
  for (const Command& c : commands_) {
    if (c.image && std::find(found.begin(), found.end(), c.image) == found.end()) {
      found.push_back(c.image);
    }
  }
  return found;
}

bool DrawList::operator==(const DrawList& o) const {
  return width_ == o.width_ && height_ == o.height_ && commands_ == o.commands_ &&
         vertices_ == o.vertices_ && indices_ == o.indices_ && texts_ == o.texts_;
}

}  // namespace engine
