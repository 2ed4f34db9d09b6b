#include "host/desktop/monkey.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "engine/event/listener.h"
#include "engine/scene/layer.h"
#include "game/level/strip_placement.h"
#include "game/shared/navigation.h"
#include "host/desktop/monkey_ends.h"
#include "host/desktop/monkey_watch.h"

namespace cradle {

using engine::InputKind;
using engine::Vec2;

namespace {

constexpr std::size_t kShownCommands = 30;
// How long a normal way out of a screen may take to start the next one.
constexpr double kLeaveWithin = 10;

class Monkey {
 public:
  Monkey(Driver& driver, std::uint64_t seed, std::uint64_t events)
      : driver_(driver), watch_(driver.engine()), random_(seed), seed_(seed), budget_(events) {
    result_.level_entries.assign(std::size_t(levelCount()) + 1, 0);
  }

  MonkeyResult run();

 private:
  // --- where things are ---
  float uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random_);
  }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  // Anywhere on the window and a little past it: on a window of another shape than the
  // frame, the scenery beyond the frame's edges too.
  Vec2 anywhere() {
    const engine::Size window = driver_.engine().director().view()->frameSize();
    const Vec2 low = driver_.pixelsToDesign({0, window.height});
    const Vec2 high = driver_.pixelsToDesign({window.width, 0});
    return {uniform(low.x - 20, high.x + 20), uniform(low.y - 20, high.y + 20)};
  }
  // The strip and just above it, wherever the window's shape puts the strip.
  float stripDropped() const { return stripDrop(driver_.engine().director().view()); }
  Vec2 panel() { return {uniform(0, 768), uniform(0, 240) + stripDropped()}; }
  Vec2 baby() { return {uniform(150, 620), uniform(250, 850)}; }
  Vec2 somewhere();
  bool centreOf(const std::string& name, Vec2& design);
  bool centreOf(engine::Node* node, Vec2& design);

  // --- what a child does; each input counts as one event and runs one frame ---
  void send(InputKind kind, Vec2 design, int pointer = 0);
  void key(int code);
  void wait(int frames);
  void waitSeconds(double seconds);
  void frame() { frame(driver_.nextStep()); }
  void frame(float dt);
  void note(const std::string& command);
  void tap(Vec2 at);
  void drag(Vec2 from, Vec2 to, int moves);
  void rub(Vec2 at, int strokes);
  void secondFinger();
  void toolAndTarget(Vec2& from, Vec2& to);
  void carry();
  void tapThenTap();
  void pressKeys();
  void tapNamed();
  bool cardShowing();
  std::vector<engine::Node*> layerNodes(const std::function<bool(engine::Node*, Vec2)>& fits);
  void trip();
  void leave();
  void gesture();
  // --- end-of-level starts ---
  void endOfLevel();
  bool toLevelSelect();
  void replayPart(const ReplayScript& script, std::size_t count);

  bool done() const { return failed() || result_.events >= budget_; }
  bool failed() const { return !result_.ok; }
  void fail(const std::string& what);
  void countScene();

  Driver& driver_;
  MonkeyWatch watch_;
  std::mt19937_64 random_;
  std::uint64_t seed_, budget_;
  MonkeyResult result_;
  std::deque<std::string> recent_;
  bool finger_down_ = false;
  int next_level_ = 1;
};

Vec2 Monkey::somewhere() {
  const int pick = between(0, 9);
  if (pick < 4) return panel();
  if (pick < 8) return baby();
  return anywhere();
}

// The centre of a node of the running screen, in design units.
bool Monkey::centreOf(const std::string& name, Vec2& design) {
  engine::Layer* layer = watch_.layer();
  return centreOf(layer ? layer->find(name) : nullptr, design);
}

bool Monkey::centreOf(engine::Node* node, Vec2& design) {
  if (!node || !node->parent()) return false;
  engine::Rect box = node->boundingBox();
  Vec2 local{(box.min_x + box.max_x) / 2, (box.min_y + box.max_y) / 2};
  Vec2 world = node->parent()->nodeToWorldTransform().apply(local);
  engine::Size visible = driver_.engine().director().visibleSize();
  design = {world.x * 768 / visible.width, world.y * 1024 / visible.height};
  return true;
}

