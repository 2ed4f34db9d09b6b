// The framework every level is built on: the skeleton (listeners, factors, touch holds,
// click sounds, back key), the two-page tool panel, the settings menu with the sound toggle,
// the checklist card, the level-complete popup, and the care-step vocabulary the levels
// declare their tools and steps in. A level supplies its data (level.json in its folder: its
// config, its scene table and its tools, each naming its step), its own steps, and short
// functions for what only it does.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/level/care_steps.h"
#include "game/level/level_config.h"
#include "game/level/level_data.h"
#include "game/level/level_fields.h"
#include "game/level/loop_sound.h"
#include "game/level/progress_cues.h"
#include "game/level/scene_table.h"
#include "game/level/tap_play.h"
#include "game/level/touch_holds.h"
#include "game/shared/navigation.h"
#include "game/shared/screen.h"

namespace engine {
class Menu;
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

  // --- panel ---
  void Phase_1_show(float dt);
  void Phase_2_show(float dt);

  // --- settings menu ---
  void settings_Action(engine::MenuItemImage* sender);
  void IsSound(engine::MenuItemImage* sender);
  void HomeMethod(engine::MenuItemImage* sender);
  void restartgame(engine::MenuItemImage* sender);

  // --- checklist card and popup ---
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
  // The panel's icons follow their tools' gates: dimmed once used (tool_looks.cpp).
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

  // --- tools (care_steps.cpp) ---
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
  Flag panel_page{fields_, "panel_page", 1};
  Flag page_turn{fields_, "page_turn"};
  Flag card_state{fields_, "card_state", 1};
  Flag settings_closed{fields_, "settings_closed", 1};
  Flag selected_tool{fields_, "selected_tool"};
  Flags task_done;  // task_done[1] is task_done_1

  engine::Sprite* panel_strip = nullptr;
  engine::Sprite* next_button = nullptr;
  engine::Sprite* prev_button = nullptr;
  engine::Sprite* notes_icon = nullptr;
  engine::Sprite* card_bg = nullptr;
  engine::Sprite* card_text = nullptr;
  engine::Sprite* card_close = nullptr;
  std::vector<engine::Sprite*> card_ticks;
  // One per tick: the task's tool in its box (card_pictures.cpp); null for a task no tool has.
  std::vector<engine::Sprite*> card_pictures;
  engine::Sprite* hint_hand = nullptr;
  engine::Menu* settings_menu = nullptr;
  engine::MenuItemImage* settings_item = nullptr;
  engine::MenuItemImage* home_item = nullptr;
  engine::MenuItemImage* music_item = nullptr;
  engine::MenuItemImage* restart_item = nullptr;
  engine::Sprite* muted_mark = nullptr;   // on the settings button while the sound is off
  engine::Sprite* lock_button = nullptr;  // beside it while the child lock is on
  engine::Sprite* lc_bg = nullptr;
  engine::Sprite* lc_frame = nullptr;
  engine::Menu* lc_menu = nullptr;
  engine::MenuItemImage* lc_home = nullptr;
  engine::MenuItemImage* lc_reset = nullptr;
  engine::MenuItemImage* lc_next = nullptr;

 private:
  struct PanelIcon {
    engine::Sprite* sprite;
    int page;
    engine::Vec2 spot;  // design point on its own page
  };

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

  // The three parts of a touch the tools answer (care_steps.cpp).
  void pickTool();
  void dragTool();
  void releaseTool();
  void pick(const ToolSpec& tool);
  void follow(const ToolSpec& tool);
  void putBack(const ToolSpec& tool);
  void sendHome(engine::Node* n);
  bool gateOpen(const ToolSpec& tool) const { return !tool.gate || tool.gate(); }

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

