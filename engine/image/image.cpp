#include "engine/image/image.h"

#include "engine/log/log.h"

namespace engine {

ImageCache::ImageCache(ImageDecoder& decoder, Log& log, std::string asset_root)
    : decoder_(decoder), log_(log), root_(std::move(asset_root)) {}

std::string ImageCache::resolve(const std::string& name) const {
  if (name.empty() || name[0] == '/' || root_.empty()) return name;
  return root_ + "/" + name;
}

const Image* ImageCache::get(const std::string& name) {
  auto it = images_.find(name);
  if (it != images_.end()) return it->second.get();
  requested_.push_back(name);
  ++decodes_;
  std::optional<Image> image = decoder_.decodeFile(resolve(name));
  std::unique_ptr<Image> stored;
  if (image) {
    image->name = name;
    stored = std::make_unique<Image>(std::move(*image));
  } else {
    log_.warn("cannot load image \"" + name + "\"");
  }
  const Image* result = stored.get();
  images_.emplace(name, std::move(stored));
  return result;
}

const Image* ImageCache::put(const std::string& key, Image image) {
  image.name = key;
  auto& slot = images_[key];
  slot = std::make_unique<Image>(std::move(image));
  return slot.get();
}

}  // namespace engine
