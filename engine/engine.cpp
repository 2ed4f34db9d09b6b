#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/application.h"
#include "engine/event/listener.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/touch_box.h"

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
      budget_(config_.decode_budget),
      images_(decoder, log_, config_.asset_root, config_.language),
      particles_(std::make_unique<ParticleLibrary>(*this)) {
  images_.useBudget(
      budget_, [this] { return frame_; }, [this] { return oldestSceneFrame(); });
}

std::uint64_t Engine::oldestSceneFrame() const {
  std::uint64_t oldest = frame_;
  for (const Scene* scene :
       {director_.runningScene(), director_.outgoingScene(), director_.pendingScene()}) {
    if (scene) oldest = std::min(oldest, scene->madeInFrame());
  }
  return oldest;
}

// The director is the last member, so scenes go before the caches their nodes point into.
void Engine::setApplication(std::unique_ptr<Application> application) {
  application_ = std::move(application);
}

Engine::~Engine() = default;

void Engine::step(float dt) {
  // A clock that stalled or went back gives no step longer than the engine can take.
  dt = std::isfinite(dt) ? std::clamp(dt, 0.0f, kLongestStep) : 0.0f;
  calm_ = input_.empty() && !touch_down_;
  if (!director_.animating()) {
    // A frozen game takes no input, and a finger down when it froze is gone when it thaws.
    input_.clear();
    cancelTouch();
    return;
  }
  if (live_pictures_) {
    decodeIncomingFor(kDecodeSlice);
    if (holdForPictures(dt)) {
      calm_ = false;
      return;
    }
  }
  ++frame_;
  time_ += dt;
  while (!input_.empty()) {
    InputEvent event = input_.front();
    input_.pop_front();
    dispatch(event);
  }
  runTimedEvents(dt);
  director_.advanceTransition(dt);
  calm_ = calm_ && !touch_down_ && !director_.inTransition();
  // A scene coming on screen has its pictures: those of a scene built during a fade were
  // decoded while the old one faded out.
  Scene* shown = director_.showingOutgoing() ? director_.outgoingScene() : director_.runningScene();
  if (shown != shown_) {
    shown_ = shown;
    if (live_pictures_) {
      images_.reportDecoded();
    } else {
      images_.settle();
    }
  }
  // A scene gone takes its pictures' pixels with it; those the live scenes share stay.
  if (const std::uint64_t oldest = oldestSceneFrame();
      director_.runningScene() && oldest != oldest_scene_) {
    oldest_scene_ = oldest;
    images_.dropUnshown();
  }
}

void Engine::setLivePictures(bool live) {
  live_pictures_ = live;
  holding_ = holding_ && live;
  images_.setPrefetching(live);
}

bool Engine::holdForPictures(float dt) {
  Scene* running = director_.runningScene();
  // The scene faded to at the fade's middle, and one shown without a fade (the first) at once.
  const bool arriving = running && running != arrived_ &&
                        (director_.inTransition() ? director_.reachesMiddle(dt) : true);
  holding_ = arriving && !incomingReady();
  if (arriving && !holding_) arrived_ = running;
  // Touches during a fade meet nothing; a held frame drops them as the fade would, and so
  // also forgets the finger they follow: a lift dropped here would leave it down for good,
  // and every later touch would be taken for a second finger.
  if (holding_ && !input_.empty()) {
    input_.clear();
    forgetTouch();
  }
  return holding_;
}

