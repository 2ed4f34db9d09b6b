#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/event/listener.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"

namespace engine {

void visitInDrawOrder(Node* root, const std::function<void(Node*)>& visit) {
  const auto& kids = root->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) visitInDrawOrder(kids[i].get(), visit);
  visit(root);
  for (; i < kids.size(); ++i) visitInDrawOrder(kids[i].get(), visit);
}

Engine::Engine(EngineConfig config, ImageDecoder& decoder, AudioDevice* audio_device)
    : config_(std::move(config)),
      audio_(
          audio_device, [this] { return time_; }, config_.asset_root),
      host_(config_.host_activity_class, [this] { return time_; }),
      images_(decoder, log_, config_.asset_root),
      particles_(std::make_unique<ParticleLibrary>(*this)) {}

// The director is the last member, so scenes go before the caches their nodes point into.
void Engine::setApplication(std::unique_ptr<Application> application) {
  application_ = std::move(application);
}

Engine::~Engine() = default;

void Engine::step(float dt) {
  if (!director_.animating()) {
    // A frozen game takes no input, and a finger down when it froze is gone when it thaws.
    input_.clear();
    cancelTouch();
    return;
  }
  ++frame_;
  time_ += dt;
  while (!input_.empty()) {
    InputEvent event = input_.front();
    input_.pop_front();
    dispatch(event);
  }
  runDueCallbacks(dt);
  stepNodes(dt);
  director_.advanceTransition(dt);
  // A scene coming on screen has its pictures: those of a scene built during a fade were
  // decoded while the old one faded out.
  Scene* shown = director_.showingOutgoing() ? director_.outgoingScene() : director_.runningScene();
  if (shown != shown_) {
    shown_ = shown;
    images_.settle();
  }
}

// --- input ---

std::vector<Engine::Listening> Engine::listenersByPriority() const {
  std::vector<Listening> found;
  if (Scene* scene = director_.runningScene()) {
    visitInDrawOrder(scene, [&](Node* n) {
      if (n->listeners().empty()) return;
      Listening entry{n->lifeToken(), n, {}};
      for (const auto& l : n->listeners()) entry.listeners.push_back(l.get());
      found.push_back(std::move(entry));
    });
  }
  std::reverse(found.begin(), found.end());  // drawn on top: asked first
  return found;
}

void Engine::forgetTouch() {
  claims_.clear();
  touch_down_ = false;
}

void Engine::cancelTouch() {
  if (touch_down_) touchFollow(InputKind::kTouchCancel, touch_points_, touch_pointer_);
  forgetTouch();
}

void Engine::dispatch(const InputEvent& event) {
  if (director_.inTransition() || !director_.runningScene()) {
    forgetTouch();
    return;
  }
  Vec2 points = director_.convertToGL(event.pixels);
  InputKind kind = event.kind;
  // A touch at no real place (NaN, infinity) must meet no target: it is dropped, and an end
  // without a place ends the touch as cancelled where it last was.
  if (kind != InputKind::kKeyReleased && !(std::isfinite(points.x) && std::isfinite(points.y))) {
    if (kind != InputKind::kTouchUp && kind != InputKind::kTouchCancel) return;
    kind = InputKind::kTouchCancel;
    points = touch_points_;
  }
  switch (kind) {
    case InputKind::kTouchDown:
      touchBegan(points, event.pointer);
      break;
    case InputKind::kTouchMove:
    case InputKind::kTouchUp:
    case InputKind::kTouchCancel:
      touchFollow(kind, points, event.pointer);
      break;
    case InputKind::kKeyReleased:
      keyReleased(event.key_code);
      break;
  }
}

void Engine::touchBegan(Vec2 points, int pointer) {
  if (touch_down_) return;  // one finger at a time
  touch_down_ = true;
  touch_pointer_ = pointer;
  touch_points_ = points;
  claims_.clear();
  Touch touch{points};
  for (const Listening& entry : listenersByPriority()) {
    for (EventListener* l : entry.listeners) {
      if (entry.life.expired() || entry.node->listenersPaused()) break;
      auto* touch_listener = dynamic_cast<TouchListener*>(l);
      if (!touch_listener || !touch_listener->on_began) continue;
      auto began = touch_listener->on_began;  // the handler may destroy its own node
      if (!began(touch)) continue;
      if (entry.life.expired()) return;
      claims_.push_back({entry.life, entry.node, touch_listener});
      if (touch_listener->swallow) return;
    }
  }
}

void Engine::touchFollow(InputKind kind, Vec2 points, int pointer) {
  if (!touch_down_ || pointer != touch_pointer_) return;
  touch_points_ = points;
  Touch touch{points};
  auto claims = claims_;  // a handler may start a new scene, but claims stay valid till up
  for (const Claim& claim : claims) {
    if (claim.life.expired() || claim.node->listenersPaused()) continue;
    auto* listener = static_cast<TouchListener*>(claim.listener);
    std::function<void(const Touch&)> handler;
    if (kind == InputKind::kTouchMove) handler = listener->on_moved;
    if (kind == InputKind::kTouchUp) handler = listener->on_ended;
    if (kind == InputKind::kTouchCancel) handler = listener->on_cancelled;
    if (handler) handler(touch);
  }
  if (kind != InputKind::kTouchMove) forgetTouch();
}

void Engine::keyReleased(int code) {
  for (const Listening& entry : listenersByPriority()) {
    for (EventListener* l : entry.listeners) {
      if (entry.life.expired() || entry.node->listenersPaused()) break;
      auto* key_listener = dynamic_cast<KeyboardListener*>(l);
      if (!key_listener || !key_listener->on_released) continue;
      auto released = key_listener->on_released;
      released(code);
    }
  }
}

