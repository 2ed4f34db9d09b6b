// The framework every level is built on. `Level` is the skeleton (listeners, factors, touch
// holds, click sounds, back key), the scene table, the tools and the care-step blocks the
// levels write their steps with; it composes the named pieces, each in its own file pair:
// the tool mechanics (tool_mechanics.h), the tool panel (tool_panel.h) and its icons' looks
// (tool_looks.h), the settings menu (settings_menu.h), the checklist card (checklist_card.h),
// the idle hint (idle_hint.h) and the level-complete popup (level_complete.h). Each piece
// keeps pointers to the nodes it made, which the scene owns. The old entry points
// (`Phase_1_show`, `list_show`, `lc`, `restartgame`, ...) stay here as the names the
// scheduler, the menus and the replays know, each passing on to its piece. A level supplies
// its data (level.json in its folder: its config, its scene table and its tools, each naming
// its step), its own steps, and short functions for what only it does.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/level/checklist_card.h"
#include "game/level/idle_hint.h"
#include "game/level/level_complete.h"
#include "game/level/level_config.h"
#include "game/level/level_data.h"
#include "game/level/level_fields.h"
#include "game/level/loop_sound.h"
#include "game/level/progress_cues.h"
#include "game/level/scene_table.h"
#include "game/level/settings_menu.h"
#include "game/level/tap_play.h"
#include "game/level/tool_looks.h"
#include "game/level/tool_mechanics.h"
#include "game/level/tool_panel.h"
#include "game/level/tool_spec.h"
#include "game/level/touch_holds.h"
#include "game/shared/navigation.h"
#include "game/shared/screen.h"

namespace engine {
class MenuItemImage;
}  // namespace engine

namespace cradle {

class Level : public Screen {
 public:
  // The level whose data is game/levels/<folder>/level.json.
  Level(engine::Engine& engine, std::string_view folder);
  Level(engine::Engine& engine, LevelConfig config);
  ~Level() override;
  bool init();
  int levelNumber() const { return config_.number; }
  // Stops the game when the list of levels has this level at another place than its config.
  void checkPlace(int place) const;

  // --- sounds (each tests the sound flag itself) ---
  void TapSound();
  void TapSound_2();
  void tool_sound();

  // --- touch blocking ---
  void Touch_pause();
  void Touch_resume(float dt);

  // --- panel (tool_panel.h) ---
  void Phase_1_show(float dt);
  void Phase_2_show(float dt);

  // --- settings menu (settings_menu.h); home and restart are the popup's too ---
  void settings_Action(engine::MenuItemImage* sender);
  void IsSound(engine::MenuItemImage* sender);
  void HomeMethod(engine::MenuItemImage* sender);
  void restartgame(engine::MenuItemImage* sender);

  // --- checklist card (checklist_card.h) and popup (level_complete.h) ---
  void list_show(float dt);
  void list_out(float dt);
  void lc(float dt);
  void Next_Level(engine::MenuItemImage* sender);

  // --- rewards ---
  // The end of a finished task: chime, star burst, touches held until the card comes.
  // Levels add what their reward also does (put the tool away, stop a sound).
  virtual void ParticalCleanStars();
  // The chime and the stars alone: touches stay live and the tool stays in the hand.
  void ParticalCleanStars_show() { starBurst(); }

  void describeFields(nlohmann::json& fields) const override;
  // Every frame: a kept tool's bob, the icons' looks (tool_looks.h), the idle hint's clock.
  void update(float dt) override;
  // The hand is empty and every tool still to be used waits in its slot (for the checks of
  // the random run; an icon still sliding is not asked).
  bool toolsHome() const;

 protected:
  // A level read from its data; `data` is checked as the scene is built.
  Level(engine::Engine& engine, std::unique_ptr<LevelData> data);

