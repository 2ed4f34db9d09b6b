// Decoded pictures, shared by every sprite that shows them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Log;

// Which part of a picture shows: found once from its pixels, so opaque backgrounds skip
// blending and face-sized overlays draw only where they have pixels (see findCoverage).
struct ImageCoverage {
  // The smallest box of texels (rows top to bottom) holding every pixel with alpha > 0;
  // empty (w == 0) for an image that shows nothing.
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;  // every pixel has alpha 255
};

struct Image;

// Holds a picture's decoded pixels for those that draw it. A renderer that keeps all it draws
// of a picture in a form of its own (a large background scaled to the screen) lets the
// pixels go, and takes them back should it need another form.
class PixelKeeper {
 public:
  virtual void letGo(const Image& image) = 0;
  // The pixels again, decoded at once; false when they cannot come back.
  virtual bool takeBack(const Image& image) = 0;

 protected:
  ~PixelKeeper() = default;
};

// RGBA8 pixels, rows top to bottom, not premultiplied.
struct Image {
  std::string name;  // the file name as the game asked for it
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  // Valid while a worker decodes the pixels: the size is final at once, `rgba` only once this
  // is ready. Whatever reads the pixels calls waitForPixels first.
  std::shared_future<void> pixels_ready = {};
  // The coverage of the pixels at `coverage_of`, kept by findCoverage.
  mutable std::optional<ImageCoverage> coverage = {};
  mutable const std::uint8_t* coverage_of = nullptr;
  // Where the pixels come from again once let go; nullptr: they are never let go. A picture
  // with a keeper lives, and keeps its file's pixels, as long as the keeper.
  PixelKeeper* keeper = nullptr;
  // Let go while a renderer draws its own form of them: `rgba` is empty, the size and the
  // coverage stay.
  bool pixels_let_go = false;
};

inline void waitForPixels(const Image& image) {
  if (image.pixels_ready.valid()) image.pixels_ready.wait();
}

inline bool pixelsReady(const Image& image) {
  return !image.pixels_ready.valid() ||
         image.pixels_ready.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

class DecodeBudget;
class ImagePreloader;

// Backend that turns encoded bytes (PNG) into pixels.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  virtual std::optional<Image> decodeFile(const std::string& path) = 0;
  virtual std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) = 0;
  // Why the last decode gave nothing, for the log line that names the file ("" if unknown).
  virtual std::string lastError() const { return ""; }
};

// Side of the square a missing image draws as, in pixels: large enough to find and press.
inline constexpr int kPlaceholderSide = 64;
// Fills `image`, at its own size, with the placeholder's magenta and black squares.
void paintPlaceholder(Image& image);

// Each file is decoded once per cache. A missing, broken or over-limit file gives the shared
// placeholder and one warning naming it, so what shows it stays visible and reachable.
class ImageCache final : public PixelKeeper {
 public:
  // Images of `language` other than English come from the root's i18n/<language>/ folder
  // where it has them, under the pack's rules (language_picture.h): a folder that leads out
  // of the pack, or a picture that may not stand in for the English one, is refused with
  // one warning and the English picture shown.
  ImageCache(ImageDecoder& decoder, Log& log, std::string asset_root, std::string language = "en");
  ~ImageCache();

  // `name` is relative to the asset root (or absolute). Never nullptr.
  const Image* get(const std::string& name);
  // Asks for `name` ahead of showing it: with decodeAhead, it decodes in the background.
  void preload(const std::string& name) { get(name); }
  // While prefetching is on (setPrefetching): has the decoders start on `name` for a scene
  // still to come, quietly. A file that cannot be, or does not fit the budget now, is left
  // to the scene's own get(), which reports it as ever; a picture asked for only this way
  // is not yet in requested().
  void prefetch(const std::string& name);
  void setPrefetching(bool on) { prefetching_ = on; }
  bool isPlaceholder(const Image* image) const { return image == &placeholder_; }
  // Registers pixels decoded elsewhere (an embedded particle texture) under `key`.
  const Image* put(const std::string& key, Image image);

  // The file `name` is read from: the language's own picture once it is found fit, else
  // the pack's.
  std::string resolve(const std::string& name);
  const std::string& assetRoot() const { return root_; }
  ImageDecoder& decoder() { return decoder_; }
  std::size_t decodeCount() const { return decodes_; }
  // Every name asked for, in first-request order (for the asset-list check).
  const std::vector<std::string>& requested() const { return requested_; }