// --- time ---

namespace {

// The scenes whose actions and callbacks run: the running one and, during a fade, the old one.
std::vector<Scene*> liveScenes(const Director& d) {
  std::vector<Scene*> scenes;
  if (d.outgoingScene()) scenes.push_back(d.outgoingScene());
  if (d.runningScene()) scenes.push_back(d.runningScene());
  return scenes;
}

struct NodeRef {
  Node* node;
  std::weak_ptr<void> life;
};

std::vector<NodeRef> snapshot(const Director& d) {
  std::vector<NodeRef> nodes;
  for (Scene* scene : liveScenes(d)) {
    visitInDrawOrder(scene, [&](Node* n) { nodes.push_back({n, n->lifeToken()}); });
  }
  return nodes;
}

}  // namespace

void Engine::runDueCallbacks(float dt) {
  struct Due {
    std::uint64_t sequence;
    std::string key;
    NodeRef ref;
  };
  std::vector<Due> due;
  std::vector<std::pair<std::uint64_t, std::string>> found;
  for (const NodeRef& ref : snapshot(director_)) {
    found.clear();
    ref.node->collectDueCallbacks(dt, frame_, found);
    for (auto& [seq, key] : found) due.push_back({seq, key, ref});
  }
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.sequence < b.sequence; });
  for (const Due& d : due) {
    if (!d.ref.life.expired()) d.ref.node->runCallback(d.key, dt);
  }
}

void Engine::stepNodes(float dt) {
  auto nodes = snapshot(director_);
  for (const NodeRef& ref : nodes) {
    if (!ref.life.expired()) ref.node->stepActions(dt);
  }
  for (const NodeRef& ref : nodes) {
    if (!ref.life.expired()) ref.node->update(dt);
  }
}

// --- drawing ---

namespace {

void drawTree(Renderer& renderer, Node* node, const Affine& parent_px) {
  if (!node->visible()) return;
  Affine px = parent_px * node->nodeToParentTransform();
  const auto& kids = node->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawTree(renderer, kids[i].get(), px);
  node->draw(renderer, px, node->opacity());
  for (; i < kids.size(); ++i) drawTree(renderer, kids[i].get(), px);
}

// Every node's box with its name, hidden ones included: they decide how far tools reach.
void drawOverlay(Renderer& renderer, Node* node, const Affine& parent_px, bool hidden) {
  hidden = hidden || !node->visible() || node->localZOrder() < 0 || node->opacity() == 0;
  if (node->kind() != NodeKind::kScene && node->kind() != NodeKind::kLayer) {
    Rect box = parent_px.applyToRect(node->boundingBox());
    Color4 color = hidden ? Color4{255, 60, 60, 255} : Color4{60, 220, 90, 255};
    renderer.outlineRect(box.min_x, box.min_y, std::max(1.0f, box.width()),
                         std::max(1.0f, box.height()), color);
    if (!node->name().empty()) renderer.drawText(box.min_x + 2, box.min_y + 1, node->name(), color);
  }
  Affine px = parent_px * node->nodeToParentTransform();
  for (const auto& child : node->children()) drawOverlay(renderer, child.get(), px, hidden);
}

}  // namespace

// While the old scene fades out, the new one's pictures are made ready a few a frame, those
// already decoded first, so that its first frame draws at its usual cost.
void Engine::prepareIncoming(Renderer& renderer) {
  if (!director_.showingOutgoing() || !director_.runningScene()) return;
  if (incoming_scene_ != director_.runningScene()) {
    incoming_scene_ = director_.runningScene();
    DrawList list;
    list.setSize(renderer.width(), renderer.height());
    list.beginFrame({});
    drawTree(list, director_.runningScene(),
             director_.view() ? director_.view()->pointsToPixels() : Affine{});
    incoming_ = list.imageDraws();
    // Systems with nothing alive yet draw nothing, but will.
    visitInDrawOrder(director_.runningScene(), [&](Node* n) {
      if (n->kind() != NodeKind::kParticles) return;
      const Image* texture = static_cast<ParticleSystem*>(n)->texture();
      if (texture) incoming_.push_back({texture, false, {}});
    });
  }
  // About one full-screen picture's worth a frame: a texture costs about its size in copying.
  constexpr long kPixelsPerFrame = 800 * 1024;
  long prepared = 0;
  for (auto it = incoming_.begin(); it != incoming_.end() && prepared < kPixelsPerFrame;) {
    const Image* image = it->image;
    if (!pixelsReady(*image)) {
      ++it;
      continue;
    }
    renderer.prepare(*image, it->whole ? &it->corners : nullptr);
    it = incoming_.erase(it);
    prepared += long(image->width) * image->height;
  }
}

void Engine::draw(Renderer& renderer, bool debug_overlay) {
  renderer.beginFrame({0, 0, 0, 255});
  View* view = director_.view();
  Affine to_px = view ? view->pointsToPixels() : Affine{1, 0, 0, -1, 0, float(renderer.height())};
  Scene* shown = director_.showingOutgoing() ? director_.outgoingScene() : director_.runningScene();
  if (shown) drawTree(renderer, shown, to_px);
  if (float dark = director_.fadeDarkness(); dark > 0) {
    renderer.fillRect(0, 0, float(renderer.width()), float(renderer.height()),
                      {0, 0, 0, static_cast<unsigned char>(dark * 255)});
  }
  if (debug_overlay && shown) drawOverlay(renderer, shown, to_px, false);
  prepareIncoming(renderer);
  renderer.endFrame();
}

}  // namespace engine