  // Step 5 of the set-up: the config's scene table, the blinking eyes, the level's steps, any
  // tool of the code's own, and the data's tools, each bound to the step its data names. A
  // level overrides it only to add what its table cannot say (an anchor, a pulse), after
  // calling it.
  virtual void buildScene();
  // The level's own steps, by name (step()); a level writes CARE_STEPS(...) in its class.
  virtual void addSteps() {}
  // Tools of the code's own (addTool()), beside the data's.
  virtual void addTools() {}

  // --- the scene table ---
  void buildTable(std::span<const SceneRow> rows);
  // A node of the scene table by its name; a name the table lacks is a fault of the level.
  engine::Node* node(std::string_view name) const;
  engine::Sprite* sprite(std::string_view name) const;

  // --- tools (tool_mechanics.h) ---
  // Every name the tool gives must be in the scene table; a tool needs an icon and a follower.
  void addTool(ToolSpec spec);
  // The level's step `name`: what each data tool whose "step" names it does on a move once it
  // has followed the finger (on a move that brings its tip onto its target, when its data
  // says `reach`). Every step must be some tool's.
  void step(std::string_view name, std::function<void()> on_move);
  // The data's tool `tool` is the one in the hand.
  bool holding(std::string_view tool) const;
  // The tool in the hand, a tool used once, has done its work: its gate closes for good.
  void useUp();
  // The tool in the hand, or nullptr.
  const ToolSpec* heldTool() const;
  // Puts the tool in the hand back where it waits, whatever its gate says; a tool must be
  // in the hand.
  void putAwayHeld();

  // --- care-step blocks (care_blocks.cpp) ---
  bool hit(std::string_view a, std::string_view b) const;
  void park(std::initializer_list<std::string_view> names);
  void show(std::string_view name) { node(name)->setVisible(true); }
  void hide(std::string_view name) { node(name)->setVisible(false); }
  // Sets a node down by hand; a move still running on it ends there, so it cannot carry the
  // node away afterwards (a drop that ends in the frame its resume comes).
  void place(std::string_view name, engine::Vec2 design) { setDown(node(name), at(design)); }
  void setImage(std::string_view name, const std::string& file);
  // A panel icon back in its slot, shown.
  void returnToSlot(std::string_view icon);
  // The tool in the hand goes on: the worn picture shows, the held sprite and its tip go
  // (a tool that is its own panel icon goes back to its slot). A tool must be in the hand.
  void wear(std::string_view worn);
  // The tool in the hand stays on the target its data's `reach` names; its tip goes. A tool
  // must be in the hand.
  void placeHeld();
  // One rubbing move on a picture's opacity, up or down by one.
  Rub rub(std::string_view name, RubWay way);
  // A picture that fades with a rubbed one (a smear under the water it is wiped with) is drawn
  // through the same curve (progress_cues.cpp).
  void showRubbing(std::string_view name, RubWay way);
  // Moves an opacity by `delta`, kept within 0..255.
  void nudge(std::string_view name, int delta);
  // A finished task (1 to the config's task_flags): its flag, the level's reward and, after
  // `card_delay`, the card.
  void finishTask(int task, float card_delay);
  // The task of the tool in the hand, with the config's card delay.
  void finishTask();
  void scheduleCard(float delay);
  // The common end of a timed step: the held tool's task finished, and the hand empty.
  void finishStep() {
    finishTask();
    selected_tool = 0;
  }
  // A design point its data names.
  engine::Vec2 point(std::string_view name) const;
  // A care step's animation: touches held and the hint hand parked until `resume` runs.
  void beginStep(const std::string& resume_name, float seconds, std::function<void(float)> resume);
  void endStep() { releaseTouches(Hold::kStep); }
  // The face's looks, from the config's face pictures: pleased, and as before.
  void lookPleased() { showFace(2); }
  void lookAsBefore() { showFace(1); }
  // The lips chew or suck, until their actions are stopped.
  void workLips();
  // A timed step of 3 s: the pacifier in the hand sucked at the mouth, bobbing while the lips
  // work. Its resume calls endSucking(): the lips keep whichever picture they stopped on and
  // the pacifier goes, its icon back in the panel.
  void beginSucking(const std::string& resume_name, engine::Vec2 mouth,
                    std::function<void(float)> resume);
  void endSucking();
  // A timed step of 4 s: the bottle in the hand leaves the panel and a feeding bottle (a new
  // one each time) runs at `bottle_at` while the baby looks pleased. Its resume calls
  // endDrinking(): the face as before, the feeding bottle parked, the icon back in its slot.
  void beginDrinking(const std::string& resume_name, engine::Vec2 bottle_at,
                     std::function<void(float)> resume);
  void endDrinking();
  // Looping animations.
  void blink(std::string_view name, const char* pattern);
  void animateForever(std::string_view name, const char* pattern, int first, int last, float delay,
                      int loops);
  void pulseForever(std::string_view name, engine::Vec2 from, engine::Vec2 to, float half_period);
  void rockForever(std::string_view name, float degrees, float half_period);

