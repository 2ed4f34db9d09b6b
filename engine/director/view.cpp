#include "engine/director/view.h"

namespace engine {

View::View(std::string name, Size frame_pixels) : name_(std::move(name)), frame_(frame_pixels) {
  design_ = frame_;
}

void View::setFrameSize(Size pixels) {
  frame_ = pixels;
  if (design_.height > 0) scale_ = frame_.height / design_.height;
}

void View::setDesignResolution(Size design, ResolutionPolicy /*policy*/) {
  design_ = design;
  scale_ = design.height > 0 ? frame_.height / design.height : 1;
}

Size View::visibleSize() const {
  return {frame_.width / scale_, frame_.height / scale_};
}

Vec2 View::toPoints(Vec2 px) const {
  return {px.x / scale_, (frame_.height - px.y) / scale_};
}

Vec2 View::toPixels(Vec2 pt) const {
  return {pt.x * scale_, frame_.height - pt.y * scale_};
}

Affine View::pointsToPixels() const {
  return {scale_, 0, 0, -scale_, 0, frame_.height};
}

}  // namespace engine
