// What a scene shows while its files are still on their way (the browser's first visit): the
// dark of the fade with a ring of bubbles turning in its middle, until every file is in; then
// the scene itself fades in. The back key goes home to the title, whose files are always here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/shared/screen.h"

namespace cradle {

std::unique_ptr<engine::Scene> createLoadingScene(
    engine::Engine& engine, std::vector<std::string> files,
    std::function<std::unique_ptr<engine::Scene>()> make);

class LoadingScreen : public Screen {
 public:
  LoadingScreen(engine::Engine& engine, std::vector<std::string> files,
                std::function<std::unique_ptr<engine::Scene>()> make);
  bool init();

 private:
  void addRing();
  void checkFiles();
  bool onTouchBegan(const engine::Touch& touch) override;
  void onKeyReleased(int key_code) override;

  std::vector<std::string> files_;
  std::function<std::unique_ptr<engine::Scene>()> make_;
  bool leaving_ = false;
};

}  // namespace cradle
