// Checks the committed sounds the way the game meets them: decoded by SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/sdl/sound_file.h"

namespace {

constexpr int kRate = 44100;

struct Expected {
  const char* file;
  double min_seconds, max_seconds;
  bool loop;
};

// What the game relies on: clicks and chimes are short, loops are long enough not to drone.
constexpr Expected kSounds[] = {
    {"Button.mp3", 0.05, 1.0, false},        {"Tap_Sound.mp3", 0.05, 1.0, false},
    {"Pimple Burst.mp3", 0.2, 1.0, true},    {"Complete.mp3", 0.3, 1.0, false},
    {"level_complete.mp3", 1.5, 4.0, false}, {"towel touch.mp3", 0.8, 4.0, true},
    {"Shower.mp3", 1.0, 4.0, true},          {"BG.mp3", 20.0, 40.0, true},
    {"knock.mp3", 0.05, 1.0, false},         {"vacuum.mp3", 1.0, 4.0, true},
    {"dryer.mp3", 1.0, 4.0, true},
};

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.file;
}

std::vector<Expected> loops() {
  std::vector<Expected> out;
  for (const Expected& e : kSounds) {
    if (e.loop) out.push_back(e);
  }
  return out;
}

std::string assetPath(const char* file) {
  return std::string(ASSET_DIR) + "/" + file;
}

std::vector<char> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MixerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
  }
  void TearDown() override {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

const auto* const kMixer = ::testing::AddGlobalTestEnvironment(new MixerEnvironment);

// The decoded samples, mono float at kRate, as the game's audio device loads an effect;
// empty when SDL2_mixer cannot read the file.
std::vector<float> decode(const char* file) {
  std::string why;
  Mix_Chunk* chunk = engine::loadEffect(assetPath(file), &why);
  if (!chunk) return {};
  const float* data = reinterpret_cast<const float*>(chunk->abuf);
  std::vector<float> samples(data, data + chunk->alen / sizeof(float));
  Mix_FreeChunk(chunk);
  return samples;
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count));
}

class SoundAssetTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundAssetTest, DecodesToALengthInRange) {
  std::vector<float> s = decode(GetParam().file);
  ASSERT_FALSE(s.empty()) << Mix_GetError();
  double seconds = double(s.size()) / kRate;
  EXPECT_GE(seconds, GetParam().min_seconds);
  EXPECT_LE(seconds, GetParam().max_seconds);
}

TEST_P(SoundAssetTest, StaysSoftAndAudible) {
  std::vector<float> s = decode(GetParam().file);
  ASSERT_FALSE(s.empty());
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LT(peak, 0.8f) << "too loud for a children's game";
  EXPECT_GT(peak, 0.2f) << "barely audible";
}

// A loop plays its end straight into its start: no silent padding and no click at the seam,
// judged against the steps the sound itself takes on either side of it.
class SoundLoopTest : public ::testing::TestWithParam<Expected> {};

TEST_P(SoundLoopTest, JoinsSeamlessly) {
  std::vector<float> s = decode(GetParam().file);
  const std::size_t window = kRate / 50;
  ASSERT_GT(s.size(), 4 * window);
  EXPECT_GT(rms(s, s.size() - window, window), 0.005) << "silent padding at the end";
  float largest_step = 0;
  for (std::size_t i = 1; i < window; ++i) {
    largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    std::size_t j = s.size() - i;
    largest_step = std::max(largest_step, std::abs(s[j] - s[j - 1]));
  }
  EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
}

constexpr std::size_t kMillisecond = kRate / 1000;

// Samples at either end quieter than a faint hiss: the gap a repeat would play.
std::size_t silentLead(const std::vector<float>& s) {
  std::size_t n = 0;
  while (n < s.size() && std::abs(s[n]) < 1e-3f) ++n;
  return n;
}