  // From now on PNG files are decoded by `preloader`'s workers: get() reads the size from the
  // header and returns at once. Files whose header does not read, or declares a size past the
  // limits, are decoded at once as before (and so refused with their reason).
  void decodeAhead(std::unique_ptr<ImagePreloader> preloader);
  // Waits for every decode under way and warns of those that failed (they keep the size their
  // header gave and draw the placeholder's squares at it). The
  // engine calls it when a scene comes on screen, so the log is the same however fast the
  // workers are.
  void settle();
  // As settle, but warns only of the decodes finished by now, without waiting for the rest.
  void reportDecoded();
  // Without decoding threads: decodes waiting pictures on this thread for about `slice`;
  // false when none waits (or the workers decode them).
  bool decodeFor(std::chrono::microseconds slice);
  // Pictures asked for wait to be decoded on this thread (decodeFor, or where first drawn).
  bool decodesOnThisThread() const;

  // Counts decoded pixels against `budget`. `frame` is the engine's frame number and
  // `oldest_scene` the frame the oldest live scene was made in: a picture not asked for since
  // then is shown by no live scene, so it is the first to go when the budget runs out.
  void useBudget(DecodeBudget& budget, std::function<std::uint64_t()> frame,
                 std::function<std::uint64_t()> oldest_scene);
  // Lets go of the pixels of pictures no live scene has asked for (those of scenes gone),
  // budget or not: a scene that asks for one again has it decoded again, as the first time.
  // The engine calls it when a scene has gone.
  void dropUnshown() { reclaim(); }
  // The decoded pixels held (or being decoded) under the budget now, in bytes.
  std::uint64_t decodedBytes() const;
  // Frees the pixels of one of this cache's pictures that a renderer keeps its own form of.
  void letGo(const Image& image) override;
  // Decodes them again on the spot, counted against the budget.
  bool takeBack(const Image& image) override;
  // Pictures whose pixels were taken back after they were let go.
  std::size_t takenBack() const { return taken_back_; }

 private:
  // What the budget knows of a cached picture.
  struct Held {
    std::uint64_t asked = 0;  // frame of the last get()
    std::uint64_t bytes = 0;  // counted against the budget
    bool pinned = false;      // registered by put(): its holder keeps the pointer
  };
  // Counts `bytes` for `name`; false, after one warning for the first refusal, past the budget.
  bool admit(const std::string& name, std::uint64_t bytes);
  // Frees the pixels of pictures no live scene has asked for.
  void reclaim();
  // Decodes a dropped picture again into the same image (on the workers, as the first time,
  // when they decode); false when it cannot.
  bool restore(const std::string& name, Image& image);
  // Decodes an admitted picture's file again, here and now, into the same image; when it
  // cannot, its admission is undone.
  bool decodeAgain(const std::string& name, Image& image);
  // The budget takes back what it counted for a picture's pixels (a budget is in use).
  void giveBack(Held& held);
  static std::uint64_t pixelBytes(const Image& image) {
    return std::uint64_t(image.width) * std::uint64_t(image.height) * 4;
  }

  ImageDecoder& decoder_;
  Log& log_;
  std::string root_;
  std::string language_dir_;  // "" for English
  // Whether each name asked for has a language picture fit to stand in, decided once.
  std::map<std::string, bool> language_fit_;
  bool languageFits(const std::string& name, const std::string& own, const std::string& common);
  Image placeholder_;
  std::map<std::string, std::unique_ptr<Image>> images_;  // nullptr marks a failed file
  std::vector<std::string> requested_;
  std::set<std::string> prefetched_;  // decoding or decoded ahead, not yet asked for
  bool prefetching_ = false;
  std::size_t decodes_ = 0;
  std::size_t taken_back_ = 0;
  // This cache's own picture behind `image`; nullptr for any other.
  Image* own(const Image& image);
  DecodeBudget* budget_ = nullptr;
  std::function<std::uint64_t()> frame_, oldest_scene_;
  std::map<std::string, Held> held_;
  std::unique_ptr<ImagePreloader> preloader_;  // after images_: its workers stop first
};

}  // namespace engine