// Without decoding threads the scene coming on screen decodes first, then what was asked
// for ahead: a fade never waits behind pictures of a scene still to come.
void Engine::decodeIncomingFor(std::chrono::microseconds slice) {
  if (!images_.decodesOnThisThread()) return;
  const auto start = std::chrono::steady_clock::now();
  if (director_.runningScene() != arrived_ && incoming_scene_ == director_.runningScene()) {
    for (const ImageDraw& draw : incoming_) {
      if (std::chrono::steady_clock::now() - start >= slice) return;
      waitForPixels(*draw.image);  // decodes it here, once
    }
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  if (spent < slice) {
    images_.decodeFor(std::chrono::duration_cast<std::chrono::microseconds>(slice - spent));
  }
}

bool Engine::incomingReady() {
  if (incoming_scene_ != director_.runningScene()) {
    const Size frame = director_.view() ? director_.view()->frameSize() : Size{};
    listIncoming(drawn_width_ ? drawn_width_ : int(frame.width),
                 drawn_width_ ? drawn_height_ : int(frame.height));
  }
  // Drawn, each is made ready for the renderer as well; else decoded is ready.
  if (drawn_width_ == 0) {
    return std::all_of(incoming_.begin(), incoming_.end(),
                       [](const ImageDraw& draw) { return pixelsReady(*draw.image); });
  }
  return incoming_.empty();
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

bool Engine::claimed(const EventListener* listener) const {
  return std::any_of(claims_.begin(), claims_.end(),
                     [&](const Claim& claim) { return claim.listener == listener; });
}

void Engine::cancelClaimsOf(const Node& node) {
  if (!touch_down_) return;
  // Out of the claims first: the finger's later events, and a second pause, find nothing.
  std::vector<Claim> cancelled;
  std::erase_if(claims_, [&](const Claim& claim) {
    if (claim.node != &node) return false;
    cancelled.push_back(claim);
    return true;
  });
  Touch touch{touch_points_};
  for (const Claim& claim : cancelled) {
    if (claim.life.expired()) continue;
    auto handler = static_cast<TouchListener*>(claim.listener)->on_cancelled;
    if (handler) handler(touch);
  }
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

namespace {

// Where a finger came down beyond the frame, and what of the scene lets it in.
struct BeyondFrame {
  Vec2 world;
  bool in_reach;  // within the frame's columns of the safe area, where a strip may reach
  Rect frame;     // the frame, in world points
};

// A shown touch target under the finger that reaches the safe area, or a shown node that takes
// every touch while it shows in the frame (a card that closes at any touch).
bool letsIn(const Node* node, const BeyondFrame& beyond) {
  if (!node->visible()) return false;
  if (beyond.in_reach && node->reachesSafeArea() && node->isTouchTarget() &&
      touches(*node, beyond.world)) {
    return true;
  }
  if (node->takesEveryTouch() && touchBox(*node).intersectsRect(beyond.frame)) return true;
  for (const auto& child : node->children()) {
    if (letsIn(child.get(), beyond)) return true;
  }
  return false;
}

}  // namespace

void Engine::touchBegan(Vec2 points, int pointer) {
  if (touch_down_) return;  // one finger at a time
  touch_down_ = true;
  touch_pointer_ = pointer;
  touch_points_ = points;
  claims_.clear();
  // Beyond the frame lies scenery, at most a target placed in the safe area beyond it, and
  // while a card shows the rest of the screen: a finger that comes down there on anything else
  // meets nothing.
  if (const View* view = director_.view(); view && !view->inVisibleArea(points)) {
    if (!view->safeRectInPoints().containsPoint(points)) return;
    const Size visible = view->visibleSize();
    const BeyondFrame beyond{points,
                             view->reachRectInPoints().containsPoint(points),
                             {0, 0, visible.width, visible.height}};
    if (!letsIn(director_.runningScene(), beyond)) return;
  }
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
      const bool swallow = touch_listener->swallow;
      // A node that stopped listening while it claimed (an arrow's tap holds the panel)
      // loses the touch at once, as any pause would take it.
      if (entry.node->listenersPaused()) cancelClaimsOf(*entry.node);
      if (swallow || entry.life.expired()) return;
    }
  }
}

void Engine::touchFollow(InputKind kind, Vec2 points, int pointer) {
  if (!touch_down_ || pointer != touch_pointer_) return;
  touch_points_ = points;
  Touch touch{points};
  auto claims = claims_;  // a handler may start a new scene, but claims stay valid till up
  // An ending touch is over for its claimers before they hear of it: a pause they start
  // while handling the end has no touch left to cancel.
  if (kind != InputKind::kTouchMove) claims_.clear();
  for (const Claim& claim : claims) {
    if (claim.life.expired() || claim.node->listenersPaused()) continue;
    // A claim a pause took away during this move hears nothing more of the touch.
    if (kind == InputKind::kTouchMove && !claimed(claim.listener)) continue;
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

}  // namespace

std::vector<Engine::NodeRef> Engine::snapshot() const {
  std::vector<NodeRef> nodes;
  for (Scene* scene : liveScenes(director_)) {
    visitInDrawOrder(scene, [&](Node* n) { nodes.push_back({n, n->lifeToken()}); });
  }
  return nodes;
}

// Runs the callbacks due now, in the order they were scheduled; true when any ran (they may
// have added or destroyed nodes).
bool Engine::runDueCallbacks(const std::vector<NodeRef>& nodes, float dt) {
  struct Due {
    std::uint64_t sequence;
    std::string key;
    NodeRef ref;
  };
  std::vector<Due> due;
  std::vector<std::pair<std::uint64_t, std::string>> found;
  for (const NodeRef& ref : nodes) {
    if (ref.life.expired()) continue;
    found.clear();
    ref.node->collectDueCallbacks(frame_, found);
    for (auto& [seq, key] : found) due.push_back({seq, key, ref});
  }
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.sequence < b.sequence; });
  for (const Due& d : due) {
    if (!d.ref.life.expired()) d.ref.node->runCallback(d.key, dt);
  }
  return !due.empty();
}

