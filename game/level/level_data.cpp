// Reading a level's level.json into its config, its scene table and its tools. Every object
// names only the keys it may have, so a misspelt key stops the game instead of being ignored.
#include "game/level/level_data.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/check.h"

namespace cradle {

using engine::Vec2;
using nlohmann::json;

namespace {

// Turns the JSON of one level into a LevelData, checking each value as it is taken over.
// parseLevelData parses the text and hands the document to Reader::read, which fills in the points
// first, because tools and scene rows may refer to them by name, then the config, the scene rows,
// the tools and the cues. Names are kept as plain C strings that point into the strings the
// LevelData owns, so they last as long as it does and no longer. A check that fails ends in
// engine::checkFailed with the source's name and the place in the file, so there is no half-read
// result to handle.
class Reader {
 public:
  explicit Reader(LevelData& data) : data_(data) {}

  void read(const json& doc) {
    check(doc.is_object(), "the file", "is not an object");
    allow(doc, "the file",
          {"number", "points", "eyes", "face", "strip_z", "notes_icon", "notes_icon_z", "card_text",
           "ticks", "task_flags", "card_delay", "popup_after_card", "scene", "tools", "cues"});
    readPoints(doc);
    readConfig(doc);
    check(doc.contains("scene") && doc["scene"].is_array(), "the file", "has no scene array");
    for (const json& row : doc["scene"]) data_.rows.push_back(readRow(row));
    // The config only views the rows, so the span is taken after the last push_back: a vector that
    // grows moves its elements and would leave an earlier span dangling. Rows added later would
    // need it set again.
    data_.config.scene = data_.rows;
    if (doc.contains("tools")) {
      check(doc["tools"].is_array(), "tools", "is not an array");
      for (const json& tool : doc["tools"]) data_.tools.push_back(readTool(tool));
    }
    if (doc.contains("cues")) {
      check(doc["cues"].is_array(), "cues", "is not an array");
      for (const json& cue : doc["cues"]) data_.cues.push_back(readCue(cue));
    }
  }

 private:
  // Being [[noreturn]] lets readRow, marker, look and hintWhen end in a call to it without
  // returning a value.
  [[noreturn]] void fail(const std::string& what, const std::string& why) const {
    engine::checkFailed(data_.source, what + " " + why);
  }
  // The callers build `what` and `why` before the call, even when the condition holds, so both
  // must be valid to evaluate in either case.
  void check(bool condition, const std::string& what, const std::string& why) const {
    if (!condition) fail(what, why);
  }
  // Looks at one object's own keys and not at objects nested in it: `face`, `image` and a step
  // object get calls of their own. It also refuses anything that is not an object, so callers can
  // look up keys afterwards.
  void allow(const json& object, const std::string& what,
             std::initializer_list<std::string_view> keys) const {
    check(object.is_object(), what, "must be an object");
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (std::string_view k : keys) known = known || k == key;
      check(known, what, "has an unknown key " + key);
    }
  }

  // Copies the string into data_.strings and returns a pointer to that copy. The container is a
  // deque because adding at its end leaves the earlier strings where they are; in a vector, growth
  // would move short strings along with their characters and break the pointers already handed
  // out.
  const char* text(const json& v, const std::string& what) {
    check(v.is_string() && !v.get_ref<const std::string&>().empty(), what,
          "must be a name or a file name");
    return data_.strings.emplace_back(v.get<std::string>()).c_str();
  }
  // The key joins the place in the message: for `lips` in `face`, a missing key reads "face has no
  // lips" and a wrong value "face lips must be a name or a file name".
  const char* text(const json& object, const char* key, const std::string& what) {
    return text(need(object, key, what), what + " " + key);
  }
  // The check must come first, since operator[] on a const json has no defined result for a
  // missing key. The reference returned points into the document and is good only while that is
  // being read.
  const json& need(const json& object, const char* key, const std::string& what) const {
    check(object.contains(key), what, std::string("has no ") + key);
    return object[key];
  }
  // 2 passes and 2.0 does not, because the parser stores the latter as a floating-point value.
  int number(const json& v, const std::string& what) const {
    check(v.is_number_integer(), what, "must be a whole number");
    return v.get<int>();
  }
  float decimal(const json& v, const std::string& what) const {
    check(v.is_number(), what, "must be a number");
    return static_cast<float>(v.get<double>());
  }
  bool flag(const json& v, const std::string& what) const {
    check(v.is_boolean(), what, "must be true or false");
    return v.get<bool>();
  }
  std::vector<const char*> names(const json& v, const std::string& what) {
    check(v.is_array(), what, "must be a list of names");
    std::vector<const char*> out;
    for (const json& name : v) out.push_back(text(name, what));
    return out;
  }

