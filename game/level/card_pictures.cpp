// The checklist card for a child who cannot read: each task's tick box shows the task's tool,
// its panel icon made small, until the tick covers it. The pictures come from the tools' data
// and sit in the tick boxes (mirrored with the card in a right-to-left language), so they
// need no art and no words.
#include <algorithm>

#include "game/level/checklist_card.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kPictureSide = 54;  // inside the card's 64-point tick box

}  // namespace

// The largest of the tool's icons stands for it (the bowl, not the spoon drawn over it).
const char* ChecklistCard::pictureOf(const ToolSpec& tool) const {
  const char* best = nullptr;
  float best_area = -1;
  for (const char* icon : tool.icons) {
    const Size size = level_.node(icon)->contentSize();
    if (size.width * size.height > best_area) {
      best = icon;
      best_area = size.width * size.height;
    }
  }
  return best;
}

void ChecklistCard::addPictures() {
  if (!bg_) return;  // a scene table without the card
  for (std::size_t i = 0; i < level_.config_.tick_cells.size(); ++i) {
    const int task = static_cast<int>(i) + 1;
    const auto tool = std::find_if(
        level_.tools_.all().begin(), level_.tools_.all().end(),
        [task](const ToolSpec& t) { return (t.task != 0 ? t.task : t.number) == task; });
    if (tool == level_.tools_.all().end()) {
      pictures_.push_back(nullptr);
      continue;
    }
    const Sprite* icon = level_.sprite(pictureOf(*tool));
    Sprite* picture = level_.addSprite("card_pictures", icon->imageName(), 5000, 5000, 150);
    const Size size = picture->contentSize();
    const float fit = kPictureSide / std::max({size.width, size.height, 1.0f});
    picture->setScale(std::min(1.0f, fit) * level_.scale_x, std::min(1.0f, fit) * level_.scale_y);
    pictures_.push_back(picture);
  }
  // The ticks, made with the card, come again at their z, so they draw over the pictures.
  for (Sprite* tick : ticks_) level_.reorderChild(tick, 150);
}

// Each picture sits in its tick's box, wherever the card's language puts the ticks.
void ChecklistCard::placePictures(bool shown) {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (!pictures_[i]) continue;
    if (shown) {
      pictures_[i]->setPosition(ticks_[i]->position());
    } else {
      level_.parkOffScreen(pictures_[i]);
    }
  }
}

}  // namespace cradle
