/*
 * Builds a playable scene from generated pictures: the entry installs an application, whose launch
 * fixes the design frame and runs a scene around one layer. The layer puts its pictures in the
 * image cache, then makes the nodes that name them. Touches and the button's callback both act on
 * the same ball node, one by moving it and the other by adding a rotation. The held flag and the
 * tap count are the layer's own state, which it also reports as fields.
 */
#include "host/desktop/demo_scene.h"

#include <cstdint>

#include "engine/action/action.h"
#include "engine/event/listener.h"
#include "engine/image/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace cradle {

namespace {

using namespace engine;

constexpr int kBallSize = 128, kButtonSize = 96;

// A `size` x `size` picture of `color`, round when `disc` (transparent outside the circle).
Image picture(int size, Color4 color, bool disc) {
  Image image{"", size, size, {}};
  const float r = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, hence the half. In a disc of size 4, r is 2: pixel (0,0)
      // gives 2.25 + 2.25 = 4.5, over 4 and so clear, while (1,0) gives 0.25 + 2.25 = 2.5 and is
      // inside.
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      bool inside = !disc || dx * dx + dy * dy <= r * r;
      image.rgba.insert(image.rgba.end(),
                        {color.r, color.g, color.b, inside ? color.a : std::uint8_t{0}});
    }
  }
  return image;
}

void addPictures(ImageCache& images) {
  images.put("demo_sky", picture(4, kDemoSky, false));
  images.put("demo_ball", picture(kBallSize, kDemoBall, true));
  images.put("demo_button", picture(kButtonSize, kDemoButton, false));
}

// Drag the ball around; tapping the button spins it.
class DemoLayer : public Layer {
 public:
  explicit DemoLayer(Engine& e) : Layer(e, "DemoLayer") {}

  bool init() {
    addPictures(engine().images());
    Size visible = engine().director().visibleSize();
    auto* sky = addChild(make<Sprite>(engine(), "background", "demo_sky"));
    sky->setPosition(visible.width / 2, visible.height / 2);
    // The picture is 4 pixels wide and high, so a quarter of the visible size stretches it over
    // everything: 768 / 4 = 192, times 4 pixels.
    sky->setScale(visible.width / 4, visible.height / 4);
    ball_ = addChild(make<Sprite>(engine(), "ball", "demo_ball"), 2);
    ball_->setPosition(fromDesign(kDemoBallStart));
    ball_->runAction(repeatForever(sequence(scaleTo(1, 1.1f), scaleTo(1, 1.0f))));
    // The one picture taken from the pack: without it there is simply no fountain.
    auto stars = addChild(make<ParticleSystem>(engine(), "stars", "Back_Stars.plist"), 1);
    stars->setPosition(fromDesign(kDemoBallStart));
    addMenu();
    auto touch = std::make_unique<TouchListener>();
    touch->on_began = [this](const Touch& t) { return grab(t.location); };
    touch->on_moved = [this](const Touch& t) {
      // The touch point itself becomes the position, so a ball grabbed near its edge jumps to the
      // finger.
      if (held_) ball_->setPosition(convertToNodeSpace(t.location));
    };
    touch->on_ended = [this](const Touch&) { held_ = false; };
    addListener(std::move(touch));
    return true;
  }

  void describeFields(nlohmann::json& fields) const override {
    fields["held"] = held_;
    fields["spins"] = spins_;
  }

 private:
  // Design units to points with the layer factors, as the game places its nodes.
  Vec2 fromDesign(Vec2 design) const {
    Size visible = engine().director().visibleSize();
    // Each axis scales by itself: with 576 points visible across, x 384 becomes 288, still the
    // middle.
    return {design.x * visible.width / 768, design.y * visible.height / 1024};
  }

  bool grab(Vec2 location) {
    // The box is in the layer's coordinates, so the touch is converted first. A miss is accepted
    // too; the flag is what keeps its moves from dragging the ball.
    held_ = ball_->boundingBox().containsPoint(convertToNodeSpace(location));
    return true;
  }

  void addMenu() {
    std::vector<std::unique_ptr<MenuItemImage>> items;
    items.push_back(make<MenuItemImage>(engine(), "spin_item", "demo_button", "demo_button",
                                        [this](MenuItemImage*) {
                                          // Counts taps, not finished turns.
                                          ++spins_;
                                          ball_->runAction(rotateBy(0.5f, 360));
                                        }));
    auto menu = make<Menu>(engine(), "menu", std::move(items));
    // Item positions are offsets from the menu, which sits at the centre.
    menu->children().front()->setPosition(fromDesign(kDemoSpinButton) - menu->position());
    addChild(std::move(menu), 9);
  }

  Sprite* ball_ = nullptr;
  bool held_ = false;
  int spins_ = 0;
};

class DemoApplication : public Application {
 public:
  using Application::Application;
  bool applicationDidFinishLaunching() override {
    // Set before the scene is made, because the layer's init places its nodes by the visible size.
    engine().director().view()->setDesignResolution({768, 1024}, ResolutionPolicy::kFixedHeight);
    engine().director().runWithScene(makeScene<DemoLayer>(engine()));
    return true;
  }
  void applicationDidEnterBackground() override { engine().director().stopAnimation(); }
  void applicationWillEnterForeground() override { engine().director().startAnimation(); }
};

}  // namespace

GameEntry demoGame() {
  // The empty second member means no describe function; Driver::dump tests for that and returns
  // the engine's state alone.
  return {[](Engine& e) { e.setApplication(std::make_unique<DemoApplication>(e)); }, {}};
}

}  // namespace cradle
