// What the page and its tests call: the state dump, replay commands and frame figures.
// Strings are returned in one buffer per function, valid until its next call.
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/shared/game_state.h"
#include "host/desktop/game_entry.h"
#include "host/desktop/replay.h"
#include "host/web/web_host.h"

namespace {

using cradle::WebHost;

const char* keep(std::string& buffer, std::string text) {
  buffer = std::move(text);
  return buffer.c_str();
}

}  // namespace

extern "C" {

// The running game's state dump, as the desktop's `dump` command writes it.
EMSCRIPTEN_KEEPALIVE const char* cradle_dump(WebHost* host) {
  static std::string buffer;
  return keep(buffer, host->driver().dump().dump());
}

// Plays replay commands on the running game at once; "" or the error.
EMSCRIPTEN_KEEPALIVE const char* cradle_run(WebHost* host, const char* script) {
  static std::string buffer;
  std::string error;
  auto parsed = cradle::parseReplay(script, &error);
  if (parsed) host->driver().runScript(*parsed, &error);
  return keep(buffer, error);
}

// A replay on a fresh game, headless and silent, as `cradle --headless --size WxH --replay`
// plays it; returns the final dump, or {"error": ...}. The page's own game carries on.
EMSCRIPTEN_KEEPALIVE const char* cradle_replay(const char* script, int width, int height) {
  static std::string buffer;
  std::string error;
  auto parsed = cradle::parseReplay(script, &error);
  if (!parsed) return keep(buffer, nlohmann::json{{"error", error}}.dump());
  const int page_music = cradle::MUSIC;
  cradle::MUSIC = 1;  // a fresh launch starts with sound on
  nlohmann::json result;
  {
    cradle::DriverOptions options;
    options.assets = WebHost::kAssets;
    options.language = WebHost::language();
    options.width = width;
    options.height = height;
    options.echo_log = false;
    cradle::Driver driver(options, cradle::cradleGame());
    if (!driver.launch())
      result = {{"error", "the game did not start"}};
    else if (!driver.runScript(*parsed, &error))
      result = {{"error", error}};
    else
      result = driver.dump();
  }
  cradle::MUSIC = page_music;
  return keep(buffer, result.dump());
}

// [x, y]: where a design point lies on the page, for tests that touch the canvas.
EMSCRIPTEN_KEEPALIVE const char* cradle_where(WebHost* host, float x, float y) {
  static std::string buffer;
  const engine::Vec2 css = host->designToCss({x, y});
  return keep(buffer, nlohmann::json::array({css.x, css.y}).dump());
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void cradle_back(WebHost* host) {
  host->historyBack();
}

// The page lost the pointer that was the finger (released or cancelled outside it).
EMSCRIPTEN_KEEPALIVE void cradle_pointer_lost(WebHost* host) {
  host->touchLost();
}

// The page changed its size or orientation: the canvas and the view follow at once.
EMSCRIPTEN_KEEPALIVE void cradle_fit(WebHost* host) {
  host->fitCanvas();
}

// The work of every game frame from the `from`th on (cradle_run's frames included), in
// milliseconds, as a JSON array: the figures tools/web/throttled-frames.mjs reads for each
// scene change.
EMSCRIPTEN_KEEPALIVE const char* cradle_frame_work(WebHost* host, int from) {
  static std::string buffer;
  const std::vector<double>& work = host->driver().stats().work();
  const auto start = work.begin() + std::clamp<std::ptrdiff_t>(from, 0, std::ssize(work));
  return keep(buffer, nlohmann::json(std::vector<double>(start, work.end())).dump());
}

// Frame figures: frames drawn, mean and worst milliseconds of a frame's work, and when the
// first frame was drawn (milliseconds since the page started loading); and of every game
// frame so far, cradle_run's included, the median and 99th percentile of its work (update,
// draw and showing it on the canvas), the worst, how many took over 16.7 ms, and the heap's
// size.
EMSCRIPTEN_KEEPALIVE const char* cradle_stats(WebHost* host) {
  static std::string buffer;
  const cradle::PageStats& s = host->stats();
  const double mean = s.frames > 1 ? s.total_ms / (s.frames - 1) : 0;
  std::vector<double> work = host->driver().stats().work();
  std::sort(work.begin(), work.end());
  auto at = [&](std::size_t share) { return work.empty() ? 0 : work[work.size() * share / 100]; };
  auto over = [&](double ms) {
    return work.end() - std::upper_bound(work.begin(), work.end(), ms);
  };
  return keep(buffer, nlohmann::json{{"frames", s.frames},
                                     {"mean_frame_ms", mean},
                                     {"max_frame_ms", s.max_ms},
                                     {"first_frame_at_ms", s.first_frame_at_ms},
                                     {"game_frames", work.size()},
                                     {"median_game_frame_ms", at(50)},
                                     {"p99_game_frame_ms", at(99)},
                                     {"max_game_frame_ms", work.empty() ? 0 : work.back()},
                                     {"game_frames_over_16_7_ms", over(16.7)},
                                     {"heap_bytes", EM_ASM_DOUBLE({ return HEAP8.length; })}}
                          .dump());
}
}
