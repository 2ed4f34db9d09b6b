/*
 * Turns the text of a replay script into a list of checked commands, without playing any of them.
 * loadReplay reads the file up to a size limit and hands its text to parseReplay, which takes it
 * line by line: the verb is looked up in a table, parseArguments fills the command, then
 * checkRanges judges its numbers. Trouble travels back as text in `why`, where an empty string
 * means the line is good. The first bad line ends the parse, so a caller gets the whole script or
 * none of it.
 */
#include "host/desktop/replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/core/number_text.h"
#include "engine/event/listener.h"

namespace cradle {

namespace {

using Op = ReplayCommand::Op;

// What must follow a verb. Both counts are inclusive; key, overlay and the commands with a path
// leave parseArguments before numbers are counted, so the counts do not bind them.
struct Syntax {
  Op op;
  int min_numbers;
  int max_numbers;
  bool takes_path;
};

const std::map<std::string, Syntax>& syntaxTable() {
  static const std::map<std::string, Syntax> table = {
      {"wait", {Op::kWait, 1, 1, false}},
      {"down", {Op::kDown, 2, 2, false}},
      {"move", {Op::kMove, 2, 2, false}},
      {"up", {Op::kUp, 2, 2, false}},
      {"tap", {Op::kTap, 2, 2, false}},
      {"drag", {Op::kDrag, 4, 5, false}},
      {"rub", {Op::kRub, 3, 3, false}},
      {"key", {Op::kKey, 0, 0, false}},
      {"background", {Op::kBackground, 0, 0, false}},
      {"foreground", {Op::kForeground, 0, 0, false}},
      {"shot", {Op::kShot, 0, 0, true}},
      {"dump", {Op::kDump, 0, 0, true}},
      {"overlay", {Op::kOverlay, 0, 0, false}},
  };
  return table;
}

std::string inQuotes(std::string_view word) {
  return "'" + shortened(word) + "'";
}

// Plain decimal numbers, read the same in every locale; finite ones only.
bool parseNumber(std::string_view word, double& out) {
  // One leading plus is dropped before parsing, so "+5" reads as 5; a lone "+" stays as it is.
  if (word.size() > 1 && word.front() == '+') word.remove_prefix(1);
  std::optional<double> value = engine::parseDouble(word);
  if (value) out = *value;
  return value.has_value();
}

// The keys a script names: the back key and those that move and use the highlight.
std::optional<int> namedKey(std::string_view name) {
  // These names belong to the key command alone: "key up" is the arrow key, while a line starting
  // with "up" lifts the touch.
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"back", engine::kKeyBack},   {"tab", engine::kKeyTab},    {"enter", engine::kKeyEnter},
      {"space", engine::kKeySpace}, {"up", engine::kKeyUp},      {"down", engine::kKeyDown},
      {"left", engine::kKeyLeft},   {"right", engine::kKeyRight}};
  for (const auto& [key, code] : kNames) {
    if (key == name) return code;
  }
  return std::nullopt;
}

