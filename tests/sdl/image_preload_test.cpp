// Pictures decoded on worker threads: the size is there at once, the pixels are those a
// decode on the spot gives, a file that fails is reported when the cache settles, once,
// whatever the workers' speed, and a cache that goes with decodes waiting drops them and ends
// its workers.
#include "engine/image/image_preload.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/log/log.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ImagePreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kCanDecodeAhead) GTEST_SKIP() << "no threads in this build: pictures decode on the spot";
    dir_ = testing_support::makeScratchDir("cradle_preload");
    ASSERT_FALSE(dir_.empty());
    cache_.decodeAhead(
        std::make_unique<ImagePreloader>([] { return std::make_unique<SdlImageDecoder>(); }, 2));
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A w x h picture whose pixels count up, saved as a PNG.
  fs::path savePng(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w * 4; ++x) row[x] = std::uint8_t(x * 7 + y * 13);
    }
    fs::path path = dir_ / name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }

  int warnings(const std::string& text) {
    int n = 0;
    for (const LogLine& line : log_.lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  fs::path dir_;
  SdlImageDecoder decoder_;
  Log log_;
  ImageCache cache_{decoder_, log_, ""};
};

TEST_F(ImagePreloadTest, SizeAtOncePixelsAsADecodeOnTheSpotGives) {
  std::vector<fs::path> files;
  for (int i = 0; i < 6; ++i)
    files.push_back(savePng("p" + std::to_string(i) + ".png", 40 + i, 30));
  std::vector<const Image*> images;
  for (const fs::path& f : files) images.push_back(cache_.get(f.string()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    ASSERT_NE(images[i], nullptr);
    EXPECT_EQ(images[i]->width, 40 + int(i));
    EXPECT_EQ(images[i]->height, 30);
    waitForPixels(*images[i]);
    std::optional<Image> direct = decoder_.decodeFile(files[i].string());
    ASSERT_TRUE(direct);
    EXPECT_EQ(images[i]->rgba, direct->rgba);
    EXPECT_EQ(cache_.get(files[i].string()), images[i]);  // decoded once
  }
  cache_.settle();
  EXPECT_EQ(warnings("cannot load image"), 0);
}

TEST_F(ImagePreloadTest, BrokenBodyIsReportedOnceWhenTheCacheSettles) {
  fs::path good = savePng("good.png", 64, 64);
  // The header of a good file and then nothing worth decoding.
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir_ / "broken.png", std::ios::binary) << bytes.substr(0, 40) << "garbage";
  const Image* broken = cache_.get((dir_ / "broken.png").string());
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->width, 64);
  cache_.settle();
  EXPECT_EQ(warnings("cannot load image"), 1);
  // It keeps the size its header gave and shows the placeholder's squares at that size.
  ASSERT_EQ(broken->rgba.size(), std::size_t(64 * 64 * 4));
  EXPECT_EQ(broken->rgba[0], 255);
  EXPECT_EQ(broken->rgba[1], 0);
  cache_.settle();
  EXPECT_EQ(warnings("cannot load image"), 1);
}

TEST_F(ImagePreloadTest, FilesWithoutAReadableHeaderAreDecidedAtOnce) {
  std::ofstream(dir_ / "text.png") << "not a picture";
  EXPECT_TRUE(cache_.isPlaceholder(cache_.get((dir_ / "text.png").string())));
  EXPECT_TRUE(cache_.isPlaceholder(cache_.get((dir_ / "missing.png").string())));
  EXPECT_EQ(warnings("cannot load image"), 2);
  EXPECT_FALSE(pngFileSize((dir_ / "missing.png").string()));
}

TEST_F(ImagePreloadTest, AHeaderPastTheLimitsIsRefusedAtOnce) {
  fs::path good = savePng("good.png", 64, 64);
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes[18] = bytes[22] = char(0x75);  // 30000x30000 (0x7530) declared
  bytes[19] = bytes[23] = char(0x30);
  bytes[16] = bytes[17] = bytes[20] = bytes[21] = 0;
  std::ofstream(dir_ / "huge.png", std::ios::binary) << bytes;
  EXPECT_FALSE(pngFileSize((dir_ / "huge.png").string()));
  const Image* huge = cache_.get((dir_ / "huge.png").string());
  EXPECT_TRUE(cache_.isPlaceholder(huge));
  EXPECT_EQ(huge->width, kPlaceholderSide);
  EXPECT_EQ(warnings("past the limit"), 1);
}

// What the workers' decoders do, for the test that watches them. Every decode waits at a gate
// the test opens, so the test knows which decodes were under way when the cache went.
struct DecodeWatch {
  std::mutex mutex;
  std::condition_variable changed;
  int decoders = 0, begun = 0, finished = 0;
  bool open = false;

  // Waits, at most a minute (a test that fails must not hang), until `until` holds.
  bool waitFor(const std::function<bool()>& until) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::minutes(1), until);
  }
  void change(const std::function<void()>& what) {
    {
      std::lock_guard lock(mutex);
      what();
    }
    changed.notify_all();
  }
};

class GatedDecoder : public ImageDecoder {
 public:
  explicit GatedDecoder(DecodeWatch& watch) : watch_(watch) {
    watch_.change([this] { ++watch_.decoders; });
  }
  ~GatedDecoder() override {
    watch_.change([this] { --watch_.decoders; });
  }
  std::optional<Image> decodeFile(const std::string& path) override {
    watch_.change([this] { ++watch_.begun; });
    watch_.waitFor([this] { return watch_.open; });
    std::optional<Image> image = decoder_.decodeFile(path);
    watch_.change([this] { ++watch_.finished; });
    return image;
  }
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) override {
    return decoder_.decodeMemory(data, size);
  }

 private:
  DecodeWatch& watch_;
  SdlImageDecoder decoder_;
};

// The cache goes (the game quits during a fade) while both workers are busy and more pictures
// wait: those waiting are dropped, not decoded; those begun finish; and every worker has ended
// before the cache is gone.
TEST_F(ImagePreloadTest, ACacheThatGoesDropsWhatWaitsAndEndsItsWorkers) {
  constexpr int kWorkers = 2, kPictures = 20;
  DecodeWatch watch;
  auto cache = std::make_unique<ImageCache>(decoder_, log_, "");
  cache->decodeAhead(std::make_unique<ImagePreloader>(
      [&watch] { return std::make_unique<GatedDecoder>(watch); }, kWorkers));
  const fs::path picture = savePng("picture.png", 64, 64);
  std::shared_future<void> last;
  for (int i = 0; i < kPictures; ++i) {
    const fs::path copy = dir_ / ("copy" + std::to_string(i) + ".png");
    fs::copy_file(picture, copy);
    last = cache->get(copy.string())->pixels_ready;
  }
  auto openGate = [&watch] { watch.change([&watch] { watch.open = true; }); };
  if (!watch.waitFor([&watch] { return watch.begun == kWorkers; })) {
    openGate();
    FAIL() << "the workers did not start";
  }

  std::thread closing([&cache] { cache.reset(); });
  // The last picture's decode never runs: its promise breaks as the cache drops the queue.
  const bool dropped = last.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
  openGate();
  closing.join();
  ASSERT_TRUE(dropped);
  EXPECT_THROW(last.get(), std::future_error);
  EXPECT_EQ(watch.begun, kWorkers);
  EXPECT_EQ(watch.finished, kWorkers);
  EXPECT_EQ(watch.decoders, 0) << "a worker lives on";
}

}  // namespace
}  // namespace engine
