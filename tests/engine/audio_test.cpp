// The audio engine: what it records, what reaches the device, ids and the volume clamp.
#include "engine/audio/audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio_device.h"

namespace cradle::testing {
namespace {

using namespace engine;
using ::testing::_;
using ::testing::FloatEq;

// Stands in for a real device, so the tests see exactly what Audio passes on. A call with no
// expectation set does not fail a test; NiceMock also silences gmock's warning about it.
class MockDevice : public AudioDevice {
 public:
  MOCK_METHOD(void, playMusic, (const std::string&, bool), (override));
  MOCK_METHOD(void, pauseMusic, (), (override));
  MOCK_METHOD(void, resumeMusic, (), (override));
  MOCK_METHOD(void, playEffect, (unsigned, const std::string&, bool, float, float, float),
              (override));
  MOCK_METHOD(void, stopEffect, (unsigned), (override));
  MOCK_METHOD(void, pauseAllEffects, (), (override));
  MOCK_METHOD(void, resumeAllEffects, (), (override));
  MOCK_METHOD(void, setEffectsVolume, (float), (override));
  MOCK_METHOD(void, setMusicVolume, (float), (override));
};

TEST(AudioTest, EffectsGetFreshIdsAndEveryArgumentIsRecordedAndForwarded) {
  ::testing::NiceMock<MockDevice> device;
  // The clock lambda holds this by reference, so setting it to 2 below changes the time stamped on
  // the next event.
  double now = 1.5;
  Audio audio(
      &device, [&] { return now; }, "root");
  // Expectations must be set before the calls they match. Ids start at 1, and the root is joined
  // to the file with a slash.
  EXPECT_CALL(device,
              playEffect(1, "root/a.mp3", true, FloatEq(1.25f), FloatEq(-0.5f), FloatEq(0.75f)));
  EXPECT_CALL(device, playEffect(2, "root/missing.mp3", false, _, _, _));
  EXPECT_EQ(audio.playEffect("a.mp3", true, 1.25f, -0.5f, 0.75f), 1u);
  now = 2;
  EXPECT_EQ(audio.playEffect("missing.mp3"), 2u);  // a missing file still gets an id

  ASSERT_EQ(audio.events().size(), 2u);
  // The event keeps the name as the caller gave it; only the device gets the root in front.
  const AudioEvent& e = audio.events()[0];
  EXPECT_EQ(e.op, "play_effect");
  EXPECT_EQ(e.file, "a.mp3");
  EXPECT_TRUE(e.loop);
  EXPECT_FLOAT_EQ(e.pitch, 1.25f);
  EXPECT_FLOAT_EQ(e.pan, -0.5f);
  EXPECT_FLOAT_EQ(e.value, 0.75f);
  EXPECT_DOUBLE_EQ(e.t, 1.5);
  EXPECT_DOUBLE_EQ(audio.events()[1].t, 2);
  EXPECT_EQ(audio.effectCount("a.mp3"), 1);
}

TEST(AudioTest, EffectsVolumeIsClampedBeforeTheDeviceSeesIt) {
  struct Case {
    float asked, kept;
  } cases[] = {{0.5f, 0.5f},
               {5.0f, 1.0f},  // above 1 acts as 1
               {-2.0f, 0.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {std::nanf(""), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Each case has its own mock, whose expectation is checked as it is destroyed at the end of
    // the pass, while the trace still names the value asked.
    MockDevice device;
    Audio audio(&device, nullptr, "");
    // NaN compares false with both bounds, so a clamp by plain comparisons could let it through;
    // it must arrive as 0.
    EXPECT_CALL(device, setEffectsVolume(FloatEq(c.kept)));
    audio.setEffectsVolume(c.asked);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), c.kept);
  }
}

TEST(AudioTest, MusicStateFollowsPlayPauseAndResume) {
  // There is no device or clock here, so the state must come from Audio's own record.
  Audio audio(nullptr, nullptr, "");
  audio.pauseBackgroundMusic();  // nothing playing: stays stopped
  EXPECT_EQ(audio.musicState(), MusicState::kStopped);
  audio.playBackgroundMusic("BG.mp3", true);
  EXPECT_EQ(audio.musicState(), MusicState::kPlaying);
  audio.pauseBackgroundMusic();
  EXPECT_EQ(audio.musicState(), MusicState::kPaused);
  audio.resumeBackgroundMusic();
  EXPECT_EQ(audio.musicState(), MusicState::kPlaying);
  EXPECT_EQ(audio.musicFile(), "BG.mp3");
}

}  // namespace
}  // namespace cradle::testing