  // --- framework pieces ---
  void holdTouches(Hold reason);
  void releaseTouches(Hold reason);
  // Chime and a new star burst at the centre of the frame.
  void starBurst();
  bool touched(const engine::Node* node) const;
  bool touched(std::string_view name) const { return touched(node(name)); }
  static bool meets(const engine::Node* a, const engine::Node* b);
  bool allTasksDone() const { return task_done.all(); }
  void parkOffScreen(engine::Node* n) { setDown(n, Screen::at(5000, 5000)); }
  static void setDown(engine::Node* n, engine::Vec2 points) {
    n->stopMoves();
    n->setPosition(points);
  }
  using Screen::at;
  engine::Vec2 at(engine::Vec2 design) const { return Screen::at(design.x, design.y); }
  // The finger's point moved by a design offset, as tools and tips follow it.
  engine::Vec2 fromTouch(engine::Vec2 offset) const { return touch_point + at(offset); }
  // Stops what the level started that must not outlive it: its looping sounds.
  void leaving() override;

  LoopSound& loopSound(const std::string& name, const std::string& file);

  // Framework state, dumped by name with every level field.
  FieldList fields_{className()};
  Flag selected_tool{fields_, "selected_tool"};
  Flags task_done;  // task_done[1] is task_done_1

  engine::Sprite* hint_hand = nullptr;

 private:
  bool onTouchBegan(const engine::Touch& touch) final;
  void onTouchMoved(const engine::Touch& touch) final;
  void onTouchEnded(const engine::Touch& touch) final;
  void onTouchCancelled(const engine::Touch& touch) final;
  void onKeyReleased(int key_code) final;
  // What the highlight offers (level_focus.cpp): the card's close, the popup's buttons, or a
  // kept tool's targets first, then the tools that can act, the arrow and the notes icon.
  std::vector<Touchable> touchables() const final;
  void offerTargets(std::vector<Touchable>& places, const ToolSpec& tool) const;
  bool worked(const engine::Node* target) const;
  // The tool a tap keeps, the highlight's place and every place it offers, by name.
  void describeHighlight(nlohmann::json& fields) const;

  // Tap, then tap (tap_play.cpp). Each returns true when it took the touch from the drag.
  bool tapOnKept();
  void tapPicked(int held_before);
  bool tapMoved();
  bool tapLifted();
  void updateTapPlay(float dt);
  void keepTool(const ToolSpec& tool);
  void floatTool(const ToolSpec& tool);
  void startStroke(const ToolSpec& tool, const char* target);
  void strokeOn(const ToolSpec& tool, float dt);
  void strokeMove(const ToolSpec& tool);
  const char* tapTarget(const ToolSpec& tool, engine::Vec2 p) const;
  engine::Rect slotBox(const char* icon) const;
  engine::Vec2 fingerFor(const ToolSpec& tool, const char* tip, engine::Vec2 centre) const;

