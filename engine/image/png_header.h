// The size a PNG declares in its header, read before any pixel is decoded, and the largest
// image the game agrees to decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Larger than any picture the game draws (a full background is 768x1024): at most 4096
// pixels a side and 4 Mpx in all (2048x2048), so one image costs at most 16 MB of pixels.
inline constexpr int kMaxImageSide = 4096;
inline constexpr std::uint64_t kMaxImagePixels = 2048 * 2048;

struct PngSize {
  std::uint32_t width = 0, height = 0;
};

// Bytes a caller needs for pngHeaderSize: the signature and the IHDR chunk up to the height.
inline constexpr std::size_t kPngHeaderBytes = 24;

// The declared size, or nullopt when the bytes do not start a PNG.
std::optional<PngSize> pngHeaderSize(const std::uint8_t* data, std::size_t size);

// "" when the bytes start a PNG whose declared size is within the limits, else why not.
std::string checkPngHeader(const std::uint8_t* data, std::size_t size);

// The largest PNG file read: far more than 4 Mpx ever need compressed.
inline constexpr std::size_t kMaxPngFileBytes = 32u << 20;

// "" when the bytes are a PNG within the limits whose chunks all lie within the bytes up to
// its end chunk, and whose image data inflates to no more than its declared size needs, else
// why the image is refused. A chunk that claims to run past the end would have the decoder
// read on (and, through SDL_image, loop) past the data; image data that inflates without
// end would have it inflate it all.
std::string checkPng(const std::uint8_t* data, std::size_t size);

}  // namespace engine
