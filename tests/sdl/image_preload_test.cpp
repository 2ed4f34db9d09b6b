// Pictures decoded on worker threads: the size is there at once, the pixels are those a
// decode on the spot gives, and a file that fails is reported when the cache settles, once,
// whatever the workers' speed.
#include "engine/image/image_preload.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

TEST_F(ImagePreloadTest, CacheGoesWithDecodesStillQueued) {
  fs::path big = savePng("big.png", 512, 512);
  for (int i = 0; i < 20; ++i) {
    fs::path copy = dir_ / ("copy" + std::to_string(i) + ".png");
    fs::copy_file(big, copy);
    cache_.get(copy.string());
  }
  // TearDown removes the files; the cache (and its workers) go first, with work left.
}

}  // namespace
}  // namespace engine
