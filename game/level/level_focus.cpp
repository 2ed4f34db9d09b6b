// What the keyboard's and the switch's highlight offers in a level: only what a finger could
// touch with effect now, the most likely next place first.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/menu.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

std::vector<Touchable> Level::touchables() const {
  std::vector<Touchable> places;
  if (popup_.showing()) {
    popup_.offerButtons(places);
    return places;
  }
  if (card_.showing()) {
    offer(places, card_.closeButton());
    return places;
  }
  if (holds_.any()) return places;
  const ToolSpec* kept = tap_.keeping() ? heldTool() : nullptr;
  if (kept) offerTargets(places, *kept);
  for (const ToolSpec& tool : tools_.all()) {
    if (tool.page != panel_.page() || !gateOpen(tool)) continue;
    const Node* icon = node(tool.icons.front());
    if (panel_.sliding(icon)) continue;
    const bool taken = std::any_of(places.begin(), places.end(),
                                   [icon](const Touchable& t) { return t.id == icon; });
    if (taken) continue;
    // A kept tool's icon sends it home: its slot is the place.
    if (kept && kept->number == tool.number) {
      places.push_back({slotBox(tool.icons.front()), icon});
      continue;
    }
    offer(places, icon);
  }
  offer(places, panel_.arrowTo(panel_.page() == 1 ? 2 : 1));
  if (card_.notesIcon() && !popupComing()) offer(places, card_.notesIcon());
  return places;
}

// Where a kept tool acts: its reach target, or each of the places it works on that is not
// yet rubbed to its mark (nor hidden, nor shrunk to nothing).
void Level::offerTargets(std::vector<Touchable>& places, const ToolSpec& tool) const {
  const float zone = kTapZone * scale_x;
  if (tool.reach.target) {
    const Node* target = node(tool.reach.target);
    places.push_back({grownTo(target->boundingBox(), zone), target});
    return;
  }
  for (const char* name : tool.works_on.targets) {
    const Node* target = node(name);
    if (worked(target)) continue;
    const std::size_t before = places.size();
    offer(places, target);
    if (places.size() == before) continue;
    if (places.back().box.width() <= 0) {
      places.pop_back();  // shrunk to nothing
      continue;
    }
    places.back().box = grownTo(places.back().box, zone);
  }
}

bool Level::worked(const Node* target) const {
  if (!target->visible()) return true;
  return std::find(rubbed_out_.begin(), rubbed_out_.end(), target) != rubbed_out_.end();
}

void Level::describeHighlight(nlohmann::json& fields) const {
  fields["tap_kept"] = tap_.keeping() ? tap_.tool : 0;
  const auto* on = static_cast<const Node*>(focus_ring ? focus_ring->focused() : nullptr);
  fields["highlight"] = on ? on->name() : "";
  if (focus_ring && engine().config().switch_scanning) fields["scan_in"] = focus_ring->nextScanIn();
  nlohmann::json places = nlohmann::json::array();
  for (const Touchable& place : touchables()) {
    const Rect& b = place.box;
    places.push_back({{"name", static_cast<const Node*>(place.id)->name()},
                      {"box", {b.min_x, b.min_y, b.max_x, b.max_y}}});
  }
  fields["places"] = places;
}

}  // namespace cradle