  // A design point: [x, y], or the name of one of the file's points.
  Vec2 point(const json& v, const std::string& what) const {
    // A name finds only what readPoints has already stored, which is why read() calls that before
    // anything that takes a point.
    if (v.is_string()) {
      auto found = points_.find(v.get<std::string>());
      check(found != points_.end(), what, "names no point: " + v.get<std::string>());
      return found->second;
    }
    check(v.is_array() && v.size() == 2, what, "must be [x, y] or the name of a point");
    return {decimal(v[0], what), decimal(v[1], what)};
  }

  // The two built-in points go in before the early return, so a file without `points` can still
  // name them. A file that defines either name itself replaces the built-in value.
  void readPoints(const json& doc) {
    points_["waiting"] = kWaiting;
    points_["off_screen"] = kOffScreen;
    if (!doc.contains("points")) return;
    check(doc["points"].is_object(), "points", "is not an object");
    for (const auto& [name, v] : doc["points"].items()) {
      // One point cannot be given as the name of another. The json object hands out its keys
      // sorted, not in file order, so whether such a name was already known would depend on
      // spelling.
      check(v.is_array(), "point " + name, "must be [x, y]");
      points_[name] = point(v, "point " + name);
    }
  }

  // Only `number` and `ticks` are required, and `ticks` may be an empty list. Any other key left
  // out keeps the default that LevelConfig gives it.
  void readConfig(const json& doc) {
    LevelConfig& c = data_.config;
    check(doc.contains("number"), "the file", "has no number");
    c.number = number(doc["number"], "number");
    if (doc.contains("eyes")) c.eyes = text(doc["eyes"], "eyes");
    if (doc.contains("face")) {
      const json& face = doc["face"];
      allow(face, "face", {"lips", "eyebrows"});
      // A face needs both pictures: giving only one of them stops the game.
      c.lips = text(face, "lips", "face");
      c.eyebrows = text(face, "eyebrows", "face");
    }
    if (doc.contains("strip_z")) c.strip_z = number(doc["strip_z"], "strip_z");
    if (doc.contains("notes_icon")) c.notes_icon = text(doc["notes_icon"], "notes_icon");
    if (doc.contains("notes_icon_z")) c.notes_icon_z = number(doc["notes_icon_z"], "notes_icon_z");
    if (doc.contains("card_text")) c.card_text = text(doc["card_text"], "card_text");
    check(doc.contains("ticks") && doc["ticks"].is_array(), "the file", "has no ticks list");
    for (const json& cell : doc["ticks"]) {
      const int k = number(cell, "ticks");
      // The range must hold before the cast below, which would otherwise make a Cell that has no
      // name. Cells count from 1 in the file and from 0 in the enum, so 3 becomes 2, which is
      // Cell::C3.
      check(k >= 1 && k <= 7, "ticks", "are card cells 1 to 7, not " + std::to_string(k));
      c.tick_cells.push_back(static_cast<Cell>(k - 1));
    }
    if (doc.contains("task_flags")) c.task_flags = number(doc["task_flags"], "task_flags");
    if (doc.contains("card_delay")) c.card_delay = decimal(doc["card_delay"], "card_delay");
    if (doc.contains("popup_after_card")) {
      c.popup_after_card = flag(doc["popup_after_card"], "popup_after_card");
    }
  }

