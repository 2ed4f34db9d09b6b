// The looks of rubbing steps: the curve rubbed pictures are drawn through and the cues of the
// levels' data.
#include "game/level/progress_cues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/action/action.h"
#include "game/level/level.h"

namespace cradle {

using namespace engine;

namespace {

constexpr int kSpan = 253;  // moves from either end to its threshold

constexpr float kLastStretch = 0.05f;  // the share of the count in which the picture finishes
constexpr float kShownBefore = 0.65f;  // how much of it shows when that stretch begins

constexpr float kGrowFrom = 0.45f;  // the cue picture's scale at the first move
constexpr float kFaintest = 0.4f;   // and its opacity, as a share of full
constexpr float kShineScale = 0.35f;
constexpr float kCueHold = 1.0f;
constexpr float kCueFade = 0.6f;

}  // namespace

float shownProgress(float done) {
  done = std::clamp(done, 0.0f, 1.0f);
  const float start = 1 - kLastStretch;
  if (done <= start) return kShownBefore * done / start;
  return kShownBefore + (1 - kShownBefore) * (done - start) / kLastStretch;
}

float rubbedShare(int opacity, RubWay way) {
  const int moved = way == RubWay::kUp ? opacity : 255 - opacity;
  return std::clamp(static_cast<float>(moved) / kSpan, 0.0f, 1.0f);
}

// Past the count (pinned at 0 or 255) a picture shows its opacity as it is.
int rubbedUpLook(int opacity) {
  if (opacity >= kRubbedUp) return opacity;
  return static_cast<int>(
      std::lround(kRubbedUp * shownProgress(rubbedShare(opacity, RubWay::kUp))));
}

int rubbedDownLook(int opacity) {
  if (opacity <= kRubbedDown) return opacity;
  return 255 -
         static_cast<int>(std::lround(kSpan * shownProgress(rubbedShare(opacity, RubWay::kDown))));
}

// --- the level's side ---

void Level::showRubbing(std::string_view name, RubWay way) {
  node(name)->setOpacityLook(way == RubWay::kUp ? &rubbedUpLook : &rubbedDownLook);
}

std::span<const ProgressCue> Level::cues() const {
  if (!data_) return {};
  return data_->cues;
}

void Level::checkCues() const {
  for (const ProgressCue& cue : cues()) {
    ENGINE_CHECK(cue.counter && named_.contains(cue.counter), className(),
                 std::string("a cue counts ") + (cue.counter ? cue.counter : "nothing") +
                     ", which its scene table lacks");
    ENGINE_CHECK(!cue.grows || named_.contains(cue.grows), className(),
                 std::string("a cue grows ") + cue.grows + ", which its scene table lacks");
  }
}

// After a rub of `name`: its cues follow the count, and shine once it has counted.
void Level::followCues(std::string_view name, RubWay way, Rub result) {
  for (const ProgressCue& cue : cues()) {
    if (name != cue.counter) continue;
    const float shown = shownProgress(rubbedShare(node(name)->opacity(), way));
    Node* spot = cue.grows ? node(cue.grows) : node(name);
    if (cue.grows && result == Rub::kCounted) {
      spot->setOpacity(static_cast<int>(std::lround(255 * std::min(1.0f, kFaintest + shown))));
      const float grown = kGrowFrom + (1 - kGrowFrom) * shown;
      spot->setScale(grown * scale_x, grown * scale_y);
    }
    if (result != Rub::kReached) continue;
    // The full cue stays a moment for the child to see, then goes.
    if (cue.grows) {
      spot->runAction(sequence(scaleTo(kCueHold, scale_x, scale_y), fadeOut(kCueFade)));
    }
    if (cue.shine) {
      const Vec2 at = spot->position();
      ParticleSystem* shine = addParticles("cue_shine", cue.shine, 0, 0, 40);
      shine->setPosition(at);
      shine->setScale(kShineScale * scale_y);
    }
  }
}

}  // namespace cradle
