// Play on a real screen never waits for a picture: a fade whose next scene's pictures are not
// decoded at its middle holds its dark frame, drawn, with no game time passing, and shows the
// scene once they are; pictures asked for ahead are decoded before the scene that wants them;
// a build without threads decodes them on the game thread a slice at a time. Headless, the
// fade's middle waits for them instead, so every run is the same frame for frame.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/director/director.h"
#include "engine/engine.h"
#include "engine/event/listener.h"
#include "engine/image/image_preload.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/log/log.h"
#include "engine/render/sdl/software_canvas.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 32;
constexpr float kStep = 1.0f / 60.0f;

// Holds every decode until it is opened.
class Gate {
 public:
  void wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }
  void set(bool open) {
    {
      std::lock_guard lock(mutex_);
      open_ = open;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = true;
};

class GatedDecoder : public ImageDecoder {
 public:
  explicit GatedDecoder(Gate& gate) : gate_(gate) {}
  std::optional<Image> decodeFile(const std::string& path) override {
    gate_.wait();
    return decoder_.decodeFile(path);
  }
  std::optional<Image> decodeMemory(const std::uint8_t* data, std::size_t size) override {
    return decoder_.decodeMemory(data, size);
  }

 private:
  Gate& gate_;
  SdlImageDecoder decoder_;
};

class LivePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::makeScratchDir("cradle_live_pictures");
    ASSERT_FALSE(dir_.empty());
    savePng("red.png", {220, 30, 30});
    savePng("green.png", {30, 200, 60});
    canvas_ = SoftwareCanvas::create(kSide, kSide);
    ASSERT_TRUE(canvas_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  void savePng(const std::string& name, std::array<std::uint8_t, 3> rgb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kSide; ++y) {
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < kSide; ++x) {
        row[x * 4] = rgb[0], row[x * 4 + 1] = rgb[1], row[x * 4 + 2] = rgb[2], row[x * 4 + 3] = 255;
      }
    }
    EXPECT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  std::unique_ptr<Engine> makeEngine(int threads) {
    auto engine = std::make_unique<Engine>(
        EngineConfig{.asset_root = dir_.string(), .host_activity_class = "org/cradle/Test"},
        decoder_);
    engine->images().decodeAhead(std::make_unique<ImagePreloader>(
        [this] { return std::make_unique<GatedDecoder>(gate_); }, threads));
    engine->director().setView(std::make_unique<View>("test", Size{kSide, kSide}));
    engine->director().view()->setDesignResolution({kSide, kSide}, ResolutionPolicy::kFixedHeight);
    return engine;
  }
  static std::unique_ptr<Scene> sceneOf(Engine& engine, const std::string& file) {
    auto scene = std::make_unique<Scene>(engine);
    Sprite* sprite = scene->addChild(std::make_unique<Sprite>(engine, file));
    sprite->setPosition({kSide / 2.0f, kSide / 2.0f});
    return scene;
  }
  // One frame as a window plays it; the colour at the middle of what it shows.
  std::array<std::uint8_t, 3> frame(Engine& engine) {
    engine.step(kStep);
    engine.draw(canvas_->renderer());
    const std::vector<std::uint8_t>& pixels = *canvas_->sdlRenderer().framePixels();
    const std::size_t at = (std::size_t(kSide / 2) * kSide + kSide / 2) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }

  fs::path dir_;
  SdlImageDecoder decoder_;
  Gate gate_;
  std::unique_ptr<SoftwareCanvas> canvas_;
};

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kBlack{0, 0, 0}, kRed{220, 30, 30}, kGreen{30, 200, 60};

