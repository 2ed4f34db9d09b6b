// What the random-input run checks after every frame: the promises a correct game keeps
// whatever a child does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/layer.h"

namespace cradle {

// A step may hold touches for as long as its longest animation; a little more is allowed
// for the frame the resume lands on.
inline constexpr double kLongestTouchHold = 6.5;

class MonkeyWatch {
 public:
  explicit MonkeyWatch(engine::Engine& engine);

  // Call before a frame; notes what only the frame's start can tell.
  void beforeFrame();
  // "" when every promise holds after the frame, else what broke.
  std::string afterFrame();
  // The first finger goes down at `design` (design units) in the coming frame.
  void touchDown(engine::Vec2 design);

  // The running screen's layer, nullptr during start-up.
  engine::Layer* layer() const;
  // True once the running screen differs from the one at the last call.
  bool sceneChanged();

  // What the checks have seen, so a run shows it reached the states they guard.
  struct Seen {
    int popups = 0;       // level-complete popups that appeared
    int touch_holds = 0;  // times a level paused its touches for a step
    int looping_effects = 0;
    int effects = 0;
  };
  const Seen& seen() const { return seen_; }

 private:
  struct Loop {
    unsigned id;
    std::string file;
    std::vector<std::weak_ptr<void>> scenes;  // the scenes live when it started
  };

  std::string checkNodes() const;
  std::string checkTouchHold();
  std::string checkPopup();
  std::string checkAudio();
  // What a level owes once its popup shows, and the card's close.
  std::string checkPopupEnd();
  std::string checkJingle(const engine::AudioEvent& e);
  std::string checkCardClose();

  engine::Engine& engine_;
  std::weak_ptr<void> seen_layer_;
  double held_since_ = -1;
  int last_card_state_ = 0;
  bool sound_before_ = true;
  std::uint64_t audio_seen_ = 0;
  float volume_;  // the effects volume as of the last call looked at
  std::vector<Loop> loops_;
  Seen seen_;
  bool popup_showing_ = false;
  std::weak_ptr<void> jingle_layer_;  // the level whose popup's jingle has been heard
  bool card_tapped_ = false;          // the coming frame's touch is on the card's close
};

}  // namespace cradle
