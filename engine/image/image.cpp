#include "engine/image/image.h"

#include <filesystem>
#include <system_error>

#include "engine/image/image_preload.h"
#include "engine/log/log.h"

namespace engine {

// Magenta and black squares: no picture of the game looks like it, on any background.
void paintPlaceholder(Image& image) {
  constexpr int kSquare = 8;
  image.rgba.clear();
  image.rgba.reserve(std::size_t(image.width) * std::size_t(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      bool light = (x / kSquare + y / kSquare) % 2 == 0;
      image.rgba.insert(image.rgba.end(),
                        {std::uint8_t(light ? 255 : 0), 0, std::uint8_t(light ? 255 : 0), 255});
    }
  }
}

namespace {

Image makePlaceholder() {
  Image image;
  image.name = "placeholder";
  image.width = image.height = kPlaceholderSide;
  paintPlaceholder(image);
  return image;
}

}  // namespace

ImageCache::ImageCache(ImageDecoder& decoder, Log& log, std::string asset_root,
                       std::string language)
    : decoder_(decoder),
      log_(log),
      root_(std::move(asset_root)),
      language_dir_(language.empty() || language == "en" ? "" : "i18n/" + language),
      placeholder_(makePlaceholder()) {}

ImageCache::~ImageCache() = default;

void ImageCache::decodeAhead(std::unique_ptr<ImagePreloader> preloader) {
  settle();
  preloader_ = std::move(preloader);
}

void ImageCache::settle() {
  if (!preloader_) return;
  for (const std::string& name : preloader_->finishAll()) {
    log_.warn("cannot load image \"" + name + "\"; drawing a placeholder");
  }
}

std::string ImageCache::resolve(const std::string& name) const {
  if (name.empty() || name[0] == '/' || root_.empty()) return name;
  if (!language_dir_.empty()) {
    std::string own = root_ + "/" + language_dir_ + "/" + name;
    std::error_code error;
    if (std::filesystem::is_regular_file(own, error)) return own;
  }
  return root_ + "/" + name;
}

const Image* ImageCache::get(const std::string& name) {
  auto it = images_.find(name);
  if (it != images_.end()) return it->second ? it->second.get() : &placeholder_;
  requested_.push_back(name);
  ++decodes_;
  const std::string path = resolve(name);
  if (preloader_) {
    if (std::optional<PixelSize> size = pngFileSize(path)) {
      auto& slot = images_[name];
      slot = std::make_unique<Image>(Image{name, size->width, size->height, {}});
      preloader_->queue(*slot, path);
      return slot.get();
    }
  }
  std::optional<Image> image = decoder_.decodeFile(path);
  std::unique_ptr<Image> stored;
  if (image) {
    image->name = name;
    stored = std::make_unique<Image>(std::move(*image));
  } else {
    std::string why = decoder_.lastError();
    log_.warn("cannot load image \"" + name + "\"" + (why.empty() ? "" : ": " + why) +
              "; drawing a placeholder");
  }
  const Image* result = stored ? stored.get() : &placeholder_;
  images_.emplace(name, std::move(stored));
  return result;
}

const Image* ImageCache::put(const std::string& key, Image image) {
  // An image being decoded under this key is about to be freed.
  if (auto it = images_.find(key); it != images_.end() && it->second) waitForPixels(*it->second);
  image.name = key;
  auto& slot = images_[key];
  slot = std::make_unique<Image>(std::move(image));
  return slot.get();
}

}  // namespace engine
