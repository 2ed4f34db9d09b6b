#include "host/desktop/demo_scene.h"

#include "engine/action/action.h"
#include "engine/event/listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace cradle {

namespace {

using namespace engine;

// Drag the ball around; tapping the button spins it.
class DemoLayer : public Layer {
 public:
  explicit DemoLayer(Engine& e) : Layer(e, "DemoLayer") {}

  bool init() {
    Size visible = engine().director().visibleSize();
    auto* bg = addChild(make<Sprite>(engine(), "background", "levelscreen_bg.png"));
    bg->setPosition(visible.width / 2, visible.height / 2);
    ball_ = addChild(make<Sprite>(engine(), "ball", "levelscreen_level_1.png"), 2);
    ball_->setPosition(384, 512);
    ball_->runAction(repeatForever(sequence(scaleTo(1, 1.1f), scaleTo(1, 1.0f))));
    auto stars = addChild(make<ParticleSystem>(engine(), "stars", "Back_Stars.plist"), 1);
    stars->setPosition(384, 512);
    addMenu();
    auto touch = std::make_unique<TouchListener>();
    touch->on_began = [this](const Touch& t) { return grab(t.location); };
    touch->on_moved = [this](const Touch& t) {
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
  bool grab(Vec2 location) {
    held_ = ball_->boundingBox().containsPoint(convertToNodeSpace(location));
    return true;
  }

  void addMenu() {
    std::vector<std::unique_ptr<MenuItemImage>> items;
    items.push_back(make<MenuItemImage>(engine(), "spin_item", "setting.png", "setting.png",
                                        [this](MenuItemImage*) {
                                          ++spins_;
                                          ball_->runAction(rotateBy(0.5f, 360));
                                        }));
    items.back()->setPosition(-300, 400);
    addChild(make<Menu>(engine(), "menu", std::move(items)), 9);
  }

  Sprite* ball_ = nullptr;
  bool held_ = false;
  int spins_ = 0;
};

class DemoApplication : public Application {
 public:
  using Application::Application;
  bool applicationDidFinishLaunching() override {
    engine().director().view()->setDesignResolution({768, 1024}, ResolutionPolicy::kFixedHeight);
    engine().director().runWithScene(makeScene<DemoLayer>(engine()));
    return true;
  }
  void applicationDidEnterBackground() override { engine().director().stopAnimation(); }
  void applicationWillEnterForeground() override { engine().director().startAnimation(); }
};

}  // namespace

GameEntry demoGame() {
  return {[](Engine& e) { return std::make_unique<DemoApplication>(e); }, {}};
}

}  // namespace cradle
