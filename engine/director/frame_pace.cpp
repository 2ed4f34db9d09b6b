/*
 * Sums the time without input and without a picture change, and turns both into the next frame's
 * delay.
 */
#include "engine/director/frame_pace.h"

namespace engine {

double FramePace::after(const Frame& frame) {
  if (frame.lively) {
    quiet_ = unchanged_ = 0;
  } else {
    quiet_ += frame.seconds;
    unchanged_ = frame.drawn ? 0 : unchanged_ + frame.seconds;
  }
  // A drawn frame has just zeroed unchanged_, so resting and decorative never compete.
  if (unchanged_ >= kSettleSeconds) {
    mode_ = Mode::kResting;
  } else if (frame.drawn && quiet_ >= kSettleSeconds && frame.decorative_rate > 0 &&
             frame.decorative_rate < kFullRate) {
    mode_ = Mode::kDecorative;
  } else {
    mode_ = Mode::kFull;
  }
  const int rate = mode_ == Mode::kResting      ? kRestRate
                   : mode_ == Mode::kDecorative ? frame.decorative_rate
                                                : kFullRate;
  period_ = 1.0 / rate;
  return period_;
}

}  // namespace engine
