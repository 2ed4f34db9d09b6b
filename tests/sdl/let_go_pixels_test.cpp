// A picture larger than the screen is drawn from the part of it scaled to the screen, so its
// decoded pixels are let go; wherever it is needed next they are decoded again, the same. The
// pictures of a scene gone go with it, and a scene come back to draws as it did.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/director/director.h"
#include "engine/engine.h"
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

constexpr int kWidth = 64, kHeight = 48;
constexpr float kStep = 1.0f / 60.0f;

class LetGoPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::makeScratchDir("cradle_let_go");
    ASSERT_FALSE(dir_.empty());
    savePng("big.png", 100, 80);
    savePng("small.png", 20, 10);
    savePng("other.png", 30, 30);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // A w x h picture of ever-changing colours and alphas, saved as a PNG.
  void savePng(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w * 4; ++x) row[x] = std::uint8_t(x * 7 + y * 13 + (x % 4 == 3) * 90);
    }
    EXPECT_EQ(IMG_SavePNG(s, (dir_ / name).c_str()), 0);
    SDL_FreeSurface(s);
  }

  static std::vector<std::uint8_t> frame(SdlRenderer& r, const Image* image,
                                         const ImageCorners& at) {
    r.beginFrame({90, 90, 90, 255});
    r.drawImage(image, at, {255, 255, 255, 255}, BlendMode::kNormal);
    r.endFrame();
    return *r.framePixels();
  }

  fs::path dir_;
  SdlImageDecoder decoder_;
};

// Corners of an upright box: left, top, right, bottom in target pixels.
void box(ImageCorners& c, float l, float t, float r, float b) {
  c[0] = {l, b}, c[1] = {r, b}, c[2] = {r, t}, c[3] = {l, t};
}

TEST_F(LetGoPixelsTest, PixelsLetGoComeBackTheSameWhereverThePictureIsNeededNext) {
  struct Case {
    const char* what;
    ImageCorners next;
  };
  std::vector<Case> cases(4);
  cases[0].what = "at another size";
  box(cases[0].next, -30.5f, -20.2f, 95.1f, 70.6f);
  cases[1].what = "showing another part at the same size";
  box(cases[1].next, -60.3f, -45.4f, 59.7f, 44.6f);
  cases[2].what = "turned";
  cases[2].next[0] = {-10, 60}, cases[2].next[1] = {80, 40}, cases[2].next[2] = {60, -30},
  cases[2].next[3] = {-30, -10};
  cases[3].what = "at its own size";
  box(cases[3].next, -10, -10, 90, 70);
  ImageCorners first;
  box(first, -20.3f, -15.4f, 99.7f, 74.6f);
  std::optional<Image> plain = decoder_.decodeFile(dir_ / "big.png");  // never let go
  ASSERT_TRUE(plain);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    ImageCache cache(decoder_, log, dir_);
    const Image* big = cache.get("big.png");
    auto canvas = SoftwareCanvas::create(kWidth, kHeight);
    auto reference = SoftwareCanvas::create(kWidth, kHeight);
    ASSERT_TRUE(canvas && reference);
    EXPECT_EQ(frame(canvas->sdlRenderer(), big, first),
              frame(reference->sdlRenderer(), &*plain, first));
    EXPECT_TRUE(big->pixels_let_go && big->rgba.empty());
    const std::vector<std::uint8_t> want = frame(reference->sdlRenderer(), &*plain, c.next);
    EXPECT_EQ(frame(canvas->sdlRenderer(), big, c.next), want);
    // Needed again, they stay: no decode on every frame.
    EXPECT_EQ(frame(canvas->sdlRenderer(), big, c.next), want);
    EXPECT_EQ(frame(canvas->sdlRenderer(), big, first),
              frame(reference->sdlRenderer(), &*plain, first));
    EXPECT_EQ(cache.takenBack(), 1u);
  }
}

TEST_F(LetGoPixelsTest, ASceneComeBackToDrawsAsItDidFirst) {
  Engine engine(EngineConfig{.asset_root = dir_.string(), .host_activity_class = "org/cradle/Test"},
                decoder_);
  if (kCanDecodeAhead) {
    engine.images().decodeAhead(
        std::make_unique<ImagePreloader>([] { return std::make_unique<SdlImageDecoder>(); }, 2));
  }
  // A third larger than the points: pictures are scaled, and the big one is larger than
  // the screen.
  engine.director().setView(std::make_unique<View>("test", Size{float(kWidth), float(kHeight)}));
  engine.director().view()->setDesignResolution({48, 36}, ResolutionPolicy::kFixedHeight);
  auto canvas = SoftwareCanvas::create(kWidth, kHeight);
  ASSERT_TRUE(canvas);
  std::vector<const Image*> shown;
  auto show = [&](const std::vector<std::string>& files) {
    auto scene = std::make_unique<Scene>(engine);
    shown.clear();
    for (const std::string& f : files) {
      Sprite* s = scene->addChild(std::make_unique<Sprite>(engine, f));
      s->setPosition({24.0f + float(shown.size()) * 7, 18});
      shown.push_back(s->image());
    }
    if (engine.director().runningScene()) {
      engine.director().replaceScene(std::move(scene), 0.5f);
    } else {
      engine.director().runWithScene(std::move(scene));
    }
    for (int i = 0; i < 60; ++i) {  // through the fade, drawn as a window draws
      engine.step(kStep);
      engine.draw(canvas->renderer());
    }
    return *canvas->sdlRenderer().framePixels();
  };
  const std::vector<std::uint8_t> first = show({"big.png", "small.png"});
  const std::vector<const Image*> pictures = shown;
  EXPECT_TRUE(pictures[0]->pixels_let_go);  // drawn from its part on the screen
  show({"other.png"});
  for (int i = 0; i < 300; ++i) {  // long enough for the renderer to forget what it made
    engine.step(kStep);
    engine.draw(canvas->renderer());
  }
  // Gone with their scene: neither decoded nor let go to a renderer.
  for (const Image* p : pictures) EXPECT_TRUE(p->rgba.empty() && !p->pixels_let_go);
  EXPECT_EQ(show({"big.png", "small.png"}), first);
  EXPECT_EQ(shown, pictures);  // the same pictures, decoded again
}

}  // namespace
}  // namespace engine
