// Decoded pictures, shared by every sprite that shows them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

// RGBA8 pixels, rows top to bottom, not premultiplied.
struct Image {
  std::string name;  // the file name as the game asked for it
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Backend that turns encoded bytes (PNG) into pixels.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  virtual std::optional<Image> decodeFile(const std::string& path) = 0;
  virtual std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) = 0;
};

// Each file is decoded once per cache; a missing or broken file gives nullptr and one warning.
class ImageCache {
 public:
  ImageCache(ImageDecoder& decoder, Log& log, std::string asset_root);

  // `name` is relative to the asset root (or absolute). nullptr when it cannot be decoded.
  const Image* get(const std::string& name);
  // Registers pixels decoded elsewhere (an embedded particle texture) under `key`.
  const Image* put(const std::string& key, Image image);

  std::string resolve(const std::string& name) const;
  const std::string& assetRoot() const { return root_; }
  ImageDecoder& decoder() { return decoder_; }
  std::size_t decodeCount() const { return decodes_; }
  // Every name asked for, in first-request order (for the asset-list check).
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  ImageDecoder& decoder_;
  Log& log_;
  std::string root_;
  std::map<std::string, std::unique_ptr<Image>> images_;  // nullptr marks a failed file
  std::vector<std::string> requested_;
  std::size_t decodes_ = 0;
};

}  // namespace engine