void Monkey::note(const std::string& command) {
  recent_.push_back(command);
  if (recent_.size() > kShownCommands) recent_.pop_front();
}

void Monkey::fail(const std::string& what) {
  if (failed()) return;
  result_.ok = false;
  result_.failure = "seed " + std::to_string(seed_) + ", event " + std::to_string(result_.events) +
                    ": " + what + "\nlast commands:";
  for (const std::string& c : recent_) result_.failure += "\n  " + c;
}

void Monkey::countScene() {
  if (!watch_.sceneChanged()) return;
  ++result_.scene_changes;
  const std::string name = watch_.layer()->className();
  const std::string prefix = "Level_Screen_";
  if (name.rfind(prefix, 0) == 0) {
    int level = std::atoi(name.c_str() + prefix.size());
    if (level >= 1 && level <= levelCount()) ++result_.level_entries[std::size_t(level)];
  }
}

void Monkey::frame(float dt) {
  watch_.beforeFrame();
  driver_.frame(dt);
  ++result_.frames;
  std::string broken = watch_.afterFrame();
  if (!broken.empty()) fail(broken);
  countScene();
}

std::string designText(Vec2 p) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f %.1f", double(p.x), double(p.y));
  return text;
}

void Monkey::send(InputKind kind, Vec2 design, int pointer) {
  if (done()) return;
  static const char* kVerbs[] = {"down", "move", "up", "cancel", "key"};
  note(std::string(pointer ? "# second finger " : "") + kVerbs[int(kind)] + " " +
       designText(design));
  if (pointer == 0 && kind == InputKind::kTouchDown && !finger_down_) watch_.touchDown(design);
  driver_.engine().postInput({kind, driver_.designToPixels(design), 0, pointer});
  if (pointer == 0 && kind == InputKind::kTouchDown) finger_down_ = true;
  if (pointer == 0 && (kind == InputKind::kTouchUp || kind == InputKind::kTouchCancel)) {
    finger_down_ = false;
  }
  ++result_.events;
  frame();
}

void Monkey::key(int code) {
  if (done()) return;
  note(code == engine::kKeyBack ? "key back" : "key " + std::to_string(code));
  driver_.key(code);
  ++result_.events;
  frame();
}

void Monkey::wait(int frames) {
  if (done()) return;
  note("wait " + std::to_string(frames / 60.0));
  ++result_.events;
  waitSeconds(frames / 60.0);
}

// A pause of the child's, as long in seconds at any frame rate (in frames with fixed ones).
void Monkey::waitSeconds(double seconds) {
  driver_.playFor(seconds, [this](float dt) {
    if (!failed()) frame(dt);
  });
}

void Monkey::tap(Vec2 at) {
  send(InputKind::kTouchDown, at);
  send(InputKind::kTouchUp, at);
}

void Monkey::drag(Vec2 from, Vec2 to, int moves) {
  send(InputKind::kTouchDown, from);
  for (int i = 1; i <= moves; ++i) {
    send(InputKind::kTouchMove, from + (to - from) * (float(i) / float(moves)));
  }
  send(InputKind::kTouchUp, to);
}

void Monkey::rub(Vec2 at, int strokes) {
  send(InputKind::kTouchDown, at);
  for (int i = 0; i < strokes; ++i) {
    send(InputKind::kTouchMove, at + Vec2{uniform(-30, 30), uniform(-30, 30)});
  }
  send(InputKind::kTouchUp, at);
}

// Nodes of the running screen that `fits` (given each node's centre in design units).
std::vector<engine::Node*> Monkey::layerNodes(
    const std::function<bool(engine::Node*, Vec2)>& fits) {
  std::vector<engine::Node*> found;
  engine::Layer* layer = watch_.layer();
  if (!layer) return found;
  for (const auto& child : layer->children()) {
    Vec2 at;
    if (centreOf(child.get(), at) && fits(child.get(), at)) found.push_back(child.get());
  }
  return found;
}