// What the game plays on every repeat of a loop: no silence at the join and no step at the
// seam larger than the sound's own within a millisecond either side of it.
void expectSeamlessJoin(const std::vector<float>& s) {
  ASSERT_GT(s.size(), 4 * kMillisecond);
  EXPECT_LT(silentLead(s), kMillisecond) << "silence at the start";
  std::vector<float> reversed(s.rbegin(), s.rend());
  EXPECT_LT(silentLead(reversed), kMillisecond) << "silence at the end";
  float largest_step = 0;
  for (std::size_t i = 1; i < kMillisecond; ++i) {
    largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    largest_step = std::max(largest_step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
  }
  EXPECT_LE(std::abs(s.front() - s.back()), largest_step) << "a click at the seam";
}

TEST_P(SoundLoopTest, JoinsWithNoGapThroughTheGamesAudioPath) {
  expectSeamlessJoin(decode(GetParam().file));
}

// A decoder that keeps the encoder's gap (the browser build's) hands back the tag's frame as
// silence, the encoder's and the filterbank's delay, the sound and the padding: 2257 samples
// before the sound at 44.1 kHz, measured. The game's loader cuts it back to the sound.
TEST_P(SoundLoopTest, AnUntrimmedDecodeIsCutBackToTheSound) {
  const std::vector<float> sound = decode(GetParam().file);
  ASSERT_FALSE(sound.empty());
  std::vector<float> untrimmed(2257, 0.0f);
  untrimmed.insert(untrimmed.end(), sound.begin(), sound.end());
  while (untrimmed.size() % 1152 != 0) untrimmed.push_back(0);  // the padding, to whole frames
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(untrimmed.data()),
                                       Uint32(untrimmed.size() * sizeof(float)));
  ASSERT_NE(chunk, nullptr);
  const std::vector<char> bytes = readBytes(assetPath(GetParam().file));
  engine::trimEncoderGap(chunk, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  const float* data = reinterpret_cast<const float*>(chunk->abuf);
  std::vector<float> trimmed(data, data + chunk->alen / sizeof(float));
  Mix_FreeChunk(chunk);
  EXPECT_EQ(trimmed, sound);
  expectSeamlessJoin(trimmed);
}

// Mono, 44.1 kHz, 64..96 kbit/s, no ID3 tag: read from the frame header after the info frame.
TEST_P(SoundAssetTest, IsSmallMonoMp3WithoutTags) {
  std::vector<char> bytes = readBytes(assetPath(GetParam().file));
  ASSERT_GT(bytes.size(), 200u);
  auto byte = [&](std::size_t i) { return std::uint8_t(bytes[i]); };
  EXPECT_NE(std::string(bytes.data(), 3), "ID3");
  EXPECT_NE(std::string(bytes.data() + bytes.size() - 128, 3), "TAG");
  ASSERT_EQ(byte(0), 0xFF);
  ASSERT_EQ(byte(1) & 0xFE, 0xFA) << "MPEG-1 layer III";
  constexpr int kBitrates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  int bitrate_index = byte(2) >> 4;
  ASSERT_LT(bitrate_index, 15);
  int bitrate = kBitrates[bitrate_index];
  EXPECT_EQ((byte(2) >> 2) & 3, 0) << "44.1 kHz";
  EXPECT_EQ(byte(3) >> 6, 3) << "mono";
  std::size_t frame = std::size_t(144000 * bitrate / kRate + ((byte(2) >> 1) & 1));
  ASSERT_LT(frame + 4, bytes.size());
  int audio_bitrate = kBitrates[byte(frame + 2) >> 4];
  EXPECT_GE(audio_bitrate, 64);
  EXPECT_LE(audio_bitrate, 96);
}

std::string testName(const ::testing::TestParamInfo<Expected>& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundAssetTest, ::testing::ValuesIn(kSounds), testName);
INSTANTIATE_TEST_SUITE_P(Loops, SoundLoopTest, ::testing::ValuesIn(loops()), testName);

TEST(SoundGeneratorTest, RegeneratesTheCommittedBytes) {
  // In this build's own folder: several builds may run their tests at once.
  auto dir = std::filesystem::path(SCRATCH_DIR) / "gen_sound_check";
  std::filesystem::remove_all(dir);
  std::string command = std::string("\"") + GEN_SOUND + "\" \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++count;
    std::string name = entry.path().filename().string();
    EXPECT_EQ(readBytes(entry.path()), readBytes(assetPath(name.c_str())))
        << name << " differs from the committed file";
  }
  EXPECT_EQ(count, std::size(kSounds));
  std::filesystem::remove_all(dir);
}

}  // namespace
