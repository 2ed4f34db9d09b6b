/*
 * Sizes layers and scenes to the director's visible area when they are made, and finds a scene's
 * screen among its children.
 */
#include "engine/scene/layer.h"

#include "engine/director/director.h"
#include "engine/engine.h"

namespace engine {

Layer::Layer(Engine& engine, std::string class_name)
    : Node(engine), class_name_(std::move(class_name)) {
  setName(class_name_);
  setContentSize(engine.director().visibleSize());
}

Scene::Scene(Engine& engine) : Node(engine), made_in_frame_(engine.frame()) {
  setContentSize(engine.director().visibleSize());
}

// With several layers, the lowest in drawing order wins.
Layer* Scene::layer() const {
  for (const auto& child : children()) {
    if (child->kind() == NodeKind::kLayer) return static_cast<Layer*>(child.get());
  }
  return nullptr;
}

}  // namespace engine
