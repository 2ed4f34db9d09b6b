// Test support: a fresh engine with a 768x1024 view (one point per pixel) and helpers that
// feed input through the same queue a window does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/scene/layer.h"
#include "tests/support/fake_images.h"

namespace cradle::testing {

inline constexpr float kStep = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine_(engine::EngineConfig{}, images_) {
    engine_.director().setView(std::make_unique<engine::View>("test", engine::Size{768, 1024}));
    engine_.director().view()->setDesignResolution({768, 1024},
                                                   engine::ResolutionPolicy::kFixedHeight);
  }

  engine::Engine& engine() { return engine_; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(kStep);
  }
  // Engine points to view pixels (y down).
  engine::Vec2 px(engine::Vec2 points) { return engine_.director().view()->toPixels(points); }
  void down(engine::Vec2 p) { post(engine::InputKind::kTouchDown, p); }
  void move(engine::Vec2 p) { post(engine::InputKind::kTouchMove, p); }
  void up(engine::Vec2 p) { post(engine::InputKind::kTouchUp, p); }
  void tap(engine::Vec2 p) {
    down(p);
    up(p);
  }
  void keyUp(int code) {
    engine_.postInput({engine::InputKind::kKeyReleased, {}, code});
    frames(1);
  }
  int warnings() {
    int n = 0;
    for (const auto& line : engine_.log().lines()) n += line.priority == engine::LogPriority::kWarn;
    return n;
  }

  FakeImages images_;
  engine::Engine engine_;

 private:
  void post(engine::InputKind kind, engine::Vec2 p) {
    engine_.postInput({kind, px(p)});
    frames(1);
  }
};

// A scene with one plain layer, run at once.
inline engine::Layer* runLayer(engine::Engine& e) {
  auto scene = std::make_unique<engine::Scene>(e);
  auto* layer = scene->addChild(std::make_unique<engine::Layer>(e, "TestLayer"));
  e.director().runWithScene(std::move(scene));
  return layer;
}

}  // namespace cradle::testing