  // What an icon shows of its tools (tool_looks.cpp).
  enum class ToolLook { kReady, kUsed, kLocked };
  struct ToolHistory {
    bool opened = false;  // its gate has been seen open
  };
  ToolLook iconLook(std::string_view icon) const;
  void refuseLockedTool();
  void addLockBadges();
  void describeToolLooks(nlohmann::json& fields) const;
  // An icon still sliding with the panel is no target.
  bool sliding(const engine::Node* n) const { return panelIcon(n) && n->moving(); }
  void stopParticles(const ToolSpec& tool);
  const PanelIcon* panelIcon(const engine::Node* n) const;
  const ToolSpec& held(const char* block) const;
  void checkNamed(const ToolSpec& tool, const char* name) const;
  std::string label(const ToolSpec& tool) const;
  // The data's tools, with their gates, loops and steps bound, after addSteps() and addTools().
  void addDataTools();
  ToolSpec bindTool(const ToolData& tool);
  std::function<void()> stepOf(const ToolData& tool, const ToolSpec& spec);
  LoopSound& loopNamed(const std::string& name, const std::string& tool) const;
  void showFace(int look);
  static Rub rubOpacity(engine::Node* n, RubWay way);
  // The data's progress cues (progress_cues.cpp).
  std::span<const ProgressCue> cues() const;
  void checkCues() const;
  void followCues(std::string_view name, RubWay way, Rub result);

  // The card's pictures of the tools (card_pictures.cpp).
  const char* pictureOf(const ToolSpec& tool) const;
  void addCardPictures();
  void placeCardPictures(bool shown);

  // The idle hint (idle_hint.cpp).
  bool idleBlocked() const;
  void watchIdle();
  void restartIdleClock();
  void stopIdleClock();
  const ToolSpec* nextUsefulTool() const;
  // Whether the tool has something to act on now (one of its `needs` nodes shows), and which.
  bool hasWork(const ToolSpec& tool) const;
  const engine::Node* shownNeed(const ToolSpec& tool) const;
  engine::Vec2 whereToolActs(const ToolSpec& tool) const;
  void showIdleHint();
  void bounce(engine::Node* icon);
  void endIdleHint();
  void stopIdleHint();

  // Framework nodes (scene_table.cpp, tool_panel.cpp, checklist_card.cpp).
  void addRow(const SceneRow& row);
  void addPanelStrip();
  engine::Sprite* addPanelIcon(const SceneRow& row);
  void addNotesIcon();
  void addArrows();
  void addHintHand();
  void addCard();
  void listenOnCard();
  bool onCardTouched(const engine::Touch& touch);
  // The popup is on its way or showing: the level's play is over.
  bool popupComing() const;
  void endPlay();
  engine::Sprite* addHitBox(const SceneRow& row);
  void keepName(const char* name, engine::Node* made);

  // The panel at the strip's place for the window's shape (strip_placement.h), and what
  // travels with it drawn and touched there too; again whenever the window changes.
  void fitPanel();
  void letReachSafeArea();
  void turnPage(engine::Sprite* arrow, int turn);
  void slideIcons(int page_on_show);
  void buildSettingsMenu();
  void syncMusic();
  void foldSettings();
  void setSettingsEnabled(bool enabled);
  // The child lock's gates on the settings button and the lock beside it (child_lock_gates.cpp).
  void addGrownUpGates();
  void showMutedMark();
  std::unique_ptr<engine::MenuItemImage> settingsItem(
      const char* name, const char* file, int tag, void (Level::*action)(engine::MenuItemImage*));
  void addPopupMenu();
  // The music under the level-complete jingle, and back to full (level_complete.cpp).
  static constexpr float kMusicUnderJingle = 1.0f / 3;
  void duckMusic();
  void raiseMusic();
  bool music_ducked_ = false;

  LevelConfig config_;
  std::unique_ptr<LevelData> data_;  // null for a level of the code's own config
  struct OwnStep {
    std::function<void()> run;
    bool used = false;  // some data tool names it
  };
  std::map<std::string, OwnStep, std::less<>> steps_;
  std::map<std::string, Flag, std::less<>> once_flags_;
  engine::Sprite* feeding_bottle_ = nullptr;  // the newest
  TouchHolds holds_;
  bool handing_over_ = false;  // a hold the tool in the hand began is being taken
  bool finger_down_ = false;   // a touch of the layer's is on the screen
  std::string idle_hint_;      // what the idle hint shows: a tool's name, an arrow's, or nothing
  TapKeep tap_;
  // Targets rubbed to their mark since the tool in the hand was picked: the highlight passes
  // them by.
  std::vector<const engine::Node*> rubbed_out_;
  std::vector<PanelIcon> icons_;
  float panel_drop_ = 0;  // design points the panel sits below its place in the frame
  std::unordered_map<std::string, engine::Node*> named_;
  std::vector<ToolSpec> tools_;
  std::vector<ToolHistory> looks_;  // one per tool, in table order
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
