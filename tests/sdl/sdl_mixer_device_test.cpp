/*
 * Opens the mixer device on SDL's dummy driver, plays generated WAV files and compares what the
 * device says about its effect ids with what SDL_mixer's own calls report. The suite picks the
 * driver and writes the tone before the first device is opened. Each test then opens its own
 * device, which must be gone before the next one opens, since the mixer is shared by the whole
 * process and a second open is refused. Failures are seen as warnings in the log handed to the
 * device.
 */
#include "engine/audio/sdl/sdl_mixer_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/log/log.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Copies the value's bytes as they lie in memory, so it relies on a little-endian host. Callers
// name the type explicitly because it sets the width of the field: 2 bytes for uint16_t, 4 for
// uint32_t.
template <typename T>
void put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);  // WAV is little-endian
}

// One second of a 440 Hz tone, 16-bit mono, long enough to still play when a test checks.
void writeWav(const fs::path& path) {
  constexpr std::uint32_t kRate = 44100;
  constexpr std::uint32_t kBytes = kRate * 2;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus 88200
  // bytes of samples.
  put<std::uint32_t>(out, 36 + kBytes);
  out.write("WAVEfmt ", 8);
  put<std::uint32_t>(out, 16);
  put<std::uint16_t>(out, 1);  // PCM
  put<std::uint16_t>(out, 1);  // mono
  put<std::uint32_t>(out, kRate);
  // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree with
  // 16-bit mono.
  put<std::uint32_t>(out, kRate * 2);
  put<std::uint16_t>(out, 2);
  put<std::uint16_t>(out, 16);
  out.write("data", 4);
  put<std::uint32_t>(out, kBytes);
  for (std::uint32_t i = 0; i < kRate; ++i) {
    put<std::int16_t>(
        out, static_cast<std::int16_t>(8000 * std::sin(i * 2 * std::numbers::pi * 440 / kRate)));
  }
}

// Counts only lines of warning priority, so other log output does not upset the expected numbers.
int warnings(const Log& log) {
  int n = 0;
  for (const LogLine& line : log.lines()) n += line.priority == LogPriority::kWarn;
  return n;
}

#ifdef __EMSCRIPTEN__
constexpr bool kNoAudioDevice = true;
#else
constexpr bool kNoAudioDevice = false;
#endif

class SdlMixerDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument 0 keeps a driver that the environment already names. This has to happen
    // before any test opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // also when the binary is run by hand
    dir_ = testing_support::makeScratchDir("cradle_mixer");
    writeWav(dir_ / "tone.wav");
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    if (kNoAudioDevice)
      GTEST_SKIP() << "no audio device under node: SDL's dummy driver needs threads";
    device_ = SdlMixerDevice::open(log_);
    // On failure the last log line is printed as the cause; the check for an empty log keeps
    // back() from being called on nothing.
    ASSERT_NE(device_, nullptr) << (log_.lines().empty() ? "" : log_.lines().back().text);
  }

  static std::string tone() { return dir_ / "tone.wav"; }

  // Static because the suite-wide set-up fills it once for all tests; files written by one test
  // therefore stay until the suite ends.
  static inline fs::path dir_;
  Log log_;
  // Declared after log_, so it is destroyed before the log it was opened with.
  std::unique_ptr<SdlMixerDevice> device_;
};

TEST_F(SdlMixerDeviceTest, OpensWithoutWarnings) {
  EXPECT_EQ(warnings(log_), 0);
}

TEST_F(SdlMixerDeviceTest, OnlyOneDeviceAtATime) {
  Log other;
  EXPECT_EQ(SdlMixerDevice::open(other), nullptr);
  EXPECT_EQ(warnings(other), 1);
  device_.reset();
  // The device returned here is a temporary and closes at the end of the statement, leaving the
  // mixer free for the next test.
  EXPECT_NE(SdlMixerDevice::open(other), nullptr);  // closing frees the mixer again
}

