// Runs scenes: the first one at once, later ones through a fade of the old scene to black
// and of the new one from black. At the end of the fade the old scene is destroyed.
#pragma once

#include <memory>

#include "engine/director/view.h"

namespace engine {

class Scene;

class Director {
 public:
  Director();
  ~Director();

  View* view() const { return view_.get(); }
  // The view takes the context attributes set so far.
  void setView(std::unique_ptr<View> view);
  // What every view of this engine asks its surface for, the one installed now and any later
  // one: the setting is the engine's, not one view's.
  void setContextAttributes(ContextAttributes attributes);
  ContextAttributes contextAttributes() const { return context_attributes_; }
  Size visibleSize() const;
  Vec2 visibleOrigin() const { return {0, 0}; }
  // View pixels to engine points.
  Vec2 convertToGL(Vec2 view_pixels) const;

  void runWithScene(std::unique_ptr<Scene> scene);
  // Asks for the running scene to be replaced at the end of this frame; of several requests in
  // one frame the last wins and the others are destroyed unused.
  void replaceScene(std::unique_ptr<Scene> scene, float fade_seconds);
  Scene* runningScene() const { return running_.get(); }
  // The scene being faded out, during a transition.
  Scene* outgoingScene() const { return outgoing_.get(); }
  // The scene asked for, until the frame step starts its transition.
  Scene* pendingScene() const { return pending_.get(); }
  bool inTransition() const { return outgoing_ != nullptr; }
  // 0..1 darkness of the fade, for drawing.
  float fadeDarkness() const;
  // True when, during a fade, the old scene is the one on screen.
  bool showingOutgoing() const;
  // True when a step of `dt` would bring a fade showing the old scene to its middle or past.
  bool reachesMiddle(float dt) const;

  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool animating() const { return animating_; }

  // Frame step: starts a pending replacement and advances a running fade.
  void advanceTransition(float dt);

 private:
  void finishTransition();

  std::unique_ptr<View> view_;
  ContextAttributes context_attributes_;
  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> outgoing_;
  std::unique_ptr<Scene> pending_;
  float pending_fade_ = 0;
  float fade_duration_ = 0;
  double fade_elapsed_ = 0;  // a double sum of the frame steps, so long fades end on their frame
  bool animating_ = true;
};

}  // namespace engine
