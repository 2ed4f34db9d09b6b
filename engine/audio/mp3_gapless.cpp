#include "engine/audio/mp3_gapless.h"

namespace engine {

namespace {

// A layer III decoder's own filterbank delay, which decoders that trim add to the encoder's.
constexpr std::size_t kDecoderDelay = 529;

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Skips an ID3v2 tag (10-byte header, a 28-bit size in 7-bit bytes, optional footer).
std::size_t afterId3(const std::uint8_t* data, std::size_t size) {
  if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
  std::size_t tag = 10 + (std::size_t(data[6] & 0x7F) << 21 | std::size_t(data[7] & 0x7F) << 14 |
                          std::size_t(data[8] & 0x7F) << 7 | std::size_t(data[9] & 0x7F));
  if (data[5] & 0x10) tag += 10;
  return tag;
}

}  // namespace

std::optional<Mp3Gap> readMp3Gap(const std::uint8_t* data, std::size_t size) {
  const std::size_t at = afterId3(data, size);
  if (at + 4 > size) return std::nullopt;
  const std::uint8_t* h = data + at;
  if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || ((h[1] >> 1) & 3) != 1) return std::nullopt;
  const bool mpeg1 = ((h[1] >> 3) & 3) == 3;
  const bool mono = (h[3] >> 6) == 3;
  const std::size_t side_info = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  std::size_t p = at + 4 + side_info;
  if (p + 8 > size) return std::nullopt;
  const std::uint8_t* id = data + p;
  const bool xing = id[0] == 'X' && id[1] == 'i' && id[2] == 'n' && id[3] == 'g';
  const bool info = id[0] == 'I' && id[1] == 'n' && id[2] == 'f' && id[3] == 'o';
  if (!xing && !info) return std::nullopt;
  const std::uint32_t flags = bigEndian32(data + p + 4);
  p += 8;
  if (!(flags & 1) || p + 4 > size) return std::nullopt;
  Mp3Gap gap;
  gap.frames = bigEndian32(data + p);
  gap.samples_per_frame = mpeg1 ? 1152 : 576;
  p += 4;
  if (flags & 2) p += 4;    // byte count
  if (flags & 4) p += 100;  // seek table
  if (flags & 8) p += 4;    // quality
  if (p + 24 > size) return std::nullopt;
  const std::uint8_t* lame = data + p;
  if (lame[0] != 'L' || lame[1] != 'A' || lame[2] != 'M' || lame[3] != 'E') return std::nullopt;
  gap.delay = std::size_t(lame[21]) << 4 | lame[22] >> 4;
  gap.padding = std::size_t(lame[22] & 0x0F) << 8 | lame[23];
  if (gap.delay + gap.padding >= gap.frames * gap.samples_per_frame) return std::nullopt;
  return gap;
}

std::optional<SampleSpan> untrimmedSound(const Mp3Gap& gap, std::size_t decoded) {
  const std::size_t sound = gap.soundSamples();
  const std::size_t encoded = gap.frames * gap.samples_per_frame;
  if (decoded == sound || decoded < encoded) return std::nullopt;
  // Everything came back: the tag's own frame perhaps as silence, then the encoder's delay
  // and the filterbank's, the sound, and the padding.
  const std::size_t first = (decoded - encoded) + gap.delay + kDecoderDelay;
  if (first + sound > decoded) return std::nullopt;
  return SampleSpan{first, sound};
}

}  // namespace engine
