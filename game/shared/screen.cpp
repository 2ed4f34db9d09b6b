/*
 * The common base of the screens: it stretches design positions to the visible size, passes
 * touches and keys to virtual methods and tells the focus ring what can be touched. initScale must
 * run before anything is placed, since positions and scales use its factors, which are 1 until
 * then. The touch handlers keep the last point in this layer's space, and pressed() tests nodes
 * against that point, so it has to be set first.
 */
#include "game/shared/screen.h"

#include "engine/action/action.h"
#include "engine/scene/touch_box.h"
#include "game/shared/game_state.h"

namespace cradle {

using namespace engine;

namespace {

constexpr int kFocusRingZ = 1000;  // above the card and the popup

}  // namespace

Screen::Screen(Engine& engine, std::string class_name) : Layer(engine, std::move(class_name)) {}

void Screen::initScale() {
  visible_size = engine().director().visibleSize();
  // Each axis has its own factor, so pictures stretch with the frame: a visible size of 1536 by
  // 1024 gives 2 and 1, and the design point (384, 512) lands at (768, 512).
  scale_x = visible_size.width / DESIGN_WIDTH;
  scale_y = visible_size.height / DESIGN_HEIGHT;
}

Sprite* Screen::addSprite(const std::string& name, const std::string& file, float x, float y,
                          int z) {
  Sprite* sprite = addChild(make<Sprite>(engine(), name, file), z);
  sprite->setPosition(at(x, y));
  sprite->setScale(scale_x, scale_y);
  return sprite;
}

Sprite* Screen::addBackdrop(const std::string& name, const std::string& file, int z) {
  // Called for the scale; the position it sets is replaced by the centre on the next line.
  Sprite* sprite = addSprite(name, file, 0, 0, z);
  sprite->setPosition(visible_size.width / 2, visible_size.height / 2);
  sprite->setBleeds(true);
  return sprite;
}

ParticleSystem* Screen::addParticles(const std::string& name, const std::string& file, float x,
                                     float y, int z) {
  ParticleSystem* system = addChild(make<ParticleSystem>(engine(), name, file), z);
  // Bubbles and sprays are the scene's own: they run on past the frame into the room around
  // it, not cut off at its edge.
  system->setBleeds(true);
  system->setPosition(at(x, y));
  system->setScale(scale_x, scale_y);
  return system;
}

void Screen::listenForKeys() {
  auto keys = std::make_unique<KeyboardListener>();
  keys->on_released = [this](int code) { onKeyReleased(code); };
  addListener(std::move(keys));
  // The ring calls touchables() on every update, so a subclass's answer may change from frame to
  // frame. As a child of this layer it shares the space the boxes are given in.
  focus_ring = addChild(make<FocusRing>(engine(), "focus_ring", [this] { return touchables(); }),
                        kFocusRingZ);
}

Rect Screen::boxOnScreen(const Node* node) const {
  Rect box = node->boundingBox();
  // The box starts in the parent's space and is carried up one parent at a time, stopping below
  // this screen, whose own transform must not be applied.
  for (const Node* p = node->parent(); p && p != this; p = p->parent()) {
    box = p->nodeToParentTransform().applyToRect(box);
  }
  return box;
}

void Screen::offer(std::vector<Touchable>& places, const Node* node) const {
  if (!node || !node->visible()) return;
  const Rect box = boxOnScreen(node);
  const Vec2 middle{(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2};
  Rect shows{0, 0, visible_size.width, visible_size.height};
  const engine::View* view = engine().director().view();
  if (node->reachesSafeArea() && view) shows = view->reachRectInPoints();
  // The middle decides because the ring taps there: a box from -40 to 60 across has its middle at
  // 10 and is offered, one from -60 to 40 is not.
  if (!shows.containsPoint(middle)) return;
  places.push_back({box, node});
}

void Screen::listenForTouches() {
  auto touches = std::make_unique<TouchListener>();
  touches->on_began = [this](const Touch& t) { return onTouchBegan(t); };
  touches->on_moved = [this](const Touch& t) { onTouchMoved(t); };
  touches->on_ended = [this](const Touch& t) { onTouchEnded(t); };
  touches->on_cancelled = [this](const Touch& t) { onTouchCancelled(t); };
  addListener(std::move(touches));
}

void Screen::onTouchMoved(const Touch& touch) {
  setTouchPoint(touch);
}

void Screen::onTouchEnded(const Touch& touch) {
  setTouchPoint(touch);
  logTouchPoint();
}

void Screen::makeButton(Node* button) {
  button->setTouchSize(engine().director().leastTouchSize());
}

bool Screen::pressed(const Node* node) const {
  // touches() expects a world point, as a touch's location is, so the kept point is turned back
  // from this layer's space.
  return node && touches(*node, nodeToWorldTransform().apply(touch_point));
}

void Screen::setTouchPoint(const Touch& touch) {
  touch_point = convertToNodeSpace(touch.location);
}

void Screen::logTouchPoint() {
  engine().log().debugf(className().c_str(), "x==>%f,y==>%f", touch_point.x, touch_point.y);
}

void Screen::playClick(const std::string& file) {
  if (MUSIC == 1) engine().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void Screen::pulse(Node* node, float factor) {
  // Both targets are absolute: with a factor of 1.1 and scale_x at 2 the width goes to 2.2 and
  // back to 2. A node that had another scale also ends at the screen's factors.
  node->runAction(
      sequence(scaleTo(0.2f, factor * scale_x, factor * scale_y), scaleTo(0.2f, scale_x, scale_y)));
}

void Screen::replaceWith(std::unique_ptr<Scene> scene) {
  // The next scene is already built by now, since it comes in as the argument, so leaving() runs
  // after its making and before the change starts.
  leaving();
  engine().director().replaceScene(std::move(scene), 0.5f);
}

}  // namespace cradle