// Sets cmd.key_code only when the whole line is good. The failing returns use the comma operator:
// they fill `why`, then yield false.
bool parseKey(std::istringstream& words, ReplayCommand& cmd, std::string& why) {
  std::string name;
  if (!(words >> name)) return why = "key needs 'back' or a key code", false;
  int code = engine::kKeyBack;
  if (std::optional<int> named = namedKey(name)) {
    code = *named;
  } else {
    std::string_view digits = name;
    if (digits.size() > 1 && digits.front() == '+') digits.remove_prefix(1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // from_chars stops at the first character that is no digit, so "12a" is caught by the end
    // check; a number too large for int sets ec, and "-1" parses but falls to the sign check.
    if (ec != std::errc() || end != digits.data() + digits.size() || code < 0) {
      return why = "key needs 'back' or a whole key code 0.." +
                   std::to_string(std::numeric_limits<int>::max()) + ", not " + inQuotes(name),
             false;
    }
  }
  if (std::string extra; words >> extra) return why = "unexpected " + inQuotes(extra), false;
  cmd.key_code = code;
  return true;
}

// `overlay on` or `overlay off`, kept as the number 1 or 0.
bool parseSwitch(std::istringstream& words, ReplayCommand& cmd, std::string& why) {
  std::string state, extra;
  // The last test reads one word too many on purpose, so "on off" is refused.
  if (!(words >> state) || (state != "on" && state != "off") || words >> extra) {
    return why = "needs 'on' or 'off'", false;
  }
  cmd.numbers.push_back(state == "on" ? 1.0f : 0.0f);
  return true;
}

// Expects the verb to be read from `words` already, and fills cmd from what is left of the line.
bool parseArguments(std::istringstream& words, const Syntax& syntax, ReplayCommand& cmd,
                    std::string& why) {
  if (syntax.op == Op::kKey) return parseKey(words, cmd, why);
  if (syntax.op == Op::kOverlay) return parseSwitch(words, cmd, why);
  if (syntax.takes_path) {
    // Takes the rest of the line rather than one word, so a file name may contain spaces. It
    // cannot contain '#', since parseReplay has cut the line there.
    std::getline(words >> std::ws, cmd.path);
    // Spaces inside a name are kept; those before a comment or a line end are not.
    cmd.path.erase(cmd.path.find_last_not_of(" \t\r") + 1);
    if (cmd.path.empty()) return why = "needs a file name", false;
    return true;
  }
  std::string word;
  while (words >> word) {
    double value;
    if (!parseNumber(word, value)) return why = inQuotes(word) + " is not a number", false;
    cmd.numbers.push_back(value);
  }
  int n = static_cast<int>(cmd.numbers.size());
  if (n < syntax.min_numbers || n > syntax.max_numbers) {
    // A range is worded only where the counts differ: three numbers for drag give "expects 4 to 5
    // numbers, got 3", one for tap gives "expects 2 numbers, got 1".
    return why = "expects " + std::to_string(syntax.min_numbers) +
                 (syntax.max_numbers > syntax.min_numbers
                      ? " to " + std::to_string(syntax.max_numbers)
                      : std::string()) +
                 " numbers, got " + std::to_string(n),
           false;
  }
  return true;
}

// Both bounds are inclusive; 2.5 fails the floor test.
bool isWhole(double n, double least, double most) {
  return n == std::floor(n) && n >= least && n <= most;
}

// Must run after parseArguments has succeeded: it indexes n[0] and n[2] without looking at the
// size, relying on the counts checked there.
bool checkRanges(const ReplayCommand& cmd, std::string& why) {
  const auto& n = cmd.numbers;
  if (cmd.op == Op::kWait) {
    if (n[0] < 0 || n[0] > kMaxReplayWait) {
      return why = "wait needs 0 to " + std::to_string(int(kMaxReplayWait)) + " seconds", false;
    }
    return true;
  }
  // The fifth number is optional, so a drag with four skips this test.
  if (cmd.op == Op::kDrag && n.size() == 5 && !isWhole(n[4], 1, kMaxReplayCount)) {
    return why = "drag needs a whole number of moves 1.." + std::to_string(kMaxReplayCount), false;
  }
  if (cmd.op == Op::kRub && !isWhole(n[2], 0, kMaxReplayCount)) {
    return why = "rub needs a whole count 0.." + std::to_string(kMaxReplayCount), false;
  }
  // Every other number is a coordinate (the rub's count was checked above).
  const std::size_t coordinates = cmd.op == Op::kRub ? 2 : std::min<std::size_t>(n.size(), 4);
  // Commands without numbers run this loop zero times, and a drag's fifth number stays out of it.
  for (std::size_t i = 0; i < coordinates; ++i) {
    if (std::fabs(n[i]) > kMaxReplayCoordinate) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", double(n[i]));
      return why = "coordinate " + std::string(shown) + " is past the limit of +-" +
                   std::to_string(int(kMaxReplayCoordinate)),
             false;
    }
  }
  return true;
}

}  // namespace

// A word of 40 characters is returned whole; one of 41 shows its first 40, then "... (41
// characters)".
std::string shortened(std::string_view word) {
  constexpr std::size_t kShown = 40;
  if (word.size() <= kShown) return std::string(word);
  return std::string(word.substr(0, kShown)) + "... (" + std::to_string(word.size()) +
         " characters)";
}

std::optional<ReplayScript> parseReplay(const std::string& text, std::string* error) {
  ReplayScript script;
  // A UTF-8 byte-order mark, as some editors write, is not part of the first command.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream lines(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  // Blank and comment lines advance the number too, so a message names the line as an editor
  // counts it.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    auto it = syntaxTable().find(verb);
    std::string why;
    ReplayCommand cmd{Op::kWait, number, {}, {}, 0};
    if (it == syntaxTable().end()) {
      why = "unknown command " + inQuotes(verb);
    } else {
      cmd.op = it->second.op;
      // The result of checkRanges is not needed here, because a refusal also leaves its reason in
      // `why`, which is tested next.
      if (parseArguments(words, it->second, cmd, why)) checkRanges(cmd, why);
    }
    if (!why.empty()) {
      if (error) {
        *error = "line " + std::to_string(number) + ": " + shortened(verb) + ": " + why;
      }
      return std::nullopt;
    }
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

std::optional<ReplayScript> loadReplay(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  // Opening a directory as a stream can succeed on some systems, so that case is asked about
  // separately.
  if (!in || std::filesystem::is_directory(path)) {
    if (error) *error = "cannot read replay script " + path;
    return std::nullopt;
  }
  // Read one byte past the limit, so an endless file (a device, a pipe) stops there.
  std::string text(kMaxReplayBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A file shorter than the buffer ends the read early; gcount tells how many bytes came, and the
  // zero padding after them is cut off.
  text.resize(std::size_t(in.gcount()));
  // A file of exactly 16777216 bytes passes; one more byte is refused.
  if (text.size() > kMaxReplayBytes) {
    if (error) {
      *error = "replay script " + path + " is larger than the limit of " +
               std::to_string(kMaxReplayBytes >> 20) + " MB";
    }
    return std::nullopt;
  }
  return parseReplay(text, error);
}

}  // namespace cradle
