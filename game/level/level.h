// The framework every level is built on: the skeleton (listeners, factors, touch blocking,
// click sounds, back key), the two-page tool panel, the settings menu with the sound toggle,
// the checklist card and the level-complete popup. A level supplies its config, builds its
// scenery and icons in buildScene(), and answers picks, drags and releases.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/level/level_config.h"
#include "game/screens/screen.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

namespace cradle {

class Level : public Screen {
 public:
  Level(engine::Engine& engine, LevelConfig config);
  bool init();
  int levelNumber() const { return config_.number; }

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

  void describeFields(nlohmann::json& fields) const override;

 protected:
  // Step 5 of the set-up: the level's scenery interleaved with the framework's nodes.
  virtual void buildScene() = 0;
  // The level's part of touch began (only while the card is down), moved and ended.
  virtual void pickTool() {}
  virtual void dragTool() {}
  virtual void releaseTool() {}
  virtual void describeLevelFields(nlohmann::json& /*fields*/) const {}

  // Framework nodes, in the order a level adds them.
  engine::Sprite* addPanelStrip();
  // An icon of the panel at its spot on its own page; off its page it waits 768 to the side
  // (or at `start`, when given).
  engine::Sprite* addPanelIcon(const std::string& name, const std::string& file, int page,
                               engine::Vec2 spot);
  engine::Sprite* addPanelIcon(const std::string& name, const std::string& file, int page,
                               engine::Vec2 spot, engine::Vec2 start);
  void addNotesIcon();
  void addArrows();
  void addHintHand();
  void addCard();
  // A hit box: never seen, beneath the background, used for its box alone.
  engine::Sprite* addHitBox(const std::string& name, const std::string& file, float x, float y,
                            float scale_factor = 1);
  // Chime and a new star burst at the centre of the frame.
  void starBurst();
  bool touched(const engine::Node* node) const;
  static bool meets(const engine::Node* a, const engine::Node* b);
  bool allTasksDone() const;
  void parkOffScreen(engine::Node* node) { node->setPosition(at(5000, 5000)); }

  int panel_page = 1;
  int page_turn = 0;
  int card_state = 1;
  std::array<int, 8> task_done{};  // task_done_1 is task_done[0]
  bool settings_closed = true;

  engine::Sprite* panel_strip = nullptr;
  engine::Sprite* next_button = nullptr;
  engine::Sprite* prev_button = nullptr;
  engine::Sprite* notes_icon = nullptr;
  engine::Sprite* card_bg = nullptr;
  engine::Sprite* card_text = nullptr;
  engine::Sprite* card_close = nullptr;
  std::vector<engine::Sprite*> card_ticks;
  engine::Sprite* hint_hand = nullptr;
  engine::Menu* settings_menu = nullptr;
  engine::MenuItemImage* settings_item = nullptr;
  engine::MenuItemImage* home_item = nullptr;
  engine::MenuItemImage* music_item = nullptr;
  engine::MenuItemImage* restart_item = nullptr;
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
  void onKeyReleased(int key_code) final;

  void turnPage(engine::Sprite* arrow, int turn);
  void slideIcons(int page_on_show);
  void buildSettingsMenu();
  void syncMusic();
  void foldSettings();
  void setSettingsEnabled(bool enabled);
  std::unique_ptr<engine::MenuItemImage> settingsItem(
      const char* name, const char* file, int tag, void (Level::*action)(engine::MenuItemImage*));
  void addPopupMenu();

  LevelConfig config_;
  std::vector<PanelIcon> icons_;
};

}  // namespace cradle