// A tool of the panel to take and where to take it: a target where the screen has them, else
// the baby.
void Monkey::toolAndTarget(Vec2& from, Vec2& to) {
  const float low = stripDropped();
  auto tools = layerNodes([low](engine::Node* n, Vec2 at) {
    const bool arrow = n->name() == "next_button" || n->name() == "prev_button";
    return !arrow && at.x > 0 && at.x < 768 && at.y > low && at.y < 200 + low;
  });
  auto targets = layerNodes(
      [](engine::Node* n, Vec2) { return n->name().find("target") != std::string::npos; });
  from = panel();
  to = baby();
  if (!tools.empty()) centreOf(tools[std::size_t(between(0, int(tools.size()) - 1))], from);
  if (!targets.empty() && between(0, 3) > 0) {
    centreOf(targets[std::size_t(between(0, int(targets.size()) - 1))], to);
  }
}

// What a child who has watched a grown-up does: takes a tool from the panel to the baby
// (to a target where the screen has them) and scrubs there a while.
void Monkey::carry() {
  Vec2 from, to;
  toolAndTarget(from, to);
  send(InputKind::kTouchDown, from);
  const int moves = between(5, 25);
  for (int i = 1; i <= moves; ++i) {
    send(InputKind::kTouchMove, from + (to - from) * (float(i) / float(moves)));
  }
  for (int i = between(0, 3) == 0 ? between(100, 300) : between(0, 40); i > 0; --i) {
    send(InputKind::kTouchMove, to + Vec2{uniform(-25, 25), uniform(-25, 25)});
  }
  send(InputKind::kTouchUp, to);
}

// What a child shown the taps does: a tap on a tool, maybe a pause long enough for it to go
// home, then taps where it acts (a target where the screen has them) or anywhere.
void Monkey::tapThenTap() {
  Vec2 from, to;
  toolAndTarget(from, to);
  tap(from);
  if (between(0, 3) == 0) wait(between(1, 400));
  for (int i = between(1, 10); i > 0; --i) {
    tap(to + Vec2{uniform(-20, 20), uniform(-20, 20)});
    if (between(0, 1) == 0) wait(between(1, 40));
  }
}

// A child (or a switch) at the keyboard: the highlight's keys, in any order.
void Monkey::pressKeys() {
  static constexpr int kKeys[] = {engine::kKeyTab,   engine::kKeyRight, engine::kKeyLeft,
                                  engine::kKeyUp,    engine::kKeyDown,  engine::kKeyEnter,
                                  engine::kKeySpace, engine::kKeyEnter, engine::kKeySpace};
  for (int i = between(1, 12); i > 0; --i) {
    key(kKeys[between(0, 8)]);
    if (between(0, 2) == 0) wait(between(1, 60));
  }
}

// The buttons that open and close the checklist card and the settings.
void Monkey::tapNamed() {
  static const char* kNames[] = {"notes_icon", "card_close", "notes_icon", "music_item"};
  Vec2 at;
  if (centreOf(kNames[between(0, 3)], at)) tap(at);
}

// The checklist card is on the screen (its close within the frame).
bool Monkey::cardShowing() {
  Vec2 close;
  return centreOf("card_close", close) && close.x > 0 && close.x < 768;
}

// A second finger comes and goes while the first drags a tool.
void Monkey::secondFinger() {
  Vec2 from = panel(), to = baby();
  send(InputKind::kTouchDown, from);
  send(InputKind::kTouchMove, (from + to) * 0.5f);
  Vec2 other = somewhere();
  send(InputKind::kTouchDown, other, 1);
  send(InputKind::kTouchMove, other + Vec2{5, 5}, 1);
  send(InputKind::kTouchUp, other, 1);
  send(InputKind::kTouchMove, to);
  send(InputKind::kTouchUp, to);
}

