// Drop zones. A tool's tip is "pimple_dott.png" scaled 3x (a few 2x) and it counts on a
// target when their boxes meet, so a drop counts within (tip + target) / 2 of the
// target's point on each axis. That reach must be a child's fingertip, yet a tip put
// on one item's spot must not also reach the spot of the tool's own, different item.
// The targets and tips are every level's own, read from its game/levels/*/level.json: each
// tool whose data says which tip reaches which hit box.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "rules.h"

namespace rules {

namespace {

using nlohmann::json;

constexpr double kFingertip3x = 40;  // design points a 3x tip reaches at the least
constexpr double kFingertip2x = 30;

struct Target {
  std::string name;
  bool mouth;  // "dot_lips.png" rather than the dot
  double x, y;
};
struct Tool {
  std::string name;
  int tip_scale;
  std::string target;
};
struct Level {
  std::string folder;
  std::vector<Target> targets;
  std::vector<Tool> tools;
};

// A row's "at": a point of the file's own by name, or [x, y].
bool pointOf(const json& doc, const json& at, double& x, double& y) {
  const json* p = &at;
  if (at.is_string()) {
    if (!doc.contains("points") || !doc["points"].contains(at.get<std::string>())) return false;
    p = &doc["points"][at.get<std::string>()];
  }
  if (!p->is_array() || p->size() != 2) return false;
  x = (*p)[0].get<double>();
  y = (*p)[1].get<double>();
  return true;
}

Level readLevel(const std::filesystem::path& file) {
  Level level{file.parent_path().filename().string(), {}, {}};
  std::ifstream in(file);
  const json doc = json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded() || !doc.contains("scene")) {
    fail(file.string() + " cannot be read as a level");
    return level;
  }
  std::map<std::string, int> tip_scales;
  for (const json& row : doc["scene"]) {
    if (!row.is_object()) continue;
    if (row.contains("tip")) tip_scales[row["tip"]] = row.value("scale", 1);
    if (!row.contains("hit_box")) continue;
    Target t{row["hit_box"], row.value("file", "") == "dot_lips.png", 0, 0};
    if (!row.contains("at") || !pointOf(doc, row["at"], t.x, t.y)) {
      fail(level.folder + ": hit box " + t.name + " has no point");
      continue;
    }
    level.targets.push_back(t);
  }
  for (const json& tool : doc.value("tools", json::array())) {
    if (!tool.contains("reach")) continue;
    const std::string tip = tool["reach"][0], target = tool["reach"][1];
    const auto scale = tip_scales.find(tip);
    const bool on_box = std::any_of(level.targets.begin(), level.targets.end(),
                                    [&](const Target& t) { return t.name == target; });
    // A tool held by its picture, or reaching a picture rather than a hit box, has no tip.
    if (scale == tip_scales.end() || !on_box) continue;
    level.tools.push_back({tool.value("tool", tip), scale->second, target});
  }
  return level;
}

std::string& levelsFolder() {
  static std::string folder = ART_LEVELS_DIR;
  return folder;
}

std::vector<Level> levels() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(levelsFolder())) {
    const auto file = entry.path() / "level.json";
    if (std::filesystem::exists(file)) files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  std::vector<Level> all;
  for (const auto& file : files) all.push_back(readLevel(file));
  if (all.empty()) fail("no level.json under " + levelsFolder());
  return all;
}

struct Size {
  double w, h;
};

const Target& targetOf(const Level& level, const Tool& tool) {
  return *std::find_if(level.targets.begin(), level.targets.end(),
                       [&](const Target& t) { return t.name == tool.target; });
}

std::string where(const Level& level, const Tool& tool) {
  return level.folder + ": the " + tool.name + "'s tip";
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

void setLevelsFolder(const std::string& folder) {
  levelsFolder() = folder;
}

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