  // Takes a bare string as a marker and an object as a node whose kind is told by which key it
  // has. The row is not in data_.rows yet, so with two rows read this one is reported as "scene
  // row 3".
  SceneRow readRow(const json& row) {
    const std::string where = "scene row " + std::to_string(data_.rows.size() + 1);
    if (row.is_string()) return marker(row.get<std::string>(), where);
    check(row.is_object(), where, "must be an object or a marker name");
    // The first kind in the table that the row contains picks the maker. A row with two kinds does
    // not slip through: the maker's own allow() lists just its own kind and refuses the other as
    // an unknown key.
    for (const auto& [kind, make] : kRowKinds) {
      if (!row.contains(kind)) continue;
      const char* value = text(row[kind], where + " " + kind);
      SceneRow made = (this->*make)(row, where + " (" + value + ")", value);
      // Whether a look is permitted was settled by the maker's allow(): only sprite and particles
      // list the key, so on another kind the game has stopped before this line.
      if (row.contains("look")) made.look = look(row["look"], where + " (" + value + ")");
      return made;
    }
    fail(where, "says no kind: background, sprite, icon, tip, hit_box or particles");
  }

  SceneRow marker(const std::string& name, const std::string& where) const {
    if (name == "panel_strip") return SceneRow::panelStrip();
    if (name == "notes_icon") return SceneRow::notesIcon();
    if (name == "arrows") return SceneRow::arrows();
    if (name == "hint_hand") return SceneRow::hintHand();
    if (name == "card") return SceneRow::card();
    fail(where, "is no marker: " + name);
  }

  // A value that is not a string compares unequal to both words and ends in the same failure.
  Look look(const json& v, const std::string& what) const {
    if (v == "hidden") return Look::kHidden;
    if (v == "clear") return Look::kClear;
    fail(what, "has a look that is not hidden or clear");
  }

  // The background's value is its picture; every other row's is its node's name.
  SceneRow background(const json& row, const std::string& what, const char* file) {
    allow(row, what, {"background"});
    return SceneRow::background(file);
  }
  // `file`, `at` and `z` are required and `look` is optional. C++ leaves the order of evaluating
  // arguments open, so when several are missing, which one the message names is not fixed.
  SceneRow sprite(const json& row, const std::string& what, const char* name) {
    allow(row, what, {"sprite", "file", "at", "z", "look"});
    return SceneRow::sprite(name, text(row, "file", what), point(need(row, "at", what), what),
                            number(need(row, "z", what), what + " z"));
  }
  SceneRow particles(const json& row, const std::string& what, const char* name) {
    allow(row, what, {"particles", "file", "at", "z", "look"});
    return SceneRow::particles(name, text(row, "file", what), point(need(row, "at", what), what),
                               number(need(row, "z", what), what + " z"));
  }
  SceneRow icon(const json& row, const std::string& what, const char* name) {
    allow(row, what, {"icon", "file", "page", "slot", "start"});
    SceneRow made = SceneRow::icon(name, text(row, "file", what),
                                   number(need(row, "page", what), what + " page"),
                                   point(need(row, "slot", what), what));
    // has_start tells a start given as [0, 0] from no start at all.
    if (row.contains("start")) {
      made.start = point(row["start"], what);
      made.has_start = true;
    }
    return made;
  }
  SceneRow tip(const json& row, const std::string& what, const char* name) {
    allow(row, what, {"tip", "scale", "file"});
    // The default picture is a literal, which lives as long as the program and so needs no copy in
    // data_.strings.
    return SceneRow::tip(name, decimal(need(row, "scale", what), what + " scale"),
                         row.contains("file") ? text(row["file"], what) : "pimple_dott.png");
  }
  SceneRow hitBox(const json& row, const std::string& what, const char* name) {
    allow(row, what, {"hit_box", "at", "file"});
    return SceneRow::hitBox(name, point(need(row, "at", what), what),
                            row.contains("file") ? text(row["file"], what) : "pimple_dott.png");
  }

