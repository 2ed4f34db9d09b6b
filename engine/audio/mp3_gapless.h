// The encoder's gap around an MP3's sound, as LAME records it in the file's first frame (the
// Xing/Info tag and its LAME extension). Some decoders trim it; others hand back the encoder's
// delay and padding as silence, which a looping effect then plays as a gap on every repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

struct Mp3Gap {
  std::size_t frames = 0;             // audio frames after the tag's own frame
  std::size_t samples_per_frame = 0;  // 1152 for MPEG-1 layer III, 576 for MPEG-2/2.5
  std::size_t delay = 0;              // samples the encoder put before the sound
  std::size_t padding = 0;            // samples it put after the sound
  std::size_t soundSamples() const { return frames * samples_per_frame - delay - padding; }
};

// The gap of the MP3 whose first bytes are `data` (a leading ID3v2 tag is skipped), or nullopt
// when it carries no LAME tag with a frame count.
std::optional<Mp3Gap> readMp3Gap(const std::uint8_t* data, std::size_t size);

// Where the sound lies in `decoded` samples (per channel) of a decoder that may or may not
// have trimmed the gap: nullopt when there is nothing to trim or the length fits neither way.
struct SampleSpan {
  std::size_t first = 0;
  std::size_t count = 0;
};
std::optional<SampleSpan> untrimmedSound(const Mp3Gap& gap, std::size_t decoded);

}  // namespace engine