  // The data's tools, with their gates, loops and steps bound, after addSteps() and addTools().
  void addDataTools();
  void showFace(int look);
  static Rub rubOpacity(engine::Node* n, RubWay way);
  // The data's progress cues (progress_cues.cpp).
  std::span<const ProgressCue> cues() const;
  void checkCues() const;
  void followCues(std::string_view name, RubWay way, Rub result);

  // Framework nodes (scene_table.cpp).
  void addRow(const SceneRow& row);
  void addHintHand();
  engine::Sprite* addHitBox(const SceneRow& row);
  void keepName(const char* name, engine::Node* made);
  // The popup is on its way or showing: the level's play is over.
  bool popupComing() const;
  void endPlay();

  // The pieces reach the level's nodes, flags and sounds; each keeps its own state.
  friend class ChecklistCard;
  friend class IdleHint;
  friend class LevelCompletePopup;
  friend class SettingsMenu;
  friend class ToolLooks;
  friend class ToolMechanics;
  friend class ToolPanel;

  LevelConfig config_;
  std::unique_ptr<LevelData> data_;           // null for a level of the code's own config
  engine::Sprite* feeding_bottle_ = nullptr;  // the newest
  TouchHolds holds_;
  ToolMechanics tools_{*this};
  ToolPanel panel_{*this, fields_};
  ToolLooks looks_{*this};
  SettingsMenu settings_{*this, fields_};
  ChecklistCard card_{*this, fields_};
  IdleHint idle_{*this};
  LevelCompletePopup popup_{*this};
  bool handing_over_ = false;  // a hold the tool in the hand began is being taken
  bool finger_down_ = false;   // a touch of the layer's is on the screen
  TapKeep tap_;
  // Targets rubbed to their mark since the tool in the hand was picked: the highlight passes
  // them by.
  std::vector<const engine::Node*> rubbed_out_;
  std::unordered_map<std::string, engine::Node*> named_;
  std::vector<std::unique_ptr<LoopSound>> loops_;
};

// A level's own steps, written in its class: CARE_STEPS(brush, comb) binds the member
// functions brush() and comb() to the names "brush" and "comb", which its level.json gives its
// tools as their "step". One line, so that a level's steps are listed once, where they are
// declared, and a name in the data that the code lacks is caught as the scene is built.
#define CARE_STEPS(...)                               \
  void addSteps() override {                          \
    CARE_STEPS_EXPAND_(CARE_STEPS_BIND_(__VA_ARGS__)) \
  }
// One step bound, then the rest: the macro names itself again only for a later scan, and
// EXPAND_ scans enough times for 22 steps. A longer list stops the build at CARE_STEPS_AGAIN_.
#define CARE_STEPS_BIND_(name, ...) \
  step(#name, [this] { name(); });  \
  __VA_OPT__(CARE_STEPS_AGAIN_ CARE_STEPS_PARENS_(__VA_ARGS__))
#define CARE_STEPS_PARENS_ ()
#define CARE_STEPS_AGAIN_() CARE_STEPS_BIND_
#define CARE_STEPS_EXPAND_(...) \
  CARE_STEPS_EXPAND4_(CARE_STEPS_EXPAND4_(CARE_STEPS_EXPAND4_(CARE_STEPS_EXPAND4_(__VA_ARGS__))))
#define CARE_STEPS_EXPAND4_(...) \
  CARE_STEPS_EXPAND1_(CARE_STEPS_EXPAND1_(CARE_STEPS_EXPAND1_(CARE_STEPS_EXPAND1_(__VA_ARGS__))))
#define CARE_STEPS_EXPAND1_(...) __VA_ARGS__

// The maker the list of levels (game/app/levels.cpp) keeps for the level class L.
template <class L>
std::unique_ptr<engine::Scene> levelScene(engine::Engine& engine, int place) {
  std::unique_ptr<engine::Scene> scene = engine::makeScene<L>(engine);
  static_cast<const L*>(scene->layer())->checkPlace(place);
  return scene;
}

}  // namespace cradle
