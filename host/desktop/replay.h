// Replay scripts: one command a line, '#' starts a comment, coordinates in design units of
// the 768x1024 frame (y up), so one script plays the same at any window size. Shot and dump
// file names are used as written: a relative one lands in the working directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cradle {

// What a script may ask for. Coordinates are design points, so a far-off touch is fine, but
// not one that a float turns into infinity on its way to the game.
inline constexpr double kMaxReplayCoordinate = 100000;
inline constexpr double kMaxReplayWait = 3600;  // seconds in one wait
inline constexpr int kMaxReplayCount = 100000;  // moves of a drag, steps of a rub
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;

struct ReplayCommand {
  enum class Op {
    kWait,
    kDown,
    kMove,
    kUp,
    kTap,
    kDrag,
    kRub,
    kKey,
    kBackground,
    kForeground,
    kShot,
    kDump,
    kOverlay
  };
  Op op;
  int line = 0;
  std::vector<float> numbers;  // coordinates, seconds, counts, or 1/0 for on/off
  std::string path;            // shot and dump
  int key_code = 0;
};

struct ReplayScript {
  std::vector<ReplayCommand> commands;
};

// A word as a message echoes it: a bad word may be of any length, so only its start is shown.
std::string shortened(std::string_view word);

// Parses a whole script; on a malformed line returns nullopt and sets `error` to a message
// that names the line number.
std::optional<ReplayScript> parseReplay(const std::string& text, std::string* error);
std::optional<ReplayScript> loadReplay(const std::string& path, std::string* error);

}  // namespace cradle
