// Replay scripts: one command a line, '#' starts a comment, coordinates in design units of
// the 768x1024 frame (y up), so one script plays the same at any window size. Shot and dump
// file names are used as written: a relative one lands in the working directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cradle {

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

// Parses a whole script; on a malformed line returns nullopt and sets `error` to a message
// that names the line number.
std::optional<ReplayScript> parseReplay(const std::string& text, std::string* error);
std::optional<ReplayScript> loadReplay(const std::string& path, std::string* error);

}  // namespace cradle
