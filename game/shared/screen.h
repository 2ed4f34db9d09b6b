// What every screen of the game shares: the design-frame factors, the last touch point,
// the two listeners and the one-shot click sounds.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/event/listener.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/shared/focus_ring.h"

namespace cradle {

class Screen : public engine::Layer {
 public:
  Screen(engine::Engine& engine, std::string class_name);

 protected:
  // Copies the visible size and derives the per-axis factors.
  void initScale();
  // A design point placed in the stretched frame.
  engine::Vec2 at(float x, float y) const { return {scale_x * x, scale_y * y}; }
  // A sprite at a design point with the per-axis scale, added at z.
  engine::Sprite* addSprite(const std::string& name, const std::string& file, float x, float y,
                            int z = 0);
  // A full-frame picture at the centre of the visible area, painted wider and taller than
  // the frame: it continues the scene to the window's edges on any shape of window.
  engine::Sprite* addBackdrop(const std::string& name, const std::string& file, int z = 0);
  engine::ParticleSystem* addParticles(const std::string& name, const std::string& file, float x,
                                       float y, int z = 0);
  // The two listeners, with scene-graph priority on this layer; with the keys comes the
  // highlight the keyboard and a switch play with, over everything else.
  void listenForKeys();
  // The places a finger could touch now, for the highlight; the first is where it goes by
  // itself.
  virtual std::vector<Touchable> touchables() const { return {}; }
  // A node's box in this screen's space, whatever its parent (a menu's item).
  engine::Rect boxOnScreen(const engine::Node* node) const;
  // Adds the node to the places when it shows and its middle lies inside the frame.
  void offer(std::vector<Touchable>& places, const engine::Node* node) const;
  FocusRing* focus_ring = nullptr;
  void listenForTouches();
  virtual bool onTouchBegan(const engine::Touch& touch) = 0;
  virtual void onTouchMoved(const engine::Touch& touch);
  virtual void onTouchEnded(const engine::Touch& touch);
  // A touch the system took away (the app went to the background) ends without a touch end.
  virtual void onTouchCancelled(const engine::Touch& /*touch*/) {}
  virtual void onKeyReleased(int key_code) = 0;

  // A sprite made a button: it answers touches over at least the game's least touch box, or
  // as far as its neighbours leave it (engine/scene/touch_box.h); its picture stays.
  void makeButton(engine::Node* button);
  // Whether the last touch point lands on `node` (on its touch box, for a button).
  bool pressed(const engine::Node* node) const;
  // Converts the touch to this layer's space and keeps it.
  void setTouchPoint(const engine::Touch& touch);
  // The line every screen writes at the end of a touch.
  void logTouchPoint();
  // A one-shot effect (no loop, pitch 1, pan 0, gain 1), only while sound is on.
  void playClick(const std::string& file);
  // The short pulse a tapped button gives: up to `factor` times the factors and back.
  void pulse(engine::Node* node, float factor = 1.1f);
  // Leaves for another screen, after leaving() has stopped what must not outlive this one.
  void replaceWith(std::unique_ptr<engine::Scene> scene);
  virtual void leaving() {}

  engine::Vec2 touch_point{0, 0};
  engine::Size visible_size;
  float scale_x = 1, scale_y = 1;
};

}  // namespace cradle
