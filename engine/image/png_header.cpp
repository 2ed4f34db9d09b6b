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
  const std::string declared =
      "PNG declares " + std::to_string(png->width) + "x" + std::to_string(png->height) + " pixels";
  if (png->width > kMax || png->height > kMax) {
    return declared + ", past the limit of " + std::to_string(kMax) + " a side";
  }
  if (std::uint64_t(png->width) * png->height > kMaxImagePixels) {
    return declared + ", past the limit of " + std::to_string(kMaxImagePixels) + " in all";
  }
  return "";
}

std::string checkPng(const std::uint8_t* data, std::size_t size) {
  std::string header = checkPngHeader(data, size);
  if (!header.empty()) return header;
  std::size_t at = 8;  // after the signature
  while (size - at >= 12) {
    const std::uint32_t length = bigEndian(data + at);
    const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
    if (length > size - at - 12) return "PNG chunk runs past the end of the file";
    at += 12 + std::size_t(length);
    if (type == "IEND") return "";
  }
  return "PNG is cut short (no end chunk)";
}

}  // namespace engine
