#include "host/desktop/replay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/event/listener.h"

namespace cradle {

namespace {

using Op = ReplayCommand::Op;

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

bool parseNumber(const std::string& word, float& out) {
  std::istringstream in(word);
  in >> out;
  return in && in.eof() && std::isfinite(out);
}

bool parseKey(std::istringstream& words, ReplayCommand& cmd, std::string& why) {
  std::string name;
  if (!(words >> name)) return why = "key needs 'back' or a key code", false;
  float code = engine::kKeyBack;
  if (name != "back" &&
      (!parseNumber(name, code) || code != std::floor(code) || code < 0 || code >= 0x1p31f)) {
    return why = "key needs 'back' or a whole key code, not '" + name + "'", false;
  }
  if (std::string extra; words >> extra) return why = "unexpected '" + extra + "'", false;
  cmd.key_code = static_cast<int>(code);
  return true;
}

// `overlay on` or `overlay off`, kept as the number 1 or 0.
bool parseSwitch(std::istringstream& words, ReplayCommand& cmd, std::string& why) {
  std::string state, extra;
  if (!(words >> state) || (state != "on" && state != "off") || words >> extra) {
    return why = "needs 'on' or 'off'", false;
  }
  cmd.numbers.push_back(state == "on" ? 1.0f : 0.0f);
  return true;
}

bool parseArguments(std::istringstream& words, const Syntax& syntax, ReplayCommand& cmd,
                    std::string& why) {
  if (syntax.op == Op::kKey) return parseKey(words, cmd, why);
  if (syntax.op == Op::kOverlay) return parseSwitch(words, cmd, why);
  if (syntax.takes_path) {
    std::getline(words >> std::ws, cmd.path);
    // Spaces inside a name are kept; those before a comment or a line end are not.
    cmd.path.erase(cmd.path.find_last_not_of(" \t\r") + 1);
    if (cmd.path.empty()) return why = "needs a file name", false;
    return true;
  }
  std::string word;
  while (words >> word) {
    float value;
    if (!parseNumber(word, value)) return why = "'" + word + "' is not a number", false;
    cmd.numbers.push_back(value);
  }
  int n = static_cast<int>(cmd.numbers.size());
  if (n < syntax.min_numbers || n > syntax.max_numbers) {
    return why = "expects " + std::to_string(syntax.min_numbers) +
                 (syntax.max_numbers > syntax.min_numbers
                      ? " to " + std::to_string(syntax.max_numbers)
                      : std::string()) +
                 " numbers, got " + std::to_string(n),
           false;
  }
  return true;
}

bool isCount(float n) {
  return n == std::floor(n) && n < 0x1p31f;
}

bool checkRanges(const ReplayCommand& cmd, std::string& why) {
  if (cmd.op == Op::kWait && cmd.numbers[0] < 0) return why = "wait needs seconds >= 0", false;
  if (cmd.op == Op::kDrag && cmd.numbers.size() == 5 &&
      (cmd.numbers[4] < 1 || !isCount(cmd.numbers[4]))) {
    return why = "drag needs a whole number of moves >= 1", false;
  }
  if (cmd.op == Op::kRub && (cmd.numbers[2] < 0 || !isCount(cmd.numbers[2]))) {
    return why = "rub needs a whole count >= 0", false;
  }
  return true;
}

}  // namespace

std::optional<ReplayScript> parseReplay(const std::string& text, std::string* error) {
  ReplayScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    auto it = syntaxTable().find(verb);
    std::string why;
    ReplayCommand cmd{Op::kWait, number, {}, {}, 0};
    if (it == syntaxTable().end()) {
      why = "unknown command '" + verb + "'";
    } else {
      cmd.op = it->second.op;
      if (parseArguments(words, it->second, cmd, why)) checkRanges(cmd, why);
    }
    if (!why.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + verb + ": " + why;
      return std::nullopt;
    }
    script.commands.push_back(std::move(cmd));
  }
  return script;
}

std::optional<ReplayScript> loadReplay(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in || std::filesystem::is_directory(path)) {
    if (error) *error = "cannot read replay script " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseReplay(text.str(), error);
}

}  // namespace cradle
