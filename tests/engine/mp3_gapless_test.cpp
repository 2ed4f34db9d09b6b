#include "engine/audio/mp3_gapless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> fileBytes(const std::string& name) {
  std::ifstream in(std::string(CRADLE_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Mp3Gap> gapOf(const std::vector<std::uint8_t>& bytes) {
  return readMp3Gap(bytes.data(), bytes.size());
}

// The pack's sounds carry LAME's tag: 576 samples of delay, and a sound of the exact length
// the sound generator made (Shower.mp3: 2.4 s).
TEST(Mp3GapTest, ReadsTheEncodersGapFromThePacksSounds) {
  const std::optional<Mp3Gap> gap = gapOf(fileBytes("Shower.mp3"));
  ASSERT_TRUE(gap);
  EXPECT_EQ(gap->samples_per_frame, 1152u);
  EXPECT_EQ(gap->delay, 576u);
  EXPECT_EQ(gap->soundSamples(), 105840u);
}

TEST(Mp3GapTest, SkipsALeadingId3Tag) {
  std::vector<std::uint8_t> bytes = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
  const std::vector<std::uint8_t> mp3 = fileBytes("Shower.mp3");
  bytes.insert(bytes.end(), mp3.begin(), mp3.end());
  ASSERT_TRUE(gapOf(bytes));
  EXPECT_EQ(gapOf(bytes)->soundSamples(), gapOf(mp3)->soundSamples());
}

// Whatever a damaged or foreign file holds, the reader says "no gap known" and reads nothing
// past the bytes it was given.
TEST(Mp3GapTest, FilesWithoutAWholeTagHaveNoGap) {
  const std::vector<std::uint8_t> mp3 = fileBytes("Shower.mp3");
  ASSERT_GT(mp3.size(), 200u);
  std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {0xFF},
      std::vector<std::uint8_t>(mp3.begin(), mp3.begin() + 40),  // cut inside the tag
      {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F},          // an ID3 tag past the end
      std::vector<std::uint8_t>(400, 0),                         // no frame at all
  };
  std::vector<std::uint8_t> no_lame = mp3;
  no_lame[4 + 17 + 8 + 4 + 4 + 100 + 4] = 'X';  // the LAME extension's name spoilt
  cases.push_back(no_lame);
  std::vector<std::uint8_t> no_frames = mp3;
  no_frames[4 + 17 + 7] &= 0xFE;  // the tag without its frame count
  cases.push_back(no_frames);
  for (const auto& bytes : cases) EXPECT_FALSE(gapOf(bytes)) << bytes.size() << " bytes";
}

struct Decoded {
  std::size_t samples;
  std::optional<std::size_t> first;
};

// A decoder that trims gives the sound alone; one that keeps everything gives whole frames,
// maybe with the tag's own frame in front; anything else is left as it came.
TEST(Mp3GapTest, FindsTheSoundInAnUntrimmedDecode) {
  const Mp3Gap gap{.frames = 93, .samples_per_frame = 1152, .delay = 576, .padding = 720};
  const std::size_t encoded = 93 * 1152;
  for (const Decoded& d : {Decoded{gap.soundSamples(), std::nullopt}, Decoded{encoded, 576 + 529},
                           Decoded{encoded + 1152, 1152 + 576 + 529},
                           Decoded{encoded - 1, std::nullopt}, Decoded{0, std::nullopt}}) {
    const std::optional<SampleSpan> span = untrimmedSound(gap, d.samples);
    ASSERT_EQ(span.has_value(), d.first.has_value()) << d.samples;
    if (span) {
      EXPECT_EQ(span->first, *d.first);
      EXPECT_EQ(span->count, gap.soundSamples());
    }
  }
}

}  // namespace
}  // namespace engine
