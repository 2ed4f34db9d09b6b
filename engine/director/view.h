// The view: the window's frame in pixels and how it maps to points.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

enum class ResolutionPolicy { kExactFit = 0, kNoBorder = 1, kShowAll = 2, kFixedHeight = 3 };

// Bits per channel and buffer the rendering surface is asked for; zeros until a game asks.
struct ContextAttributes {
  int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
  bool operator==(const ContextAttributes&) const = default;
};

class View {
 public:
  View(std::string name, Size frame_pixels);

  const std::string& name() const { return name_; }
  Size frameSize() const { return frame_; }
  void setFrameSize(Size pixels);
  // Only the fixed-height policy is supported: the design height always fills the frame.
  void setDesignResolution(Size design, ResolutionPolicy policy);
  Size designResolution() const { return design_; }
  float scale() const { return scale_; }
  Size visibleSize() const;
  Vec2 visibleOrigin() const { return {0, 0}; }
  // View pixels (y down) to engine points (y up).
  Vec2 toPoints(Vec2 pixels) const;
  Vec2 toPixels(Vec2 points) const;
  // Points to pixels as a transform, for drawing.
  Affine pointsToPixels() const;

  void setContextAttributes(ContextAttributes attributes) { attributes_ = attributes; }
  ContextAttributes contextAttributes() const { return attributes_; }

 private:
  std::string name_;
  Size frame_;
  Size design_{0, 0};
  float scale_ = 1;
  ContextAttributes attributes_;
};

}  // namespace engine
