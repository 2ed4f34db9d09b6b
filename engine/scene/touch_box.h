// Touch boxes. A button's picture may be smaller than a fingertip, so a node marked as a touch
// target answers over its picture's box grown about its centre to a least size. Where two
// grown boxes would overlap, both stop halfway between the two pictures, so a touch never
// lands on two targets and a neighbour's picture stays its own. The picture itself is never
// changed. Every target of the running scene counts as a neighbour while it shows (a menu
// item while it is enabled too).
#pragma once

#include "engine/core/geometry.h"

namespace engine {

class Node;

// The box `target` answers touches over, in world points. A node that is no touch target
// answers over its bounding box.
Rect touchBox(const Node& target);
// The same box in the target's parent's space, as its bounding box is given.
Rect touchBoxInParent(const Node& target);
// Whether a touch at `world` lands on `target`.
bool touches(const Node& target, Vec2 world);

}  // namespace engine
