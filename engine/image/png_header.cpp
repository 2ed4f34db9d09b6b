#include "engine/image/png_header.h"

#include <cstring>

namespace engine {

namespace {

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
         std::uint32_t(p[3]);
}

}  // namespace

std::optional<PngSize> pngHeaderSize(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!data || size < kPngHeaderBytes) return std::nullopt;
  if (std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return PngSize{bigEndian(data + 16), bigEndian(data + 20)};
}

std::string checkPngHeader(const std::uint8_t* data, std::size_t size) {
  std::optional<PngSize> png = pngHeaderSize(data, size);
  if (!png) return "not a PNG";
  if (png->width == 0 || png->height == 0) return "PNG declares no pixels";
  constexpr auto kMax = std::uint32_t(kMaxImageSide);
  if (png->width > kMax || png->height > kMax) {
    return "PNG declares " + std::to_string(png->width) + "x" + std::to_string(png->height) +
           " pixels, past the limit of " + std::to_string(kMax) + "x" + std::to_string(kMax);
  }
  return "";
}

}  // namespace engine
