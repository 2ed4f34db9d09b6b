// Layers and scenes. A scene is the root of what the director runs; game screens are layer
// classes wrapped in a scene of their own.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
 public:
  // `class_name` names the screen in dumps ("HelloWorld").
  Layer(Engine& engine, std::string class_name);
  NodeKind kind() const override { return NodeKind::kLayer; }
  const std::string& className() const { return class_name_; }
  // The layer's own state by name, for dumps.
  virtual void describeFields(nlohmann::json& /*fields*/) const {}
  // Frames a second enough to show this screen while nobody touches it, for a screen whose
  // own motion is all ornament; 0 (the default): every frame the display shows.
  void setDecorativeFrameRate(int per_second) { decorative_rate_ = per_second; }
  int decorativeFrameRate() const { return decorative_rate_; }

 private:
  std::string class_name_;
  int decorative_rate_ = 0;
};

class Scene : public Node {
 public:
  explicit Scene(Engine& engine);
  NodeKind kind() const override { return NodeKind::kScene; }
  // The engine frame it was made in: every picture it shows was asked for since.
  std::uint64_t madeInFrame() const { return made_in_frame_; }
  // The first layer child, which is the screen the scene shows.
  Layer* layer() const;

 private:
  std::uint64_t made_in_frame_;
};

// Wraps a new layer of type L in a new scene, or returns nullptr when the layer's init fails.
template <class L, class... A>
std::unique_ptr<Scene> makeScene(Engine& engine, A&&... args) {
  auto layer = std::make_unique<L>(engine, std::forward<A>(args)...);
  if (!layer->init()) return nullptr;
  auto scene = std::make_unique<Scene>(engine);
  scene->setName("scene");
  scene->addChild(std::move(layer));
  return scene;
}

}  // namespace engine
