// The size a PNG declares in its header, read before any pixel is decoded, and the largest
// image the game agrees to decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Larger than any picture the game draws (a full background is 768x1024), small enough that
// one image costs at most 64 MB of pixels.
inline constexpr int kMaxImageSide = 4096;

struct PngSize {
  std::uint32_t width = 0, height = 0;
};

// Bytes a caller needs for pngHeaderSize: the signature and the IHDR chunk up to the height.
inline constexpr std::size_t kPngHeaderBytes = 24;

// The declared size, or nullopt when the bytes do not start a PNG.
std::optional<PngSize> pngHeaderSize(const std::uint8_t* data, std::size_t size);

// "" when the header is a PNG within the limit, else why the image is refused.
std::string checkPngHeader(const std::uint8_t* data, std::size_t size);

}  // namespace engine
