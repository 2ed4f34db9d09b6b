// The view: the window's frame in pixels and how it maps to points.
#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace engine {

enum class ResolutionPolicy { kExactFit = 0, kNoBorder = 1, kShowAll = 2, kFixedHeight = 3 };

// How the design frame meets the window. Uniform: one scale for both axes, the largest that
// fits, the frame centred and the window beyond it left to pictures that bleed. Stretch: the
// design height fills the window and the visible width follows the window's shape.
enum class ViewFit { kUniform, kStretch };

// Pixels at the window's edges the frame keeps clear of (a phone's notch, rounded corners).
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Insets&) const = default;
};

// Bits per channel and buffer the rendering surface is asked for; zeros until a game asks.
struct ContextAttributes {
  int red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
  bool operator==(const ContextAttributes&) const = default;
};

class View {
 public:
  View(std::string name, Size frame_pixels, ViewFit fit = ViewFit::kUniform);

  const std::string& name() const { return name_; }
  Size frameSize() const { return frame_; }
  // A refit after the window changed size (or turned): everything below follows at once.
  void setFrameSize(Size pixels, Insets safe_area = {});
  Insets safeArea() const { return safe_; }
  ViewFit fit() const { return fit_; }
  // The policy a game names is kept for the record; the view's fit decides the mapping.
  void setDesignResolution(Size design, ResolutionPolicy policy);
  Size designResolution() const { return design_; }
  float scale() const { return scale_; }
  Size visibleSize() const;
  Vec2 visibleOrigin() const { return {0, 0}; }
  // Where the visible area lies in the window, in pixels (y down); beyond it is the bleed.
  Rect visibleRectInPixels() const;
  // Whether a point lies in the visible area (edges included).
  bool inVisibleArea(Vec2 points) const;
  // The window minus the safe-area insets, in points: on a window of another shape than the
  // frame it reaches past the frame's edges (below and above it on a tall phone).
  Rect safeRectInPoints() const;
  // Where a node that reaches the safe area (Node::setReachesSafeArea) shows and takes
  // touches: the frame's columns, from the safe area's bottom edge to its top. On a window
  // as wide as the frame's shape or wider it is the frame itself.
  Rect reachRectInPoints() const;
  Rect reachRectInPixels() const;
  // View pixels (y down) to engine points (y up).
  Vec2 toPoints(Vec2 pixels) const;
  Vec2 toPixels(Vec2 points) const;
  // Points to pixels as a transform, for drawing.
  Affine pointsToPixels() const;

  void setContextAttributes(ContextAttributes attributes) { attributes_ = attributes; }
  ContextAttributes contextAttributes() const { return attributes_; }

 private:
  void refit();

  std::string name_;
  Size frame_;
  Insets safe_;
  ViewFit fit_;
  Size design_{0, 0};
  float scale_ = 1;
  Vec2 offset_{0, 0};  // pixels from the window's bottom-left corner to the points' origin
  ContextAttributes attributes_;
};

}  // namespace engine