  using RowMaker = SceneRow (Reader::*)(const json&, const std::string&, const char*);
  // Ties each kind's key to the method that makes its row. A new kind needs an entry here, a maker
  // whose allow() includes the kind's own key, and a place in the message that ends readRow.
  static constexpr std::pair<const char*, RowMaker> kRowKinds[] = {
      {"background", &Reader::background},
      {"sprite", &Reader::sprite},
      {"icon", &Reader::icon},
      {"tip", &Reader::tip},
      {"hit_box", &Reader::hitBox},
      {"particles", &Reader::particles},
  };

  // Only `counter` is required. Whether the scene has the named nodes is not looked at here;
  // Level::checkCues does that for `counter` and `grows`.
  ProgressCue readCue(const json& c) {
    const std::string what = "cue " + std::to_string(data_.cues.size() + 1);
    check(c.is_object(), what, "is not an object");
    allow(c, what, {"counter", "grows", "shine"});
    ProgressCue cue;
    cue.counter = text(c, "counter", what);
    if (c.contains("grows")) cue.grows = text(c["grows"], what + " grows");
    if (c.contains("shine")) cue.shine = text(c["shine"], what + " shine");
    return cue;
  }

  ToolData readTool(const json& t) {
    const std::string where = "tool " + std::to_string(data_.tools.size() + 1);
    check(t.is_object(), where, "is not an object");
    ToolData tool;
    ToolSpec& s = tool.spec;
    // The name is read before allow() so that later messages can use it: up to here a fault is
    // reported by position, as "tool 3", and from here on by name.
    s.name = text(t, "tool", where);
    const std::string what = "tool " + std::string(s.name);
    allow(t, what,
          {"tool", "number", "task", "icons", "page", "while", "once", "hint_when", "hint", "raise",
           "follow", "icon_stays", "image", "also_park", "loop", "reach", "step"});
    check(t.contains("number"), what, "has no number");
    s.number = number(t["number"], what + " number");
    if (t.contains("task")) s.task = number(t["task"], what + " task");
    if (t.contains("icons")) s.icons = names(t["icons"], what + " icons");
    if (t.contains("page")) s.page = number(t["page"], what + " page");
    readGate(t, what, tool);
    if (t.contains("hint_when")) s.hint_when = hintWhen(t["hint_when"], what);
    if (t.contains("hint")) s.hint = point(t["hint"], what + " hint");
    if (t.contains("raise")) s.raise = names(t["raise"], what + " raise");
    if (t.contains("follow")) s.follow = followers(t["follow"], what + " follow");
    if (t.contains("icon_stays")) s.icon_stays = flag(t["icon_stays"], what + " icon_stays");
    if (t.contains("image")) {
      const json& image = t["image"];
      allow(image, what + " image", {"node", "held", "put_back"});
      // The three names go together: an `image` that lacks one of them stops the game.
      s.image = {text(image, "node", what + " image"), text(image, "held", what + " image"),
                 text(image, "put_back", what + " image")};
    }
    if (t.contains("also_park")) s.also_park = names(t["also_park"], what + " also_park");
    if (t.contains("loop")) tool.loop = text(t["loop"], what + " loop");
    if (t.contains("reach")) {
      const std::vector<const char*> pair = names(t["reach"], what + " reach");
      check(pair.size() == 2, what, "reach must be [tip, target]");
      s.reach = {pair[0], pair[1]};
    }
    // This comes last because its checks look at tool.once, set by readGate, and at the reach
    // target, set just above.
    readStep(t, what, tool);
    return tool;
  }

  // Fills exactly one of two fields: an object sets tool.wears, a string sets tool.step. The other
  // stays null, which is how the two forms are told apart later.
  void readStep(const json& t, const std::string& what, ToolData& tool) {
    check(t.contains("step"), what, "has no step");
    const json& step = t["step"];
    if (step.is_object()) {
      allow(step, what + " step", {"wear"});
      tool.wears = text(step, "wear", what + " step");
    } else {
      check(step.is_string(), what, "step must be a name or {\"wear\": node}");
      tool.step = text(step, what + " step");
    }
    // tool.step is a C string, so it is wrapped in a string_view to compare its characters rather
    // than its address. The null test before it covers the `wear` form.
    const bool place = tool.step && std::string_view(tool.step) == "place";
    check(!place || tool.spec.reach.target, what,
          "is placed on its reach target, but has no reach");
    // A ready step uses the tool up.
    check(!(place || tool.wears) || tool.once, what, "runs a ready step but has no once");
  }

