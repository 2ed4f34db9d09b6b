/*
 * Hands out pictures by name and keeps their decoded bytes within a shared budget. get looks in
 * images_ first, then finds the file through resolve, has admit reserve its bytes and decodes it,
 * through the preloader when it can. held_ records what a name holds and when it was last asked
 * for; reclaim uses that to drop pixels but not the Image, so pointers outlive a reclaim and get
 * can fill them again. useBudget has to come before the first get, or a picture loaded earlier
 * counts as dropped and is decoded again.
 */
#include "engine/image/image.h"

#include <filesystem>
#include <system_error>

#include "engine/core/decode_budget.h"
#include "engine/image/image_preload.h"
#include "engine/image/language_picture.h"
#include "engine/log/log.h"

namespace engine {

// Magenta and black squares: no picture of the game looks like it, on any background.
void paintPlaceholder(Image& image) {
  constexpr int kSquare = 8;
  image.rgba.clear();
  image.rgba.reserve(std::size_t(image.width) * std::size_t(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Pixel (8, 0) gives 1 + 0, odd and so black; (8, 8) gives 1 + 1, even and so magenta.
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
      placeholder_(makePlaceholder()) {
  if (language_dir_.empty() || root_.empty()) return;
  const std::string folder = root_ + "/" + language_dir_;
  std::error_code error;
  // A missing folder is not warned of: language_dir_ stays set, and languageFits finds no picture
  // there and falls back to the common one.
  if (!std::filesystem::exists(folder, error)) return;
  if (std::string why = languageFolderProblem(root_, folder); !why.empty()) {
    log_.warn("cannot use the language folder \"" + language_dir_ + "\": " + why +
              "; drawing the English pictures");
    language_dir_.clear();
  }
}

ImageCache::~ImageCache() {
  // The budget holds a callback that captures this, so it is dropped here, and the bytes still
  // counted go back.
  if (budget_) {
    budget_->forget(this);
    for (const auto& [name, held] : held_) budget_->give(held.bytes);
  }
}

void ImageCache::decodeAhead(std::unique_ptr<ImagePreloader> preloader) {
  // Images already queued get their pixels from the old preloader, so its work is finished before
  // it goes.
  settle();
  preloader_ = std::move(preloader);
}

namespace {

void warnOf(Log& log, const std::vector<ImagePreloader::Failure>& failures) {
  for (const ImagePreloader::Failure& failed : failures) {
    log.warn("cannot load image \"" + failed.name + "\"" +
             (failed.why.empty() ? "" : ": " + failed.why) + "; drawing a placeholder");
  }
}

}  // namespace

void ImageCache::settle() {
  if (preloader_) warnOf(log_, preloader_->finishAll());
}

void ImageCache::reportDecoded() {
  if (preloader_) warnOf(log_, preloader_->takeFinished());
}

bool ImageCache::decodesOnThisThread() const {
  return preloader_ && preloader_->threads() == 0;
}

bool ImageCache::decodeFor(std::chrono::microseconds slice) {
  return decodesOnThisThread() && preloader_->decodeFor(slice);
}

// Gives up in silence when it cannot queue: the name then stays out of images_, and a later get
// tries in full and warns.
void ImageCache::prefetch(const std::string& name) {
  if (!prefetching_ || !preloader_ || images_.count(name)) return;
  const std::string path = resolve(name);
  const std::optional<PixelSize> size = pngFileSize(path);
  if (!size) return;
  // Multiplied in 64 bits, four bytes a pixel: 1024 x 512 comes to 2,097,152.
  const std::uint64_t bytes = std::uint64_t(size->width) * std::uint64_t(size->height) * 4;
  if (budget_) {
    // Never at the cost of what the scenes on screen hold.
    if (budget_->used() + bytes > budget_->limit() || !budget_->take(bytes)) return;
    held_[name] = Held{frame_(), bytes, false};
  }
  auto& slot = images_[name];
  slot = std::make_unique<Image>(Image{name, size->width, size->height, {}});
  slot->keeper = this;
  preloader_->queue(*slot, path);
  prefetched_.insert(name);
}

// With root "pack" and language "de", "star.png" becomes "pack/i18n/de/star.png" if that fits,
// else "pack/star.png"; an absolute name passes unchanged.
std::string ImageCache::resolve(const std::string& name) {
  if (name.empty() || name[0] == '/' || root_.empty()) return name;
  const std::string common = root_ + "/" + name;
  if (language_dir_.empty()) return common;
  const std::string own = root_ + "/" + language_dir_ + "/" + name;
  return languageFits(name, own, common) ? own : common;
}

bool ImageCache::languageFits(const std::string& name, const std::string& own,
                              const std::string& common) {
  // The answer is kept, so a picture that does not fit is checked and warned of once.
  if (auto it = language_fit_.find(name); it != language_fit_.end()) return it->second;
  std::error_code error;
  bool fits = false;
  // symlink_status does not follow links, so a dangling link still counts as present and gets
  // checked instead of being passed over silently.
  if (std::filesystem::exists(std::filesystem::symlink_status(own, error))) {
    const std::string why = languagePictureProblem(own, common);
    fits = why.empty();
    if (!fits) {
      log_.warn("cannot use \"" + language_dir_ + "/" + name + "\": " + why +
                "; drawing the English picture");
    }
  }
  language_fit_.emplace(name, fits);
  return fits;
}

const Image* ImageCache::get(const std::string& name) {
  auto it = images_.find(name);
  // The first get of a prefetched picture is counted like a fresh decode; the erase makes sure it
  // counts once.
  if (it != images_.end() && prefetched_.erase(name) > 0) {
    requested_.push_back(name);
    ++decodes_;
  }
  if (it != images_.end()) {
    // A null entry remembers a failed or refused load, so the file is not tried again on each get.
    if (!it->second) return &placeholder_;
    if (!budget_) return it->second.get();
    Held& held = held_[name];
    held.asked = frame_();
    // Pixels a renderer let go stay with it; those dropped with their scene come back.
    const bool dropped = held.bytes == 0 && !it->second->pixels_let_go;
    // The entry stays after a failed restore, so the next get tries again.
    if (dropped && !restore(name, *it->second)) return &placeholder_;
    return it->second.get();
  }
  requested_.push_back(name);
  ++decodes_;
  const std::string path = resolve(name);
  if (preloader_) {
    // The size alone is enough to reserve the bytes and hand out an Image whose pixels come later.
    // Without it, the decoder below runs at once and its error can be logged.
    if (std::optional<PixelSize> size = pngFileSize(path)) {
      if (!admit(name, std::uint64_t(size->width) * std::uint64_t(size->height) * 4)) {
        images_.emplace(name, nullptr);
        return &placeholder_;
      }
      auto& slot = images_[name];
      slot = std::make_unique<Image>(Image{name, size->width, size->height, {}});
      slot->keeper = this;
      preloader_->queue(*slot, path);
      return slot.get();
    }
  }
  std::optional<Image> image = decoder_.decodeFile(path);
  std::unique_ptr<Image> stored;
  if (image) {
    image->name = name;
    if (admit(name, image->rgba.size())) {
      stored = std::make_unique<Image>(std::move(*image));
      stored->keeper = this;
    }
  } else {
    std::string why = decoder_.lastError();
    log_.warn("cannot load image \"" + name + "\"" + (why.empty() ? "" : ": " + why) +
              "; drawing a placeholder");
  }
  // Taken before stored is moved from; the Image itself keeps its address.
  const Image* result = stored ? stored.get() : &placeholder_;
  images_.emplace(name, std::move(stored));
  return result;
}

const Image* ImageCache::put(const std::string& key, Image image) {
  // An image being decoded under this key is about to be freed.
  if (auto it = images_.find(key); it != images_.end() && it->second) waitForPixels(*it->second);
  image.name = key;
  if (budget_) {
    // The replaced picture's bytes go back first, so the two are not counted together.
    if (Held& old = held_[key]; old.bytes > 0) budget_->give(old.bytes), old.bytes = 0;
    if (!admit(key, image.rgba.size())) return &placeholder_;
    // reclaim passes over pinned pictures: their pixels came from the caller, not from a decode it
    // could repeat.
    held_[key].pinned = true;
  }
  auto& slot = images_[key];
  // This frees the key's earlier Image, so pointers to it end here.
  slot = std::make_unique<Image>(std::move(image));
  return slot.get();
}

// --- the budget over decoded pixels ---

void ImageCache::useBudget(DecodeBudget& budget, std::function<std::uint64_t()> frame,
                           std::function<std::uint64_t()> oldest_scene) {
  budget_ = &budget;
  frame_ = std::move(frame);
  oldest_scene_ = std::move(oldest_scene);
  budget_->addReclaim(this, [this] { reclaim(); });
}

bool ImageCache::admit(const std::string& name, std::uint64_t bytes) {
  if (!budget_) return true;
  Held& held = held_[name];
  // Stamped before take, so a reclaim run to make room sees this picture as in use.
  held.asked = frame_();
  if (budget_->take(bytes)) {
    held.bytes = bytes;
    return true;
  }
  // Only the budget's first refusal is logged, or each further picture that does not fit would add
  // a line.
  if (budget_->refusals() == 1) {
    log_.warn("cannot load image \"" + name + "\": " + budget_->pastText() +
              "; drawing placeholders for it and whatever else does not fit");
  }
  return false;
}

std::uint64_t ImageCache::decodedBytes() const {
  std::uint64_t total = 0;
  for (const auto& [name, held] : held_) total += held.bytes;
  return total;
}

void ImageCache::reclaim() {
  if (!budget_) return;
  const std::uint64_t oldest = oldest_scene_();
  for (auto& [name, held] : held_) {
    // With the oldest scene made in frame 120, a picture last asked for in 119 goes and one asked
    // for in 120 stays.
    if (held.pinned || held.asked >= oldest) continue;
    auto it = images_.find(name);
    if (it == images_.end() || !it->second) continue;
    // Gone with its scene: a scene that asks for it again has it decoded again.
    it->second->pixels_let_go = false;
    // Pixels still being decoded are left alone, since the decoder has yet to fill them.
    if (held.bytes == 0 || !pixelsReady(*it->second)) continue;
    // The swap frees the memory; clear would keep the capacity.
    std::vector<std::uint8_t>().swap(it->second->rgba);
    giveBack(held);
  }
}

void ImageCache::giveBack(Held& held) {
  budget_->give(held.bytes);
  held.bytes = 0;
}

Image* ImageCache::own(const Image& image) {
  auto it = images_.find(image.name);
  // Compared by address as well as name, so the placeholder or a copy is not taken for a cached
  // picture.
  return it != images_.end() && it->second.get() == &image ? it->second.get() : nullptr;
}

void ImageCache::letGo(const Image& image) {
  Image* mine = own(image);
  if (!mine || !pixelsReady(*mine) || mine->rgba.empty()) return;
  std::vector<std::uint8_t>().swap(mine->rgba);
  // Tells get that the empty pixels are intended, so it does not decode them again.
  mine->pixels_let_go = true;
  if (budget_) giveBack(held_[mine->name]);
}

bool ImageCache::takeBack(const Image& image) {
  Image* mine = own(image);
  if (!mine || !mine->pixels_let_go) return mine && !mine->rgba.empty();
  // Decoded here and not queued, because true promises the caller pixels that are already in
  // place.
  if (!admit(mine->name, pixelBytes(*mine)) || !decodeAgain(mine->name, *mine)) return false;
  mine->pixels_let_go = false;
  ++taken_back_;
  return true;
}

bool ImageCache::restore(const std::string& name, Image& image) {
  if (!admit(name, pixelBytes(image))) return false;
  if (preloader_) {
    // True here means queued: the pixels may still be on their way.
    preloader_->queue(image, resolve(name));
    return true;
  }
  return decodeAgain(name, image);
}

bool ImageCache::decodeAgain(const std::string& name, Image& image) {
  std::optional<Image> decoded = decoder_.decodeFile(resolve(name));
  // The Image's size is already known to its holders, so a file that has since changed size is
  // refused.
  if (decoded && decoded->width == image.width && decoded->height == image.height) {
    image.rgba = std::move(decoded->rgba);
    return true;
  }
  // The callers reserved the bytes through admit, so a failed decode has to return them.
  if (budget_) giveBack(held_[name]);
  return false;
}

}  // namespace engine