TEST_F(LivePicturesTest, AFadeHoldsItsDarkFrameUntilTheNextScenesPicturesAreDecoded) {
  for (int threads : {2, 0}) {
    if (threads > 0 && !kCanDecodeAhead) continue;  // a build without threads has no workers
    SCOPED_TRACE(std::to_string(threads) + " decoding threads");
    gate_.set(true);
    auto engine = makeEngine(threads);
    engine->setLivePictures(true);
    engine->director().runWithScene(sceneOf(*engine, "red.png"));
    engine->images().settle();  // the first scene too shows once its pictures are decoded
    for (int i = 0; i < 10; ++i) frame(*engine);
    EXPECT_EQ(frame(*engine), kRed);
    // A quarter second without decoding: the fade reaches its middle and holds there.
    gate_.set(threads == 0);  // the frames' own slices decode them: nothing to hold there
    engine->director().replaceScene(sceneOf(*engine, "green.png"), 0.5f);
    if (threads > 0) {
      const std::uint64_t start = engine->frame();
      int held = 0;
      for (int i = 0; i < 60; ++i) {
        EXPECT_NE(frame(*engine), kGreen) << "frame " << i;
        held += engine->holdingForPictures();
      }
      EXPECT_GT(held, 40);
      EXPECT_EQ(frame(*engine), kBlack);  // drawn dark, every frame
      EXPECT_LT(engine->frame() - start, 20u) << "no game time passes while it holds";
      EXPECT_TRUE(engine->director().showingOutgoing());
      gate_.set(true);
      engine->images().settle();  // the workers' decodes, done as they would be in real time
    }
    // Once they are decoded the fade goes on from its middle: the new scene comes up.
    Rgb last{};
    for (int i = 0; i < 60; ++i) {
      last = frame(*engine);
      if (!engine->director().showingOutgoing()) {
        EXPECT_FALSE(engine->holdingForPictures());
      }
    }
    EXPECT_EQ(last, kGreen);
    EXPECT_FALSE(engine->director().inTransition());
  }
}

// A finger that goes down before a fade and lifts while the fade holds is over: the next
// touch, on the new scene, is a touch of its own and not a second finger.
TEST_F(LivePicturesTest, ALiftDroppedWhileAFadeHoldsEndsTheTouch) {
  if (!kCanDecodeAhead) GTEST_SKIP() << "no threads in this build: the decoder cannot be held";
  auto engine = makeEngine(2);
  engine->setLivePictures(true);
  int began[2] = {0, 0};
  auto listening = [&](const std::string& file, int& count) {
    std::unique_ptr<Scene> scene = sceneOf(*engine, file);
    auto touch = std::make_unique<TouchListener>();
    touch->on_began = [&count](const Touch&) { return ++count, true; };
    scene->addListener(std::move(touch));
    return scene;
  };
  const Vec2 middle{kSide / 2.0f, kSide / 2.0f};
  engine->director().runWithScene(listening("red.png", began[0]));
  engine->images().settle();
  for (int i = 0; i < 10; ++i) frame(*engine);
  engine->postInput({InputKind::kTouchDown, middle});
  frame(*engine);
  EXPECT_EQ(began[0], 1);
  gate_.set(false);
  engine->director().replaceScene(listening("green.png", began[1]), 0.5f);
  for (int i = 0; i < 60 && !engine->holdingForPictures(); ++i) frame(*engine);
  ASSERT_TRUE(engine->holdingForPictures());
  engine->postInput({InputKind::kTouchUp, middle});
  frame(*engine);
  EXPECT_TRUE(engine->holdingForPictures());
  gate_.set(true);
  engine->images().settle();
  for (int i = 0; i < 60; ++i) frame(*engine);
  ASSERT_FALSE(engine->director().inTransition());
  EXPECT_EQ(frame(*engine), kGreen);
  engine->postInput({InputKind::kTouchDown, middle});
  frame(*engine);
  EXPECT_EQ(began[1], 1) << "the new scene hears the next touch";
}

TEST_F(LivePicturesTest, TheFirstSceneShowsDarkUntilItsPicturesAreDecoded) {
  if (!kCanDecodeAhead) GTEST_SKIP() << "no threads in this build: pictures decode on the spot";
  auto engine = makeEngine(2);
  engine->setLivePictures(true);
  gate_.set(false);
  engine->director().runWithScene(sceneOf(*engine, "red.png"));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(frame(*engine), kBlack);
    EXPECT_TRUE(engine->holdingForPictures());
  }
  EXPECT_EQ(engine->frame(), 0u);
  gate_.set(true);
  engine->images().settle();
  frame(*engine);  // held once more while they are made ready for the renderer
  EXPECT_EQ(frame(*engine), kRed);
  EXPECT_EQ(engine->frame(), 1u);
}