// The app goes to the background and comes back, maybe with a finger down.
void Monkey::trip() {
  if (between(0, 1) == 0) {
    send(InputKind::kTouchDown, panel());
    send(InputKind::kTouchMove, baby());
  }
  if (done()) return;
  note("background");
  driver_.background();
  ++result_.events;
  waitSeconds(between(1, 30) / 60.0);
  if (done()) return;
  note("foreground");
  driver_.foreground();
  ++result_.events;
  frame();
  if (finger_down_) send(InputKind::kTouchUp, baby());  // the finger the system forgot
}

// The normal way out of the running screen; it must lead to another screen soon.
void Monkey::leave() {
  engine::Layer* layer = watch_.layer();
  if (!layer || finger_down_) return;
  const std::string screen = layer->className();
  const std::weak_ptr<void> life = layer->lifeToken();
  const engine::Layer* before = layer;
  const double start = driver_.engine().time();
  auto left = [&] { return life.expired() || watch_.layer() != before; };
  note("# leave " + screen);
  while (!done() && driver_.engine().time() - start < kLeaveWithin) {
    Vec2 at;
    if (screen == "HelloWorld") {
      // The play button slides in after the title; tap it once it is on the screen.
      if (centreOf("play_button", at) && at.x > 0 && at.x < 768) tap(at);
    } else if (screen == "Level_Screen") {
      if (centreOf("level_button_" + std::to_string(next_level_), at)) tap(at);
    } else if (centreOf("lc_next", at) || centreOf("lc_home", at)) {
      tap(at);
    } else if (!layer->listenersPaused() || cardShowing()) {
      key(engine::kKeyBack);
    }
    for (int i = 0; i < 30 && !done() && !driver_.engine().director().inTransition(); ++i) {
      frame();
    }
    while (!done() && driver_.engine().director().inTransition()) frame();
    if (left()) {
      if (screen == "Level_Screen") next_level_ = next_level_ % levelCount() + 1;
      return;
    }
    layer = watch_.layer();
  }
  if (!done()) fail(screen + " could not be left by normal play");
}

// --- end-of-level starts ---

// A level's playthrough replayed from its start to a point from its last task on; the
// random play goes on from there.
void Monkey::endOfLevel() {
  const std::vector<EndStart>& starts = endStarts();
  if (starts.empty() || finger_down_ || done()) return;
  const EndStart& start = starts[std::size_t(between(0, int(starts.size()) - 1))];
  // Mostly the second before the popup, where the races are; else anywhere from the last
  // task on, or with the last card still up.
  std::size_t cut = start.last_close + 1;
  const int roll = between(0, 3);
  if (roll == 0)
    cut = std::size_t(between(int(start.last_task), int(start.script.commands.size())));
  if (roll == 1) cut = start.last_close;
  note("# end of level " + std::to_string(start.level) + ", its playthrough to command " +
       std::to_string(cut));
  if (!toLevelSelect()) return;
  Vec2 button;
  if (!centreOf("level_button_" + std::to_string(start.level), button)) return;
  tap(button);
  while (!done() && driver_.engine().director().inTransition()) frame();
  if (done() || !watch_.layer() ||
      watch_.layer()->className() != "Level_Screen_" + std::to_string(start.level)) {
    return;
  }
  ++result_.end_starts;
  wait(60);  // the playthrough taps its level a second and a half before it plays on
  replayPart(start.script, cut);
}

// The normal ways back to the level select, from wherever the run is.
bool Monkey::toLevelSelect() {
  for (int tries = 0; tries < 20 && !done(); ++tries) {
    engine::Layer* layer = watch_.layer();
    if (!layer) return false;
    const std::string screen = layer->className();
    if (screen == "Level_Screen") return true;
    Vec2 at;
    if (screen == "HelloWorld") {
      if (centreOf("play_button", at) && at.x > 0 && at.x < 768) tap(at);
    } else if (centreOf("lc_home", at)) {
      tap(at);
    } else {
      key(engine::kKeyBack);  // a step that holds the level lets it through once it ends
    }
    for (int i = 0; i < 30 && !done() && !driver_.engine().director().inTransition(); ++i) {
      frame();
    }
    while (!done() && driver_.engine().director().inTransition()) frame();
  }
  return false;
}

