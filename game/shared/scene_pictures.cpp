/*
 * Picks a scene's pictures out of the game's asset list by prefix, so a listed picture is covered
 * by its name alone; the art shared by the levels is listed by hand.
 */
#include "game/shared/scene_pictures.h"

#include <string_view>

#include "engine/engine.h"
#include "game/shared/asset_names.h"

namespace cradle {

namespace {

void prefetchNamed(engine::Engine& engine, std::string_view prefix) {
  for (std::string_view name : gameAssetNames()) {
    if (name.starts_with(prefix) && name.ends_with(".png")) {
      engine.images().prefetch(std::string(name));
    }
  }
}

// What a level's panel, checklist and popup draw, whichever level it is.
constexpr std::string_view kLevelFrameArt[] = {
    "Panal.png",   "notes_bg.png", "prev_btn.png",  "next_btn.png",  "setting.png",  "home.png",
    "Refresh.png", "music_on.png", "close_btn.png", "right_btn.png", "Left_Hand.png"};

}  // namespace

void prefetchLevelSelect(engine::Engine& engine) {
  prefetchNamed(engine, "levelscreen_");
}

void prefetchLevel(engine::Engine& engine, int level) {
  // The underscore ends the number: without it, level 1 would also take names that begin with
  // L10_.
  prefetchNamed(engine, "L" + std::to_string(level) + "_");
  for (std::string_view name : kLevelFrameArt) engine.images().prefetch(std::string(name));
}

}  // namespace cradle
