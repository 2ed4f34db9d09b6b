/*
 * Records draw calls as commands, then compares two recordings or plays one back. Each drawing
 * method appends a command through `add`; vertices, indices and strings go into pools shared by
 * the whole list, and the command keeps only offsets and counts, so commands and pools are emptied
 * together. While recording, each command also gets the pixels it may touch, cut to the current
 * size, so the size must be set before the first draw. `changes` pairs the commands of two lists
 * through `same`, and `changedSince` and `changedRegions` reduce the resulting rectangles to what
 * must be redrawn.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/image/image.h"
#include "engine/render/copy_rect.h"
#include "engine/render/image_coverage.h"

namespace engine {

// `b` holds offsets into the pools of `other`, not of this list, so equal draws may sit at
// different offsets. The counts are compared first because the pool comparisons below read as many
// elements from `other` as `a` has.
bool DrawList::same(const Command& a, const DrawList& other, const Command& b) const {
  if (a.op != b.op || a.blend != b.blend || a.image != b.image || !(a.color == b.color) ||
      a.snapped != b.snapped || a.count != b.count || a.index_count != b.index_count) {
    return false;
  }
  if (a.snapped) return a.pixels == b.pixels;
  // Compares bits, not values: a NaN equals the same NaN, while 0.0 and -0.0 differ, which costs a
  // needless redraw at worst.
  if (std::memcmp(a.box, b.box, sizeof a.box) != 0) return false;
  switch (a.op) {
    case Op::kTriangles:
      return std::equal(vertices_.begin() + a.first, vertices_.begin() + a.first + a.count,
                        other.vertices_.begin() + b.first) &&
             (a.first_index < 0) == (b.first_index < 0) &&
             (a.first_index < 0 || std::equal(indices_.begin() + a.first_index,
                                              indices_.begin() + a.first_index + a.index_count,
                                              other.indices_.begin() + b.first_index));
    case Op::kText:
      return texts_[a.first] == other.texts_[b.first];
    // Clears, clips, fills, outlines and unsnapped pictures keep all their arguments in the fields
    // already compared.
    default:
      return true;
  }
}

namespace {

struct Bounds {
  float x0, y0, x1, y1;
};

// The box around a set of points (x, y at every `stride` floats).
Bounds boundsOf(const float* xy, int count, int stride) {
  // Reads the first point unconditionally, so `count` must be at least 1.
  Bounds b{xy[0], xy[1], xy[0], xy[1]};
  for (int i = 1; i < count; ++i) {
    const float* p = xy + i * stride;
    b.x0 = std::min(b.x0, p[0]), b.x1 = std::max(b.x1, p[0]);
    b.y0 = std::min(b.y0, p[1]), b.y1 = std::max(b.y1, p[1]);
  }
  return b;
}

}  // namespace

// With a 640 wide target, x from 10.2 to 20.5 gives pixels 9 to 22: floor 10 less one, ceil 21
// plus one.
PixelRect DrawList::around(const float* xy, int count, int stride) const {
  const auto [x0, y0, x1, y1] = boundsOf(xy, count, stride);
  // Far off values (and NaN) are held to the target before turning into pixels.
  auto held = [](float v, int limit) {
    // Converting a float that does not fit an int is undefined, so the clamp comes before the
    // cast. The limits lie just outside the target, so an edge far away still ends beyond the
    // border and the final intersect cuts it there.
    return std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, float(limit) + 1);
  };
  const PixelRect r{int(std::floor(held(x0, width_))) - 1, int(std::floor(held(y0, height_))) - 1,
                    int(std::ceil(held(x1, width_))) + 1, int(std::ceil(held(y1, height_))) + 1};
  return intersect(r, target());
}

// The reference lasts only until the next `add`, which may move the commands.
DrawList::Command& DrawList::add(Op op, const Image* image, Color4 color) {
  Command& c = commands_.emplace_back();
  c.op = op;
  c.image = image;
  c.color = color;
  // The widest answer, narrowed later by draws that know their box. Clears, clips and texts keep
  // it, so a change in one of them marks the whole target.
  c.pixels = target();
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
  // Serves as a flag here: 1 for a clip held in `box`, 0 for lifting it. Without it, a clip of all
  // zeros would look the same as no clip.
  c.count = pixels ? 1 : 0;
  if (pixels)
    std::copy_n(std::begin({pixels->min_x, pixels->min_y, pixels->max_x, pixels->max_y}), 4, c.box);
}

bool DrawList::hidesAllBefore(const Image* image, const ImageCorners& c, Color4 tint,
                              BlendMode blend) {
  // Under a clip the picture covers only part of the target, and starting the list over would also
  // lose the clip.
  if (!image || tint.a != 255 || blend != BlendMode::kNormal || clip_) return false;
  // Corners run bottom-left, bottom-right, top-right, top-left. On an 800x600 target, (0,600),
  // (800,600), (800,0), (0,0) just covers it.
  const float w = float(width_), h = float(height_);
  const bool covers = c[0].x <= 0 && c[3].x <= 0 && c[1].x >= w && c[2].x >= w && c[3].y <= 0 &&
                      c[2].y <= 0 && c[0].y >= h && c[1].y >= h;
  // Pixels still decoding are not waited for here: the list is then merely longer.
  return covers && pixelsReady(*image) && findCoverage(*image).opaque;
}

// Tests the box around the points, so a slanted shape that misses the target while its box touches
// it is still recorded.
bool DrawList::offTarget(const float* xy, int count, int stride) const {
  const auto [x0, y0, x1, y1] = boundsOf(xy, count, stride);
  if (x1 < 0 || y1 < 0 || x0 > float(width_) || y0 > float(height_)) return true;
  return clip_ &&
         (x1 <= clip_->min_x || y1 <= clip_->min_y || x0 >= clip_->max_x || y0 >= clip_->max_y);
}

void DrawList::drawTriangles(const Image* image, const Vertex* vertices, int vertex_count,
                             const int* indices, int index_count, BlendMode blend) {
  if (!vertices || vertex_count <= 0) return;
  static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float));
  // The stride steps over a whole vertex counted in floats; the assertion above guarantees that y
  // directly follows x.
  if (offTarget(&vertices[0].x, vertex_count, int(sizeof(Vertex) / sizeof(float)))) return;
  Command& c = add(Op::kTriangles, image, {});
  c.blend = blend;
  c.pixels = around(&vertices[0].x, vertex_count, int(sizeof(Vertex) / sizeof(float)));
  c.first = int(vertices_.size());
  c.count = vertex_count;
  vertices_.insert(vertices_.end(), vertices, vertices + vertex_count);
  // -1 means drawn without indices, since 0 is a valid offset. The indices are stored unchanged,
  // relative to this draw's own first vertex, and `replay` passes a pointer to that vertex, so
  // they need no shifting.
  c.first_index = indices ? int(indices_.size()) : -1;
  c.index_count = indices ? index_count : 0;
  if (indices) indices_.insert(indices_.end(), indices, indices + index_count);
}

void DrawList::drawImage(const Image* image, const ImageCorners& corners, Color4 tint,
                         BlendMode blend) {
  if (offTarget(&corners[0].x, 4, 2)) return;
  if (hidesAllBefore(image, corners, tint, blend)) {
    // Copied before `beginFrame` empties the list it comes from; the restarted list thus opens
    // with the same clear colour.
    Color4 clear = commands_.empty() ? Color4{} : commands_.front().color;
    beginFrame(clear);
  }
  Command& c = add(Op::kImage, image, tint);
  c.blend = blend;
  for (int i = 0; i < 4; ++i) {
    c.box[2 * i] = corners[i].x;
    c.box[2 * i + 1] = corners[i].y;
  }
  c.pixels = around(c.box, 4, 2);
  // Pictures still decoding are compared as drawn: the list then merely differs more often.
  if (image && pixelsReady(*image)) {
    // The exact rectangle replaces the padded one. A turned or flipped picture yields nothing here
    // and keeps its box.
    if (std::optional<PixelRect> copy = copyRect(*image, findCoverage(*image), corners)) {
      c.snapped = true;
      c.pixels = intersect(*copy, target());
    }
  }
}

void DrawList::fillRect(float x, float y, float w, float h, Color4 color) {
  Command& c = add(Op::kFill, nullptr, color);
  std::copy_n(std::begin({x, y, w, h}), 4, c.box);
  const float corners[4] = {x, y, x + w, y + h};
  c.pixels = around(corners, 2, 2);
}

void DrawList::outlineRect(float x, float y, float w, float h, Color4 color) {
  Command& c = add(Op::kOutline, nullptr, color);
  std::copy_n(std::begin({x, y, w, h}), 4, c.box);
  const float corners[4] = {x, y, x + w, y + h};
  c.pixels = around(corners, 2, 2);
}

void DrawList::drawText(float x, float y, const std::string& text, Color4 color) {
  Command& c = add(Op::kText, nullptr, color);
  c.box[0] = x;
  c.box[1] = y;
  c.first = int(texts_.size());
  texts_.push_back(text);
}

void DrawList::replay(Renderer& target, const PixelRect* region) const {
  for (const Command& c : commands_) {
    // A clear and a clip hold for what follows them, wherever the region lies.
    const bool setting = c.op == Op::kClear || c.op == Op::kClip;
    // Skipping is sound because `pixels` bounds what a draw may touch; the order of the remaining
    // draws is kept, as later ones blend over earlier ones.
    if (region && !setting && intersect(c.pixels, *region).empty()) continue;
    switch (c.op) {
      case Op::kClear:
        if (region) {
          target.beginRegion(c.color, *region);
        } else {
          target.beginFrame(c.color);
        }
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

std::vector<ImageDraw> DrawList::imageDraws() const {
  std::vector<ImageDraw> found;
  std::vector<std::pair<int, int>> sizes;  // of each copy found, in pixels
  for (const Command& c : commands_) {
    if (!c.image) continue;
    ImageDraw draw{c.image, c.op == Op::kImage, {}};
    for (int i = 0; c.op == Op::kImage && i < 4; ++i) {
      draw.corners[i] = {c.box[2 * i], c.box[2 * i + 1]};
    }
    const std::pair<int, int> size =
        draw.whole ? std::pair{c.pixels.x1 - c.pixels.x0, c.pixels.y1 - c.pixels.y0}
                   : std::pair{0, 0};
    bool known = false;
    for (std::size_t i = 0; i < found.size() && !known; ++i) {
      known = found[i].image == c.image && found[i].whole == draw.whole && sizes[i] == size;
    }
    // The first draw of its kind wins, so `corners` are those of the earliest one. Triangles all
    // count as size 0 by 0, giving one entry per picture.
    if (known) continue;
    found.push_back(draw);
    sizes.push_back(size);
  }
  return found;
}

std::vector<PixelRect> DrawList::changes(const DrawList& shown) const {
  if (width_ != shown.width_ || height_ != shown.height_) return {target()};
  const auto& now = commands_;
  const auto& was = shown.commands_;
  std::vector<PixelRect> changed;
  if (now.size() == was.size()) {
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (!same(now[i], shown, was[i])) {
        // Both places are needed: the new one to show the draw, the old one to uncover what lay
        // beneath it.
        changed.push_back(now[i].pixels);
        changed.push_back(was[i].pixels);
      }
    }
    return changed;
  }
  // Draws came or went: what lies between the common start and the common end changed.
  std::size_t head = 0, tail = 0;
  const std::size_t shorter = std::min(now.size(), was.size());
  while (head < shorter && same(now[head], shown, was[head])) ++head;
  // The limit keeps a command from counting in both runs. From A A to A A A, head is 2 and tail
  // must stay 0; a tail of 2 would hide the added draw.
  while (tail < shorter - head &&
         same(now[now.size() - 1 - tail], shown, was[was.size() - 1 - tail])) {
    ++tail;
  }
  for (std::size_t i = head; i + tail < now.size(); ++i) changed.push_back(now[i].pixels);
  for (std::size_t i = head; i + tail < was.size(); ++i) changed.push_back(was[i].pixels);
  return changed;
}

PixelRect DrawList::changedSince(const DrawList& shown) const {
  PixelRect changed;
  for (const PixelRect& r : changes(shown)) changed = unite(changed, r);
  return changed;
}

namespace {

// An empty rectangle may have two negative sides whose product is positive, hence the check.
// Doubles keep large products from overflowing.
double area(const PixelRect& r) {
  return r.empty() ? 0 : double(r.x1 - r.x0) * double(r.y1 - r.y0);
}

// What drawing `a` and `b` as one box costs more than drawing them apart: the pixels the box
// adds, less a region's own cost (its clear and its pass over the draws, say 64x64 pixels).
double growth(const PixelRect& a, const PixelRect& b) {
  constexpr double kRegionCost = 64 * 64;
  return area(unite(a, b)) - area(a) - area(b) + area(intersect(a, b)) - kRegionCost;
}

}  // namespace

std::vector<PixelRect> DrawList::changedRegions(const DrawList& shown, std::size_t most) const {
  std::vector<PixelRect> regions;
  // Each change joins every region that drawing as one box costs no more than apart.
  for (PixelRect r : changes(shown)) {
    if (r.empty()) continue;
    for (std::size_t j = 0; j < regions.size();) {
      if (growth(regions[j], r) <= 0) {
        r = unite(r, regions[j]);
        regions.erase(regions.begin() + std::ptrdiff_t(j));
        // The grown box may now be worth joining with regions passed over before, so the search
        // starts again. It ends because each join removes a region.
        j = 0;
      } else {
        ++j;
      }
    }
    regions.push_back(r);
  }
  // Too many: the pair whose box costs least more becomes one.
  while (regions.size() > std::max<std::size_t>(most, 1)) {
    // At least two regions exist here, as a `most` of 0 is treated as 1 rather than dropping
    // changes.
    std::size_t a = 0, b = 1;
    double least = growth(regions[0], regions[1]);
    for (std::size_t i = 0; i < regions.size(); ++i) {
      for (std::size_t j = i + 1; j < regions.size(); ++j) {
        if (const double g = growth(regions[i], regions[j]); g < least) {
          least = g;
          a = i;
          b = j;
        }
      }
    }
    regions[a] = unite(regions[a], regions[b]);
    // `b` is always greater than `a`, so erasing it leaves the joined region in place. The regions
    // returned may still overlap.
    regions.erase(regions.begin() + std::ptrdiff_t(b));
  }
  return regions;
}

bool DrawList::operator==(const DrawList& o) const {
  if (width_ != o.width_ || height_ != o.height_ || commands_.size() != o.commands_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    if (!same(commands_[i], o, o.commands_[i])) return false;
  }
  return true;
}

}  // namespace engine
