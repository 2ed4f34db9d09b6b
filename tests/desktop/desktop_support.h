// Test support for the desktop program: scratch folders, running `cradle` as a child process
// and reading back the files it writes.
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/shared/game_state.h"
#include "host/desktop/driver.h"
#include "host/desktop/game_entry.h"
#include "tests/support/color_near.h"

namespace cradle::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary one, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "cradle-desktop-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string readText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

inline std::optional<nlohmann::json> readJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

inline const fs::path& cradleBinary() {
  static const fs::path path = fs::path(CRADLE_BINARY_DIR) / "host/desktop/cradle";
  return path;
}

inline fs::path sourcePath(const std::string& relative) {
  return fs::path(CRADLE_SOURCE_DIR) / relative;
}

struct RunResult {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out, err;
};

inline std::string shellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `cradle args...` inside `dir` (its working directory) with no display and no sound;
// `environment` ("NAME=value ...") comes after those settings and so can override them.
inline RunResult runCradle(const fs::path& dir, const std::vector<std::string>& args,
                           const std::string& environment = "") {
  std::string command = "cd " + shellQuote(dir.string()) +
                        " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment + " " +
                        shellQuote(cradleBinary().string());
  for (const std::string& a : args) command += " " + shellQuote(a);
  const fs::path out = dir / ".stdout", err = dir / ".stderr";
  command += " >" + shellQuote(out.string()) + " 2>" + shellQuote(err.string());
  int raw = std::system(command.c_str());
  RunResult result;
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = readText(out);
  result.err = readText(err);
  return result;
}

// A PNG read back with SDL_image, as plain RGBA rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<engine::Color4> pixels;
  engine::Color4 at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline std::optional<Picture> readPng(const fs::path& path) {
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Picture picture{rgba->w, rgba->h, {}};
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = row + x * 4;
      picture.pixels.push_back({p[0], p[1], p[2], p[3]});
    }
  }
  SDL_FreeSurface(rgba);
  return picture;
}

struct WindowSize {
  int width, height;
};
inline std::string sizeName(WindowSize s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}
inline void PrintTo(WindowSize s, std::ostream* out) {
  *out << sizeName(s);
}

// The game with the committed pack, launched in a window of `size`; nullptr if it fails.
// With `stats`, every frame is drawn off-screen as a window draws it, and measured.
inline std::unique_ptr<Driver> startGame(WindowSize size, bool stats = false) {
  MUSIC = 1;
  DriverOptions options;
  options.assets = sourcePath("assets").string();
  options.width = size.width;
  options.height = size.height;
  options.echo_log = false;
  options.stats = stats;
  options.stats_lines = false;
  auto driver = std::make_unique<Driver>(options, cradleGame());
  return driver->launch() ? std::move(driver) : nullptr;
}

// The first node called `name` in a dumped tree, depth first.
inline const nlohmann::json* findNode(const nlohmann::json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  for (const nlohmann::json& child : node.at("children")) {
    if (const nlohmann::json* found = findNode(child, name)) return found;
  }
  return nullptr;
}

// Design units of the 768x1024 frame (y up) to pixels (y down) of a `width` x `height`
// window: one scale for both axes, the largest that fits, the frame centred on whole pixels.
inline engine::Vec2 designToWindow(engine::Vec2 design, int width, int height) {
  const float scale = std::min(width / 768.0f, height / 1024.0f);
  const float left = std::floor((width - 768 * scale) / 2);
  const float bottom = std::floor((height - 1024 * scale) / 2);
  return {left + design.x * scale, height - (bottom + design.y * scale)};
}

// The same with --stretch: the layer factors stretch the frame over whatever width shows.
inline engine::Vec2 designToStretchedWindow(engine::Vec2 design, int width, int height) {
  return {design.x * width / 768, height - design.y * height / 1024};
}

}  // namespace cradle::testing
