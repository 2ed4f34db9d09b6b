// Shared by the frame benchmarks: an engine with the phone's 768x1024 view drawing into a
// software canvas, pictures made in memory and particle definitions written to a temp folder,
// so nothing depends on the asset pack.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/engine.h"
#include "engine/image/image.h"
#include "engine/render/sdl/software_canvas.h"
#include "engine/scene/layer.h"

namespace cradle::bench {

inline constexpr int kWidth = 768;
inline constexpr int kHeight = 1024;
inline constexpr float kStep = 1.0f / 60;

// "toy_64x64.png" decodes to a 64x64 white disc with a soft edge; sprites and particles both
// blend, as the game's pictures do.
inline engine::Image discImage(int w, int h) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
      float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
      std::uint8_t* p = image.rgba.data() + (std::size_t(y) * w + x) * 4;
      p[0] = 255;
      p[1] = std::uint8_t(200 + 55 * a);
      p[2] = 180;
      p[3] = std::uint8_t(a * 255);
    }
  }
  return image;
}

class DiscImages : public engine::ImageDecoder {
 public:
  std::optional<engine::Image> decodeFile(const std::string& path) override {
    std::string name = std::filesystem::path(path).filename().string();
    auto underscore = name.find_last_of('_');
    int w = 0, h = 0;
    if (underscore == std::string::npos ||
        std::sscanf(name.c_str() + underscore + 1, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
      return std::nullopt;
    }
    return discImage(w, h);
  }
  std::optional<engine::Image> decodeMemory(const std::uint8_t*, std::size_t) override {
    return std::nullopt;
  }
};

// A burst of 50 particles living 1 s each; `duration` < 0 emits forever.
inline std::string burstPlist(float duration) {
  auto real = [](const char* key, float v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>\n";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" +
         real("emitterType", 0) + real("maxParticles", 50) + real("duration", duration) +
         real("emissionRate", 100) + real("particleLifespan", 1) + real("angle", 90) +
         real("angleVariance", 180) + real("speed", 60) + real("speedVariance", 20) +
         real("gravityy", -40) + real("startParticleSize", 24) +
         real("startParticleSizeVariance", 6) + real("finishParticleSize", 8) +
         real("rotationEnd", 360) + real("startColorRed", 1) + real("startColorGreen", 0.9f) +
         real("startColorBlue", 0.5f) + real("startColorAlpha", 1) + real("finishColorAlpha", 0) +
         "<key>blendFuncSource</key><integer>770</integer>\n"
         "<key>blendFuncDestination</key><integer>1</integer>\n"
         "<key>textureFileName</key><string>spark_32x32.png</string>\n</dict></plist>\n";
}

// A private folder for definition files, removed when the benchmark ends.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cradle_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes `text` to `name` in the folder and returns its full path ("" on failure).
  std::string write(const std::string& name, const std::string& text) const {
    if (path_.empty()) return {};
    std::string file = path_ + "/" + name;
    std::ofstream(file) << text;
    return file;
  }

 private:
  std::string path_;
};

// An engine showing one layer, one point per pixel, drawing into a 768x1024 software canvas.
class BenchEngine {
 public:
  BenchEngine() : engine_(engine::EngineConfig{}, images_) {
    auto& director = engine_.director();
    director.setView(std::make_unique<engine::View>("bench", engine::Size{kWidth, kHeight}));
    director.view()->setDesignResolution({kWidth, kHeight}, engine::ResolutionPolicy::kFixedHeight);
    auto scene = std::make_unique<engine::Scene>(engine_);
    layer_ = scene->addChild(std::make_unique<engine::Layer>(engine_, "BenchLayer"));
    director.runWithScene(std::move(scene));
    canvas_ = engine::SoftwareCanvas::create(kWidth, kHeight);
  }

  bool ok() const { return canvas_ != nullptr; }
  engine::Engine& engine() { return engine_; }
  engine::Layer& layer() { return *layer_; }
  void step() { engine_.step(kStep); }
  void draw() { engine_.draw(canvas_->renderer()); }
  void frame() {
    step();
    draw();
  }
  void run(float seconds) {
    for (int i = 0; i < int(seconds / kStep); ++i) frame();
  }

 private:
  DiscImages images_;
  engine::Engine engine_;
  engine::Layer* layer_ = nullptr;
  std::unique_ptr<engine::SoftwareCanvas> canvas_;
};

}  // namespace cradle::bench
