/*
 * Maps between window pixels (y down) and points (y up) with one scale and one pixel offset.
 * refit() derives both from the frame, insets and design size, and each setter that changes one of
 * these calls it; the rectangles and conversions are computed from them on demand.
 */
#include "engine/director/view.h"

#include <algorithm>
#include <cmath>

namespace engine {

View::View(std::string name, Size frame_pixels, ViewFit fit)
    : name_(std::move(name)), frame_(frame_pixels), fit_(fit) {
  design_ = frame_;
  refit();
}

void View::setFrameSize(Size pixels, Insets safe_area) {
  frame_ = pixels;
  safe_ = safe_area;
  refit();
}

void View::setDesignResolution(Size design, ResolutionPolicy /*policy*/) {
  design_ = design;
  refit();
}

void View::refit() {
  offset_ = {0, 0};
  // No usable design size: scale 1 keeps the divisions by scale_ valid.
  if (design_.width <= 0 || design_.height <= 0) {
    scale_ = 1;
    return;
  }
  if (fit_ == ViewFit::kStretch) {
    scale_ = frame_.height / design_.height;
    return;
  }
  // At least one pixel of room keeps the scale above zero when the insets cover the whole frame.
  const float room_w = std::max(1.0f, frame_.width - safe_.left - safe_.right);
  const float room_h = std::max(1.0f, frame_.height - safe_.top - safe_.bottom);
  // The tighter axis wins: a 768 by 1024 design in a 1536 by 2560 window without insets gets
  // min(2, 2.5) = 2, and the 512 spare rows put offset_.y at 256.
  scale_ = std::min(room_w / design_.width, room_h / design_.height);
  // Whole pixels, so the frame's edges and upright pictures land on the pixel grid.
  offset_ = {std::floor(safe_.left + (room_w - design_.width * scale_) / 2),
             std::floor(safe_.bottom + (room_h - design_.height * scale_) / 2)};
}

Size View::visibleSize() const {
  if (fit_ == ViewFit::kUniform) return design_;
  return {frame_.width / scale_, frame_.height / scale_};
}

Rect View::visibleRectInPixels() const {
  const Size visible = visibleSize();
  const float top = frame_.height - offset_.y - visible.height * scale_;
  return {offset_.x, top, offset_.x + visible.width * scale_, frame_.height - offset_.y};
}

bool View::inVisibleArea(Vec2 p) const {
  const Size visible = visibleSize();
  return Rect{0, 0, visible.width, visible.height}.containsPoint(p);
}

Rect View::safeRectInPoints() const {
  // The window's bottom edge has the largest pixel y but the smallest point y, so it supplies the
  // low corner.
  const Vec2 low = toPoints({safe_.left, frame_.height - safe_.bottom});
  const Vec2 high = toPoints({frame_.width - safe_.right, safe_.top});
  return {low.x, low.y, high.x, high.y};
}

Rect View::reachRectInPoints() const {
  const Size visible = visibleSize();
  const Rect safe = safeRectInPoints();
  // The min and max only ever extend the frame's height, so insets that cut into it do not shrink
  // the reach.
  return {0, std::min(0.0f, safe.min_y), visible.width, std::max(visible.height, safe.max_y)};
}

Rect View::reachRectInPixels() const {
  const Rect r = reachRectInPoints();
  const Vec2 low = toPixels({r.min_x, r.min_y});
  const Vec2 high = toPixels({r.max_x, r.max_y});
  // The y values swap places because the axis flips.
  return {low.x, high.y, high.x, low.y};
}

Vec2 View::toPoints(Vec2 px) const {
  return {(px.x - offset_.x) / scale_, (frame_.height - px.y - offset_.y) / scale_};
}

Vec2 View::toPixels(Vec2 pt) const {
  return {pt.x * scale_ + offset_.x, frame_.height - (pt.y * scale_ + offset_.y)};
}

Affine View::pointsToPixels() const {
  // The same mapping as toPixels() in matrix form; the two must change together, or drawing and
  // touches disagree.
  return {scale_, 0, 0, -scale_, offset_.x, frame_.height - offset_.y};
}

}  // namespace engine