// The first `count` commands of a script, each an event, every frame checked.
void Monkey::replayPart(const ReplayScript& script, std::size_t count) {
  driver_.setFrameHooks([this] { watch_.beforeFrame(); },
                        [this] {
                          ++result_.frames;
                          if (std::string broken = watch_.afterFrame(); !broken.empty()) {
                            fail(broken);
                          }
                          countScene();
                        });
  for (std::size_t i = 0; i < count && !done(); ++i) {
    const ReplayCommand& c = script.commands[i];
    note("# playthrough line " + std::to_string(c.line));
    if (c.op == ReplayCommand::Op::kDown && !finger_down_ && c.numbers.size() >= 2) {
      watch_.touchDown({c.numbers[0], c.numbers[1]});
    }
    std::string error;
    if (!driver_.run(c, &error))
      fail("the playthrough's line " + std::to_string(c.line) + " did not play: " + error);
    ++result_.events;
    if (c.op == ReplayCommand::Op::kDown) finger_down_ = true;
    if (c.op == ReplayCommand::Op::kUp) finger_down_ = false;
  }
  driver_.setFrameHooks(nullptr, nullptr);
}

void Monkey::gesture() {
  // A card in the way is mostly closed first, as a child soon learns to.
  Vec2 close;
  if (cardShowing() && between(0, 1) == 0 && centreOf("card_close", close)) return tap(close);
  // Now and then the run jumps to the last seconds of a level, where its popup comes.
  if (between(0, 149) == 0) return endOfLevel();
  // In a level the way out (back key, the normal leave) is rare, so a visit lasts long
  // enough for a level's steps; elsewhere leaving is what there is to do.
  engine::Layer* layer = watch_.layer();
  const bool in_level = layer && layer->className().rfind("Level_Screen_", 0) == 0;
  if (in_level) {
    const int roll = between(0, 199);
    if (roll == 0) return key(engine::kKeyBack);
    if (roll == 1) return leave();
  } else if (layer && layer->className() == "Level_Screen" && between(0, 9) < 7) {
    return leave();  // on to the next level in turn, so every level is visited
  }
  // Taps that keep a tool and keys that move the highlight come on top of the rest.
  const int pick = between(0, in_level ? 104 : 111);
  if (pick >= (in_level ? 93 : 100)) return between(0, 1) == 0 ? tapThenTap() : pressKeys();
  if (pick < 25) {
    tap(somewhere());
  } else if (pick < 37) {
    drag(panel(), baby(), between(3, 30));
  } else if (pick < 60) {
    carry();
  } else if (pick < 66) {
    rub(baby(), between(5, 60));
  } else if (pick < 71) {
    secondFinger();
  } else if (pick < 73) {
    trip();
  } else if (pick < 84) {
    wait(between(1, 120));
  } else if (pick < 93) {
    tapNamed();
  } else if (pick < 94) {
    key(engine::kKeyBack);
  } else {
    leave();
  }
}

MonkeyResult Monkey::run() {
  watch_.sceneChanged();
  while (!done()) gesture();
  if (finger_down_ && !failed()) {
    // Lift the finger, whatever the budget, so a run ends with nothing held.
    driver_.engine().postInput({InputKind::kTouchUp, driver_.designToPixels(baby()), 0, 0});
    frame();
  }
  const MonkeyWatch::Seen& seen = watch_.seen();
  result_.popups = seen.popups;
  result_.touch_holds = seen.touch_holds;
  result_.effects = seen.effects;
  result_.looping_effects = seen.looping_effects;
  return result_;
}

}  // namespace

MonkeyResult runMonkey(Driver& driver, std::uint64_t seed, std::uint64_t events) {
  endStarts();  // a level without its playthrough stops the run before its first event
  return Monkey(driver, seed, events).run();
}

}  // namespace cradle