  // A tool may have one gate or none; with neither key, while_flag and once both stay null. For
  // example, "while": {"wet": 1} gives while_flag "wet" and while_value 1.
  void readGate(const json& t, const std::string& what, ToolData& tool) {
    check(!(t.contains("while") && t.contains("once")), what, "has both while and once");
    if (t.contains("once")) tool.once = text(t["once"], what + " once");
    if (!t.contains("while")) return;
    const json& gate = t["while"];
    check(gate.is_object() && gate.size() == 1, what, "while must be {\"flag\": value}");
    // The key is copied because the parsed document is gone once reading ends, while the tool
    // keeps the pointer.
    tool.while_flag = data_.strings.emplace_back(gate.begin().key()).c_str();
    tool.while_value = number(gate.begin().value(), what + " while");
  }

  HintWhen hintWhen(const json& v, const std::string& what) const {
    if (v == "pick") return HintWhen::kAtPick;
    if (v == "move") return HintWhen::kOnMove;
    fail(what, "hint_when must be pick or move");
  }

  // A follower: its name, or [name, [dx, dy]] for a design offset from the finger.
  std::vector<Follow> followers(const json& v, const std::string& what) {
    check(v.is_array(), what, "must be a list");
    std::vector<Follow> out;
    for (const json& f : v) {
      if (f.is_string()) {
        out.push_back({text(f, what)});
        continue;
      }
      check(f.is_array() && f.size() == 2, what, "entries are a name or [name, [dx, dy]]");
      // The offset goes through point(), so the name of a point is accepted here as well as [dx,
      // dy].
      out.push_back({text(f[0], what), point(f[1], what)});
    }
    return out;
  }

  LevelData& data_;
  // A shorthand for the map inside data_, so what is stored through it stays in the LevelData
  // after the reader is gone. It must be declared after data_, because members are initialised in
  // that order.
  std::map<std::string, Vec2, std::less<>>& points_ = data_.points;
};

// Line and column (from 1) of the byte at `offset`, so that a slip in a file of a hundred rows
// is found at once.
std::string lineAndColumn(std::string_view text, std::size_t offset) {
  // A file that breaks off early can put the fault at its very end; the clamp keeps the offset
  // within what substr accepts.
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t line_start = before.rfind('\n');
  const std::size_t column =
      line_start == std::string_view::npos ? offset + 1 : offset - line_start;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Handles only syntax errors. Wrong keys and types in well-formed JSON are left to Reader.
json parseJson(const std::string& source, std::string_view text) {
  try {
    // Comments are allowed: they say why a row is as it is, as they would in code.
    return json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    // The parser counts the byte it stopped at from 1.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    engine::checkFailed(source, "is not valid JSON at " + lineAndColumn(text, at));
  }
}

}  // namespace

// The source is stored before reading because Reader takes it from there for its messages. The
// parsed document is a temporary that lives until read() returns; nothing points into it
// afterwards, since text() and readGate copy the strings they keep.
std::unique_ptr<LevelData> parseLevelData(std::string source, std::string_view text) {
  auto data = std::make_unique<LevelData>();
  data->source = std::move(source);
  Reader(*data).read(parseJson(data->source, text));
  return data;
}

// The path serves only for messages, as no file is opened: for "level1" it is
// "game/levels/level1/level.json". The text itself comes from levelDataText, and an empty one is
// taken to mean that the folder has no data in the game.
std::unique_ptr<LevelData> loadLevelData(std::string_view folder) {
  const std::string source = "game/levels/" + std::string(folder) + "/level.json";
  const std::string_view text = levelDataText(folder);
  ENGINE_CHECK(!text.empty(), source, "was not built into the game");
  return parseLevelData(source, text);
}

}  // namespace cradle