// The frame's time is spent in slices, each ending at the next action end or callback due
// time inside the frame, so that a long frame plays what many short ones would: actions
// that end within a slice end before the callbacks due at its end run, and a callback's
// work is not undone by an action that finished before it. A callback due at the very end
// of the frame runs at the start of the next, after its input, as with fixed steps.
void Engine::runTimedEvents(float dt) {
  auto nodes = snapshot();
  if (runDueCallbacks(nodes, dt)) nodes = snapshot();
  double left = dt;
  for (int slices = 0; left > 0; ++slices) {
    double slice = left;
    if (slices < kMaxSlices) {
      for (const NodeRef& ref : nodes) {
        if (ref.life.expired()) continue;
        slice = std::min(
            {slice, ref.node->nextActionEnd(left), ref.node->nextCallbackDue(frame_, left)});
      }
    }
    slice = std::max(slice, 0.0);
    for (const NodeRef& ref : nodes) {
      if (ref.life.expired()) continue;
      ref.node->stepActions(float(slice));
      ref.node->advanceCallbacks(slice);
    }
    left = slice >= left ? 0 : left - slice;
    if (left > 0 && runDueCallbacks(nodes, dt)) nodes = snapshot();
  }
  for (const NodeRef& ref : nodes) {
    if (!ref.life.expired()) ref.node->update(dt);
  }
}

// --- drawing ---

namespace {

// Where nodes may show, in window pixels. `frame`: every node but those that bleed or reach
// the safe area; nullptr when it is the window, and then nothing is cut. `reach`: those that
// reach the safe area.
struct Clips {
  const Rect* frame = nullptr;
  Rect reach;
};

void drawTree(Renderer& renderer, Node* node, const Affine& parent_px, const Clips& clips) {
  if (!node->visible()) return;
  Affine px = parent_px * node->nodeToParentTransform();
  const auto& kids = node->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) {
    drawTree(renderer, kids[i].get(), px, clips);
  }
  const bool lift = clips.frame && node->bleeds();
  const bool widen = clips.frame && !lift && node->reachesSafeArea();
  if (lift) renderer.clipTo(nullptr);
  if (widen) renderer.clipTo(&clips.reach);
  node->draw(renderer, px, node->drawnOpacity());
  if (lift || widen) renderer.clipTo(clips.frame);
  for (; i < kids.size(); ++i) drawTree(renderer, kids[i].get(), px, clips);
}

// The visible area in window pixels, when it leaves part of the window to the bleed.
std::optional<Rect> frameInWindow(const View* view, const Renderer& renderer) {
  if (!view) return std::nullopt;
  const Rect r = view->visibleRectInPixels();
  const bool whole = r.min_x <= 0.5f && r.min_y <= 0.5f && r.max_x >= renderer.width() - 0.5f &&
                     r.max_y >= renderer.height() - 0.5f;
  if (whole) return std::nullopt;
  return r;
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

void Engine::listIncoming(int width, int height) {
  incoming_scene_ = director_.runningScene();
  DrawList list;
  list.setSize(width, height);
  list.beginFrame({});
  drawTree(list, director_.runningScene(),
           director_.view() ? director_.view()->pointsToPixels() : Affine{}, Clips{});
  incoming_ = list.imageDraws();
  // Systems with nothing alive yet draw nothing, but will.
  visitInDrawOrder(director_.runningScene(), [&](Node* n) {
    if (n->kind() != NodeKind::kParticles) return;
    const Image* texture = static_cast<ParticleSystem*>(n)->texture();
    if (texture) incoming_.push_back({texture, false, {}});
  });
}

// While the old scene fades out (and, live, while a scene is held dark), the new one's
// pictures are made ready a few a frame, those already decoded first, so that its first
// frame draws at its usual cost.
void Engine::prepareIncoming(Renderer& renderer) {
  drawn_width_ = renderer.width();
  drawn_height_ = renderer.height();
  const bool arriving = live_pictures_ && director_.runningScene() != arrived_;
  if (!(director_.showingOutgoing() || arriving) || !director_.runningScene()) return;
  if (incoming_scene_ != director_.runningScene())
    listIncoming(renderer.width(), renderer.height());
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
  if (holding_ && !director_.inTransition()) shown = nullptr;  // dark until it can be drawn
  const std::optional<Rect> frame = frameInWindow(view, renderer);
  const Rect* clip = frame ? &*frame : nullptr;
  if (clip) renderer.clipTo(clip);
  if (shown) drawTree(renderer, shown, to_px, {clip, clip ? view->reachRectInPixels() : Rect{}});
  if (clip) renderer.clipTo(nullptr);
  if (float dark = holding_ ? 1.0f : director_.fadeDarkness(); dark > 0) {
    renderer.fillRect(0, 0, float(renderer.width()), float(renderer.height()),
                      {0, 0, 0, static_cast<unsigned char>(dark * 255)});
  }
  // What lies beyond the frame is no target: the overlay stays inside it too.
  if (debug_overlay && shown) {
    if (clip) renderer.clipTo(clip);
    drawOverlay(renderer, shown, to_px, false);
    if (clip) renderer.clipTo(nullptr);
  }
  prepareIncoming(renderer);
  renderer.endFrame();
}

}  // namespace engine
