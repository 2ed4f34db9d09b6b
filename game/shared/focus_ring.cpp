#include "game/shared/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/event/listener.h"
#include "engine/render/renderer.h"

namespace cradle {

using namespace engine;

namespace {

// The frame in points around the place, and its two bands: black outside, yellow inside, so
// that it shows on the pale walls and the dark panel alike.
constexpr float kOutset = 10;
constexpr float kBlackBand = 20;
constexpr float kYellowBand = 12;
constexpr Color4 kBlack{0, 0, 0, 255};
constexpr Color4 kYellow{255, 214, 0, 255};

void band(Renderer& r, const Rect& box, float thickness, Color4 color) {
  const float w = box.width(), h = box.height();
  r.fillRect(box.min_x, box.min_y, w, thickness, color);
  r.fillRect(box.min_x, box.max_y - thickness, w, thickness, color);
  r.fillRect(box.min_x, box.min_y + thickness, thickness, h - 2 * thickness, color);
  r.fillRect(box.max_x - thickness, box.min_y + thickness, thickness, h - 2 * thickness, color);
}

Rect grown(const Rect& r, float by) {
  return {r.min_x - by, r.min_y - by, r.max_x + by, r.max_y + by};
}

}  // namespace

FocusRing::FocusRing(Engine& engine, TouchableList places)
    : Node(engine), list_(std::move(places)), scanning_(engine.config().switch_scanning) {
  shown_ = scanning_;
  auto keys = std::make_unique<KeyboardListener>();
  keys->on_released = [this](int code) { onKey(code); };
  addListener(std::move(keys));
}

int FocusRing::index() const {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (places_[i].id == focus_) return static_cast<int>(i);
  }
  return -1;
}

// Every frame: the places of now. The frame keeps its place while it is there; it goes to
// the first when its place has gone or a new first has come (a tool kept: its target).
void FocusRing::update(float dt) {
  places_ = list_();
  const void* first = places_.empty() ? nullptr : places_.front().id;
  if (index() < 0 || first != first_) {
    focus_ = first;
    since_move_ = 0;
  }
  first_ = first;
  if (const int i = index(); i >= 0) box_ = places_[static_cast<std::size_t>(i)].box;
  if (!scanning_ || places_.empty()) return;
  since_move_ += dt;
  if (since_move_ >= kScanSeconds) move(1);
}

void FocusRing::move(int step) {
  since_move_ = 0;
  if (places_.empty()) return;
  const int n = static_cast<int>(places_.size());
  const int i = std::max(index(), 0);
  const Touchable& next = places_[static_cast<std::size_t>(((i + step) % n + n) % n)];
  focus_ = next.id;
  box_ = next.box;
}

void FocusRing::onKey(int code) {
  const bool moves = code == kKeyTab || code == kKeyRight || code == kKeyDown || code == kKeyLeft ||
                     code == kKeyUp;
  const bool acts = code == kKeyEnter || code == kKeySpace;
  if (!moves && !acts) return;
  // The first key shows the frame where it is; the next ones move it or tap.
  if (!shown_) {
    shown_ = true;
    since_move_ = 0;
    return;
  }
  if (acts) {
    tap();
  } else {
    move(code == kKeyLeft || code == kKeyUp ? -1 : 1);
  }
}

// A touch down and up at the middle of the place, delivered in this frame as a finger's.
void FocusRing::tap() {
  since_move_ = 0;
  const View* view = engine().director().view();
  if (index() < 0 || !view || !parent()) return;
  const Vec2 middle{(box_.min_x + box_.max_x) / 2, (box_.min_y + box_.max_y) / 2};
  const Vec2 pixels = view->toPixels(parent()->nodeToWorldTransform().apply(middle));
  engine().postInput({InputKind::kTouchDown, pixels});
  engine().postInput({InputKind::kTouchUp, pixels});
}

void FocusRing::draw(Renderer& renderer, const Affine& to_pixels, int) {
  if (!shown_ || index() < 0) return;
  // The ring lies in its parent's space, as the boxes do.
  const Rect box = to_pixels.applyToRect(grown(box_, kOutset));
  const float per_point = std::max(std::abs(to_pixels.a), std::abs(to_pixels.d));
  band(renderer, box, kBlackBand * per_point, kBlack);
  band(renderer, grown(box, -4 * per_point), kYellowBand * per_point, kYellow);
}

}  // namespace cradle
