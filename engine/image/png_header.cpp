#include "engine/image/png_header.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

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

namespace {

// The bytes of filtered scanlines the declared size and format need, with room for the
// seven passes of an interlaced image (each row a filter byte and a partial byte more).
std::uint64_t scanlineBytes(const std::uint8_t* ihdr_data) {
  const std::uint64_t width = bigEndian(ihdr_data), height = bigEndian(ihdr_data + 4);
  const std::uint8_t depth = ihdr_data[8], colour = ihdr_data[9];
  const std::uint64_t channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
  const std::uint64_t row = (width * channels * std::max<std::uint64_t>(depth, 1) + 7) / 8;
  return height * (row + 1) + 2 * 7 * (height + 8);
}

// Inflates the image data into nothing, counting: the stream must end within what the
// declared size needs, so a file of a few megabytes cannot make the decoder inflate
// gigabytes for a one-pixel picture.
std::string checkImageData(const std::vector<std::uint8_t>& idat, std::uint64_t needed) {
  // Deflate's stored blocks grow data by 5 bytes in 65535; more than that is padding.
  if (idat.size() > needed + needed / 1024 + 4096) {
    return "PNG image data of " + std::to_string(idat.size()) + " bytes, far past the " +
           std::to_string(needed) + " its declared size needs";
  }
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return "PNG image data does not inflate";
  zs.next_in = const_cast<Bytef*>(idat.data());
  zs.avail_in = uInt(idat.size());
  std::vector<Bytef> sink(64 * 1024);
  std::uint64_t out = 0;
  int rc = Z_OK;
  while (rc == Z_OK && out <= needed) {
    zs.next_out = sink.data();
    zs.avail_out = uInt(sink.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    out += sink.size() - zs.avail_out;
  }
  inflateEnd(&zs);
  if (out > needed) {
    return "PNG image data inflates past the " + std::to_string(needed) +
           " bytes its declared size needs";
  }
  return rc == Z_STREAM_END ? "" : "PNG image data is damaged";
}

}  // namespace

std::string checkPng(const std::uint8_t* data, std::size_t size) {
  std::string header = checkPngHeader(data, size);
  if (!header.empty()) return header;
  if (bigEndian(data + 8) != 13) return "PNG header chunk is not 13 bytes long";
  std::vector<std::uint8_t> idat;
  std::size_t at = 8;  // after the signature
  while (size - at >= 12) {
    const std::uint32_t length = bigEndian(data + at);
    const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
    if (length > size - at - 12) return "PNG chunk runs past the end of the file";
    if (type == "IDAT") idat.insert(idat.end(), data + at + 8, data + at + 8 + length);
    at += 12 + std::size_t(length);
    if (type == "IEND") return checkImageData(idat, scanlineBytes(data + 16));
  }
  return "PNG is cut short (no end chunk)";
}

}  // namespace engine
