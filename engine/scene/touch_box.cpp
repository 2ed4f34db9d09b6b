#include "engine/scene/touch_box.h"

#include <algorithm>
#include <vector>

#include "engine/scene/menu.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

bool shown(const Node& n) {
  for (const Node* p = &n; p; p = p->parent()) {
    if (!p->visible()) return false;
  }
  return n.kind() != NodeKind::kItem || static_cast<const MenuItemImage&>(n).enabled();
}

Rect pictureInWorld(const Node& n) {
  const Rect box = n.boundingBox();
  return n.parent() ? n.parent()->nodeToWorldTransform().applyToRect(box) : box;
}

// The picture's box grown about its centre to the target's least size.
Rect grown(const Node& n, const Rect& picture) {
  const Size least = n.touchSize();
  const float cx = (picture.min_x + picture.max_x) / 2, cy = (picture.min_y + picture.max_y) / 2;
  const float half_w = std::max(picture.width(), least.width) / 2;
  const float half_h = std::max(picture.height(), least.height) / 2;
  return {cx - half_w, cy - half_h, cx + half_w, cy + half_h};
}

void collectTargets(const Node& n, std::vector<const Node*>& out) {
  if (!n.visible()) return;
  if (n.isTouchTarget() && shown(n)) out.push_back(&n);
  for (const auto& child : n.children()) collectTargets(*child, out);
}

// Cuts `box` (grown from `picture`) where the other target's box (grown from `other`) begins,
// on the axis where the two pictures lie furthest apart: halfway between the pictures when
// both reach that far, else at the edge of the one that stops short. Both boxes are cut alike,
// so they meet without overlapping.
void cutAtNeighbour(Rect& box, const Rect& picture, const Rect& other, const Rect& other_box) {
  const float gap_right = other.min_x - picture.max_x, gap_left = picture.min_x - other.max_x;
  const float gap_up = other.min_y - picture.max_y, gap_down = picture.min_y - other.max_y;
  const float across = std::max(gap_right, gap_left), along = std::max(gap_up, gap_down);
  if (across >= along) {
    if (gap_right >= gap_left) {
      const float half = (picture.max_x + other.min_x) / 2;
      box.max_x = std::min(box.max_x, std::max(half, other_box.min_x));
    } else {
      const float half = (other.max_x + picture.min_x) / 2;
      box.min_x = std::max(box.min_x, std::min(half, other_box.max_x));
    }
  } else if (gap_up >= gap_down) {
    const float half = (picture.max_y + other.min_y) / 2;
    box.max_y = std::min(box.max_y, std::max(half, other_box.min_y));
  } else {
    const float half = (other.max_y + picture.min_y) / 2;
    box.min_y = std::max(box.min_y, std::min(half, other_box.max_y));
  }
}

}  // namespace

Rect touchBox(const Node& target) {
  const Rect picture = pictureInWorld(target);
  if (!target.isTouchTarget()) return picture;
  Rect box = grown(target, picture);
  const Node* root = &target;
  while (root->parent()) root = root->parent();
  std::vector<const Node*> targets;
  collectTargets(*root, targets);
  for (const Node* other : targets) {
    if (other == &target) continue;
    const Rect other_picture = pictureInWorld(*other);
    // Pictures drawn over each other (a spoon on its bowl) cannot be told apart by place.
    if (picture.intersectsRect(other_picture)) continue;
    const Rect other_box = grown(*other, other_picture);
    if (!box.intersectsRect(other_box)) continue;
    cutAtNeighbour(box, picture, other_picture, other_box);
  }
  return box;
}

Rect touchBoxInParent(const Node& target) {
  const Rect box = touchBox(target);
  return target.parent() ? target.parent()->nodeToWorldTransform().inverse().applyToRect(box) : box;
}

bool touches(const Node& target, Vec2 world) {
  return touchBox(target).containsPoint(world);
}

}  // namespace engine
