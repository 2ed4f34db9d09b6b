// Why a level's touches are held. Several timers end holds without knowing of one another
// (the arrow's second, a meal, the card after a reward), so each reason is kept apart and
// the layer takes touches again only when none is left. Whenever the layer stops listening,
// the finger down is cancelled for it: a tool in the hand goes home.
#pragma once

#include <array>
#include <cstddef>

namespace cradle {

enum class Hold {
  kPageTurn,  // the second an arrow's slide takes
  kStep,      // a care step's animation (eating, drinking, the diaper falling)
  kReward,    // from the star burst until the card comes up
  kCard,      // while the checklist card shows: only its close button takes touches
  kPopup,     // the level is over: never released
};

class TouchHolds {
 public:
  void hold(Hold reason) { held_[index(reason)] = true; }
  void release(Hold reason) {
    if (reason != Hold::kPopup) held_[index(reason)] = false;
  }
  bool holding(Hold reason) const { return held_[index(reason)]; }
  // Whether `reason` is the only one held.
  bool only(Hold reason) const {
    for (std::size_t i = 0; i < held_.size(); ++i)
      if (held_[i] != (i == index(reason))) return false;
    return true;
  }
  bool any() const {
    for (bool h : held_)
      if (h) return true;
    return false;
  }

 private:
  static std::size_t index(Hold reason) { return static_cast<std::size_t>(reason); }
  std::array<bool, 5> held_{};
};

}  // namespace cradle
