// Drop zones. A tool's tip is "pimple_dott.png" scaled 3x (a few 2x) and it counts on a
// target when their boxes meet, so a drop counts within (tip + target) / 2 of the
// target's point on each axis. That reach must be a child's fingertip, yet a tip put
// on one item's spot must not also reach the spot of the tool's own, different item.
// The targets below are every level's hit boxes, at their design points.
#include <algorithm>
#include <cmath>

#include "rules.h"

namespace rules {

namespace {

constexpr double kFingertip3x = 40;  // design points a 3x tip reaches at the least
constexpr double kFingertip2x = 30;

struct Target {
  const char* name;
  bool mouth;  // "dot_lips.png" rather than the dot
  double x, y;
};
struct Tool {
  const char* name;
  int tip_scale;
  const char* target;
};
struct Level {
  int number;
  std::vector<Target> targets;
  std::vector<Tool> tools;
};

const std::vector<Level>& levels() {
  static const std::vector<Level> all = {
      {1,
       {{"head", false, 366.03, 734.63},
        {"mouth", false, 374.02, 589.87},
        {"body", false, 370.02, 488.04}},
       {{"hair band", 3, "head"},
        {"spoon 1", 3, "mouth"},
        {"cloth", 3, "body"},
        {"spoon 2", 3, "mouth"},
        {"bottle", 3, "mouth"}}},
      {2,
       {{"diaper", false, 390.99, 372.23},
        {"foot 1", false, 305.13, 290.35},
        {"foot 2", false, 474.85, 289.35},
        {"mouth", false, 392.98, 591.87},
        {"body", false, 390.99, 493.03}},
       {{"diaper", 3, "diaper"},
        {"sock 1", 3, "foot 1"},
        {"sock 2", 3, "foot 2"},
        {"top", 3, "body"}}},
      {3, {{"lips", true, 387.99, 529.97}}, {{"toothbrush", 3, "lips"}}},
      {4,
       {{"table", true, 390.99, 404.18},
        {"body", false, 397.98, 536.96},
        {"flower pot", false, 613.62, 514.00},
        {"bottle", false, 192.31, 492.03},
        {"bowl", false, 301.14, 383.21},
        {"plate", false, 392.98, 457.09},
        {"spoon 1", false, 474.85, 410.17},
        {"spoon 2", false, 518.78, 379.22}},
       {{"table cloth", 3, "table"},
        {"cloth", 3, "body"},
        {"flower pot", 3, "flower pot"},
        {"bottle", 2, "bottle"},
        {"bowl", 2, "bowl"},
        {"plate", 3, "plate"},
        {"spoon 1", 3, "spoon 1"},
        {"spoon 2", 3, "spoon 2"}}},
      {5, {{"frame", false, 417.94, 832.47}}, {{"frame", 3, "frame"}}},
      {6,
       {{"mouth", true, 382.00, 577.89},
        {"toy 1", false, 131.41, 424.14},
        {"toy 2", false, 678.52, 410.17},
        {"glove 1", false, 203.30, 562.92},
        {"glove 2", false, 562.71, 560.92},
        {"cap", false, 380.01, 748.61},
        {"bottle", false, 382.00, 577.89}},
       {{"toy 1", 3, "toy 1"},
        {"toy 2", 3, "toy 2"},
        {"glove 1", 2, "glove 1"},
        {"glove 2", 2, "glove 2"},
        {"cap", 3, "cap"},
        {"bottle", 3, "bottle"}}},
  };
  return all;
}

struct Size {
  double w, h;
};

const Target& targetOf(const Level& level, const Tool& tool) {
  return *std::find_if(level.targets.begin(), level.targets.end(),
                       [&](const Target& t) { return std::string(t.name) == tool.target; });
}

std::string where(const Level& level, const Tool& tool) {
  return "level " + std::to_string(level.number) + ": the " + tool.name + "'s tip";
}

void checkLevel(const Level& level, Size dot, Size mouth) {
  for (const Tool& tool : level.tools) {
    const Target& own = targetOf(level, tool);
    const Size box = own.mouth ? mouth : dot;
    const double reach_x = (tool.tip_scale * dot.w + box.w) / 2;
    const double reach_y = (tool.tip_scale * dot.h + box.h) / 2;
    const double least = tool.tip_scale >= 3 ? kFingertip3x : kFingertip2x;
    if (std::min(reach_x, reach_y) < least) {
      fail(where(level, tool) + " counts only within " +
           std::to_string(int(std::min(reach_x, reach_y))) +
           " points of its target, less than a fingertip");
    }
    for (const Target& other : level.targets) {
      const double dx = std::abs(other.x - own.x), dy = std::abs(other.y - own.y);
      if (dx == 0 && dy == 0) continue;  // one spot that several steps share
      if (dx <= reach_x && dy <= reach_y) {
        fail(where(level, tool) + " put on the " + other.name + " spot also reaches its own " +
             own.name + " spot");
      }
    }
  }
}

}  // namespace

void checkHitBoxes() {
  const Png dot = need("pimple_dott.png");
  const Png mouth = need("dot_lips.png");
  if (!dot.ok || !mouth.ok) return;
  if (mouth.w < 40 || mouth.w > 70 || mouth.h > 40)
    fail("dot_lips.png is not about the size of a mouth");
  for (const Level& level : levels()) {
    checkLevel(level, {double(dot.w), double(dot.h)}, {double(mouth.w), double(mouth.h)});
  }
}

}  // namespace rules
