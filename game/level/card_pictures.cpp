// The checklist card for a child who cannot read: each task's tick box shows the task's tool,
// its panel icon made small, until the tick covers it. The pictures come from the tools' data
// and sit in the tick boxes (mirrored with the card in a right-to-left language), so they
// need no art and no words.
#include <algorithm>

#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

constexpr float kPictureSide = 54;  // inside the card's 64-point tick box

}  // namespace

// The largest of the tool's icons stands for it (the bowl, not the spoon drawn over it).
const char* Level::pictureOf(const ToolSpec& tool) const {
  const char* best = nullptr;
  float best_area = -1;
  for (const char* icon : tool.icons) {
    const Size size = node(icon)->contentSize();
    if (size.width * size.height > best_area) {
      best = icon;
      best_area = size.width * size.height;
    }
  }
  return best;
}

void Level::addCardPictures() {
  for (std::size_t i = 0; i < config_.tick_cells.size(); ++i) {
    const int task = static_cast<int>(i) + 1;
    const auto tool = std::find_if(tools_.begin(), tools_.end(), [task](const ToolSpec& t) {
      return (t.task != 0 ? t.task : t.number) == task;
    });
    if (tool == tools_.end()) {
      card_pictures.push_back(nullptr);
      continue;
    }
    const Sprite* icon = sprite(pictureOf(*tool));
    Sprite* picture = addSprite("card_pictures", icon->imageName(), 5000, 5000, 150);
    const Size size = picture->contentSize();
    const float fit = kPictureSide / std::max({size.width, size.height, 1.0f});
    picture->setScale(std::min(1.0f, fit) * scale_x, std::min(1.0f, fit) * scale_y);
    card_pictures.push_back(picture);
  }
  // The ticks, made with the card, come again at their z, so they draw over the pictures.
  for (Sprite* tick : card_ticks) reorderChild(tick, 150);
}

// Each picture sits in its tick's box, wherever the card's language puts the ticks.
void Level::placeCardPictures(bool shown) {
  for (std::size_t i = 0; i < card_pictures.size(); ++i) {
    if (!card_pictures[i]) continue;
    if (shown) {
      card_pictures[i]->setPosition(card_ticks[i]->position());
    } else {
      parkOffScreen(card_pictures[i]);
    }
  }
}

}  // namespace cradle
