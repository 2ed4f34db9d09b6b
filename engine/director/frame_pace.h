// How soon a host starts its next frame. At the display's rate while the child does
// something or the game itself moves on; slower once the screen is at rest: a screen whose
// motion is all ornament (the title's shower and bubbles) is shown at its own lower rate,
// and a picture that has stopped changing is looked at again only a few times a second. A
// touch ends the rest at once: the host wakes for input and the frame it brings is lively.
#pragma once

namespace engine {

class FramePace {
 public:
  static constexpr int kFullRate = 60;
  // Looking at a still picture: a change that comes by itself (a blink) shows at most one
  // such frame late.
  static constexpr int kRestRate = 20;
  // Quiet this long (no input, no scene change; or no change to the picture), the screen is
  // at rest.
  static constexpr double kSettleSeconds = 0.5;

  enum class Mode { kFull, kDecorative, kResting };

  struct Frame {
    double seconds = 0;       // its length
    bool drawn = false;       // its picture differed from the one shown
    bool lively = false;      // input came, a finger is down or a scene change runs
    int decorative_rate = 0;  // the screen's own rate for its ornament (0: none)
  };

  // After each frame: the seconds from its start to the next frame's.
  double after(const Frame& frame);
  Mode mode() const { return mode_; }
  // What after() last returned.
  double period() const { return period_; }

 private:
  double quiet_ = 0;      // seconds without input or a scene change
  double unchanged_ = 0;  // seconds the picture has not changed
  Mode mode_ = Mode::kFull;
  double period_ = 1.0 / kFullRate;
};

}  // namespace engine
