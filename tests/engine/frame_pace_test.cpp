// The pace a host runs frames at: the display's while anything of the child's is under way,
// a screen's own lower rate for ornament once it is quiet, a few frames a second for a
// picture that stopped changing; input brings the display's pace back on its frame.
#include "engine/director/frame_pace.h"

#include <gtest/gtest.h>

namespace cradle::testing {
namespace {

using engine::FramePace;
using Mode = FramePace::Mode;

constexpr double kStep = 1.0 / 60;

// Feeds `seconds` of frames of one kind (each as long as the pace asks); returns the last period.
double feed(FramePace& pace, double seconds, bool drawn, bool lively, int rate) {
  double period = kStep;
  for (double t = 0; t < seconds; t += period) period = pace.after({period, drawn, lively, rate});
  return period;
}

TEST(FramePaceTest, SettlesToTheRestingRateOrTheScreensOwn) {
  struct Case {
    const char* what;
    bool drawn, lively;
    int rate;
    Mode mode;
    double period;
  };
  const Case cases[] = {
      {"a still picture", false, false, 0, Mode::kResting, 1.0 / FramePace::kRestRate},
      {"a still picture on a screen with a rate", false, false, 30, Mode::kResting,
       1.0 / FramePace::kRestRate},
      {"ornament moving", true, false, 30, Mode::kDecorative, 1.0 / 30},
      {"a screen without a rate moving", true, false, 0, Mode::kFull, kStep},
      {"a rate no lower than the display's", true, false, 60, Mode::kFull, kStep},
      {"a finger down on a moving screen", true, true, 30, Mode::kFull, kStep},
      {"a finger held still", false, true, 30, Mode::kFull, kStep},
  };
  for (const Case& c : cases) {
    FramePace pace;
    EXPECT_DOUBLE_EQ(feed(pace, 2, c.drawn, c.lively, c.rate), c.period) << c.what;
    EXPECT_EQ(pace.mode(), c.mode) << c.what;
  }
}

TEST(FramePaceTest, WaitsHalfASecondBeforeSlowing) {
  // Frames of an eighth of a second: three are less than the half second, the fourth is it.
  constexpr double kEighth = 0.125;
  FramePace pace;
  feed(pace, 1, true, true, 30);
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(pace.after({kEighth, true, false, 30}), kStep) << i;
  EXPECT_DOUBLE_EQ(pace.after({kEighth, true, false, 30}), 1.0 / 30);
  FramePace still;
  for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(still.after({kEighth, false, false, 0}), kStep) << i;
  EXPECT_DOUBLE_EQ(still.after({kEighth, false, false, 0}), 1.0 / FramePace::kRestRate);
}

TEST(FramePaceTest, InputOrAChangeEndsTheRestAtOnce) {
  FramePace pace;
  feed(pace, 2, false, false, 0);
  ASSERT_EQ(pace.mode(), Mode::kResting);
  // A blink on a still screen: the frame that shows it asks for the next at the display's pace.
  EXPECT_DOUBLE_EQ(pace.after({0.05, true, false, 0}), kStep);
  feed(pace, 2, true, false, 30);
  ASSERT_EQ(pace.mode(), Mode::kDecorative);
  EXPECT_DOUBLE_EQ(pace.after({1.0 / 30, true, true, 30}), kStep);
  // And the quiet half second starts again from the touch.
  EXPECT_DOUBLE_EQ(pace.after({kStep, true, false, 30}), kStep);
}

}  // namespace
}  // namespace cradle::testing