// `seconds` of 8 kHz 8-bit silence: small files that are long sounds.
void writeSilence(const fs::path& path, std::uint32_t seconds) {
  const std::uint32_t rate = 8000, bytes = rate * seconds;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put<std::uint32_t>(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put<std::uint32_t>(out, 16);
  put<std::uint16_t>(out, 1);
  put<std::uint16_t>(out, 1);
  put<std::uint32_t>(out, rate);
  put<std::uint32_t>(out, rate);
  put<std::uint16_t>(out, 1);
  put<std::uint16_t>(out, 8);
  out.write("data", 4);
  put<std::uint32_t>(out, bytes);
  out << std::string(bytes, '\x80');
}

// Sounds a pack may hold that the game must not read whole: each warns with its cause and
// plays nothing, quickly.
TEST_F(SdlMixerDeviceTest, SoundsPastTheLimitsAreRefusedBeforeTheyAreDecoded) {
  const fs::path zero = dir_ / "zero.mp3", big = dir_ / "big.mp3", longer = dir_ / "long.wav";
  const fs::path endless = dir_ / "endless.wav";
  // Creating a symlink throws if the name exists, so any leftover is removed first. The link leads
  // to a device that never reaches an end of file.
  fs::remove(zero);
  fs::create_symlink("/dev/zero", zero);
  // 4 * 1048576 + 1 = 4194305 bytes, the number the warning must quote.
  std::ofstream(big) << std::string((4u << 20) + 1, '\xff');
  writeSilence(longer, 61);
  writeSilence(endless, 31 * 60);
  device_->playEffect(1, zero.string(), false, 1, 0, 1);
  device_->playEffect(2, big.string(), false, 1, 0, 1);
  device_->playEffect(3, longer.string(), false, 1, 0, 1);
  device_->playMusic(endless.string(), true);
  // A channel of -1 means that the id has no sound playing.
  for (unsigned id : {1u, 2u, 3u}) EXPECT_EQ(device_->effectChannel(id), -1);
  EXPECT_FALSE(Mix_PlayingMusic());
  std::string said;
  for (const LogLine& line : log_.lines()) said += line.text + "\n";
  for (const char* cause :
       {"zero.mp3\": a device, not a regular file", "big.mp3\": file of 4194305 bytes",
        "long.wav\": sound of 61 s, past the limit of 60 s",
        "endless.wav\": sound of 1860 s, past the limit of 1800 s"}) {
    EXPECT_NE(said.find(cause), std::string::npos) << cause << "\n" << said;
  }
}

// Music is not decoded whole: a tune of many minutes plays from its file.
TEST_F(SdlMixerDeviceTest, LongMusicStreams) {
  const fs::path tune = dir_ / "tune.wav";
  // 1200 seconds is far past the 60 allowed for an effect but under the 1800 for music, so this
  // must play without a warning.
  writeSilence(tune, 20 * 60);
  device_->playMusic(tune.string(), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(warnings(log_), 0);
}

TEST_F(SdlMixerDeviceTest, MissingFilesWarnOncePerFileAndPlayNothing) {
  std::string missing = (dir_ / "missing.mp3").string();
  device_->playEffect(1, missing, false, 1, 0, 1);
  device_->playEffect(2, missing, true, 1, 0, 1);
  device_->playMusic((dir_ / "missing_music.mp3").string(), true);
  device_->playMusic((dir_ / "missing_music.mp3").string(), true);
  // Four calls name two different files, hence two warnings; neither a new id nor the changed flag
  // makes the same path warn again.
  EXPECT_EQ(warnings(log_), 2);
  EXPECT_EQ(device_->effectChannel(1), -1);
  EXPECT_EQ(device_->effectChannel(2), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  device_->stopEffect(1);  // a silent id stops nothing and does not crash
}

TEST_F(SdlMixerDeviceTest, StopHaltsOnlyItsOwnEffect) {
  device_->playEffect(1, tone(), true, 1, 0, 1);
  device_->playEffect(2, tone(), true, 1, 0, 1);
  ASSERT_GE(device_->effectChannel(1), 0);
  ASSERT_GE(device_->effectChannel(2), 0);
  // Neither 99 nor 0 was ever started, and both loops must survive the calls.
  device_->stopEffect(99);  // unknown
  device_->stopEffect(0);
  EXPECT_EQ(Mix_Playing(-1), 2);
  device_->stopEffect(1);
  EXPECT_EQ(device_->effectChannel(1), -1);
  EXPECT_GE(device_->effectChannel(2), 0);
}

TEST_F(SdlMixerDeviceTest, StaleIdDoesNotStopTheSoundNowOnItsChannel) {
  device_->playEffect(1, tone(), true, 1, 0, 1);
  int channel = device_->effectChannel(1);
  device_->stopEffect(1);
  device_->playEffect(2, tone(), true, 1, 0, 1);
  // The test proves something only if the second sound gets the same channel. A stop that merely
  // remembered the channel of id 1 would then halt id 2.
  ASSERT_EQ(device_->effectChannel(2), channel);  // the freed channel is taken again
  device_->stopEffect(1);
  EXPECT_EQ(device_->effectChannel(2), channel);
  EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(SdlMixerDeviceTest, GainAndEffectsVolumeSetChannelVolume) {
  device_->playEffect(1, tone(), true, 1, 0, 0.5f);
  device_->setEffectsVolume(0.5f);
  device_->playEffect(2, tone(), true, 1, 0, 1.0f);
  device_->playEffect(3, tone(), true, 1, 0, 2.0f);  // gain above 1 is held at full
  struct Case {
    unsigned id;
    int volume;
  };
  // SDL_mixer's full volume is 128. Id 1 gives 128 * 0.5 gain * 0.5 effects volume = 32, though it
  // started before the volume was set, so the setting must reach sounds already playing. Id 2
  // gives 128 * 1 * 0.5 = 64, and id 3 gives the same once its gain of 2 is held at 1.
  for (Case c : {Case{1, 32}, Case{2, 64}, Case{3, 64}}) {
    int channel = device_->effectChannel(c.id);
    ASSERT_GE(channel, 0) << c.id;
    // Passing -1 as the volume reads it without changing it.
    EXPECT_EQ(Mix_Volume(channel, -1), c.volume) << c.id;
  }
  device_->setEffectsVolume(0);
  EXPECT_EQ(Mix_Volume(device_->effectChannel(2), -1), 0);
}

TEST_F(SdlMixerDeviceTest, PauseAndResumeAllEffects) {
  device_->playEffect(1, tone(), true, 1.5f, -1, 1);  // pitch is ignored, pan fully left
  device_->playEffect(2, tone(), true, 1, 0.7f, 1);
  device_->pauseAllEffects();
  // With -1 as the channel, SDL_mixer returns how many channels are paused.
  EXPECT_EQ(Mix_Paused(-1), 2);
  EXPECT_GE(device_->effectChannel(1), 0);  // a paused effect can still be stopped by id
  device_->playEffect(3, tone(), true, 1, 0, 1);
  EXPECT_EQ(Mix_Paused(device_->effectChannel(3)), 0);  // effects started later play
  device_->resumeAllEffects();
  EXPECT_EQ(Mix_Paused(-1), 0);
  device_->stopEffect(1);
  EXPECT_EQ(device_->effectChannel(1), -1);
}

TEST_F(SdlMixerDeviceTest, MusicPlaysPausesAndResumes) {
  device_->playMusic(tone(), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  device_->pauseMusic();
  // Paused music still counts as playing for Mix_PlayingMusic, so the pause needs its own query.
  EXPECT_TRUE(Mix_PausedMusic());
  device_->resumeMusic();
  EXPECT_FALSE(Mix_PausedMusic());
  device_->playMusic((dir_ / "missing_music.mp3").string(), true);
  EXPECT_FALSE(Mix_PlayingMusic());  // the old tune does not carry on
  EXPECT_EQ(warnings(log_), 1);
}

TEST(SdlMixerDeviceOpenTest, NoDeviceGivesNullptrAndOneWarning) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before the variable is changed, since setenv may invalidate the pointer from getenv.
  // Afterwards old serves only to tell a variable that was set from one that was not.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Log log;
  EXPECT_EQ(SdlMixerDevice::open(log), nullptr);
  EXPECT_EQ(warnings(log), 1);
  // The environment belongs to the whole process, and the suite's set-up does not overwrite a
  // driver already named, so the bad name must not be left behind for later tests.
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace engine
