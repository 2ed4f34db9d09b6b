// Level 4: its scene on the shared level framework.
#pragma once

#include "game/level/level.h"

namespace cradle {

class Level_Screen_4 : public Level {
 public:
  explicit Level_Screen_4(engine::Engine& engine);
  static std::unique_ptr<engine::Scene> createScene(engine::Engine& engine);

 protected:
  void buildScene() override;
};

}  // namespace cradle