TEST_F(LivePicturesTest, HeadlessTheFadesMiddleWaitsForThePicturesWithoutAHeldFrame) {
  if (!kCanDecodeAhead) GTEST_SKIP() << "no threads in this build: pictures decode on the spot";
  auto engine = makeEngine(2);
  engine->director().runWithScene(sceneOf(*engine, "red.png"));
  frame(*engine);
  gate_.set(false);
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    gate_.set(true);
  });
  engine->director().replaceScene(sceneOf(*engine, "green.png"), 0.5f);
  const std::uint64_t start = engine->frame();
  Rgb last{};
  for (int i = 0; i < 40; ++i) {
    last = frame(*engine);
    EXPECT_FALSE(engine->holdingForPictures());
  }
  opener.join();
  EXPECT_EQ(engine->frame() - start, 40u);
  EXPECT_EQ(last, kGreen);
}

TEST_F(LivePicturesTest, APrefetchedPictureIsDecodedAheadAndCountsAsAskedForWhenAsked) {
  if (!kCanDecodeAhead) GTEST_SKIP() << "no threads in this build: nothing decodes ahead";
  Log log;
  ImageCache cache(decoder_, log, dir_.string());
  cache.decodeAhead(
      std::make_unique<ImagePreloader>([] { return std::make_unique<SdlImageDecoder>(); }, 2));
  cache.prefetch("red.png");
  EXPECT_EQ(cache.decodeCount(), 0u) << "prefetching is off";
  cache.setPrefetching(true);
  cache.prefetch("red.png");
  cache.prefetch("missing.png");  // left to the scene that asks for it
  cache.settle();
  EXPECT_TRUE(cache.requested().empty());
  EXPECT_TRUE(log.lines().empty());
  const Image* red = cache.get("red.png");
  EXPECT_TRUE(pixelsReady(*red));
  ASSERT_EQ(red->rgba.size(), std::size_t(kSide * kSide * 4));
  EXPECT_EQ(red->rgba[0], 220);
  EXPECT_TRUE(cache.isPlaceholder(cache.get("missing.png")));
  EXPECT_EQ(cache.requested(), (std::vector<std::string>{"red.png", "missing.png"}));
  EXPECT_EQ(cache.decodeCount(), 2u);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LivePicturesTest, WithoutThreadsPicturesDecodeASliceAtATimeOrWhenFirstNeeded) {
  for (int i = 0; i < 3; ++i) savePng("p" + std::to_string(i) + ".png", {std::uint8_t(i), 9, 9});
  Log log;
  ImageCache cache(decoder_, log, dir_.string());
  cache.decodeAhead(
      std::make_unique<ImagePreloader>([] { return std::make_unique<SdlImageDecoder>(); }, 0));
  const Image* p[3];
  for (int i = 0; i < 3; ++i) p[i] = cache.get("p" + std::to_string(i) + ".png");
  for (const Image* image : p) EXPECT_FALSE(pixelsReady(*image));
  EXPECT_TRUE(cache.decodeFor(std::chrono::microseconds(0)));  // one picture at the least
  EXPECT_TRUE(pixelsReady(*p[0]));
  EXPECT_FALSE(pixelsReady(*p[1]));
  waitForPixels(*p[2]);  // drawn before its turn: decoded on the spot
  ASSERT_EQ(p[2]->rgba.size(), std::size_t(kSide * kSide * 4));
  EXPECT_EQ(p[2]->rgba[0], 2);
  EXPECT_FALSE(cache.decodeFor(std::chrono::seconds(1)));
  EXPECT_TRUE(pixelsReady(*p[1]));
  EXPECT_EQ(p[1]->rgba[0], 1);
  EXPECT_FALSE(cache.decodeFor(std::chrono::seconds(1)));
}

}  // namespace
}  // namespace engine
