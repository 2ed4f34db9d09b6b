// A level's scene as a table: one row per node, in the order of creation, with its name,
// picture, design point, z-order and first state. The framework's own nodes (strip, notes
// icon, arrows, hint hand, card) take their place in the order as marker rows.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace cradle {

enum class RowKind {
  kBackground,  // full-frame picture at the centre of the visible area, z 0
  kSprite,
  kHitBox,  // never seen (z -1, beneath the background), used for its box alone
  kParticles,
  kPanelIcon,
  kPanelStrip,
  kNotesIcon,
  kArrows,
  kHintHand,
  kCard,
};

enum class Look {
  kShown,
  kHidden,
  kClear,  // shown at opacity 0
};

// The name of the k-th node of a kind (`dust_3`), numbered from 1 as the game counts them.
inline std::string numbered(std::string_view kind, int k) {
  return std::string(kind) + "_" + std::to_string(k);
}

inline constexpr engine::Vec2 kOffScreen{5000, 5000};
inline constexpr engine::Vec2 kWaiting{2000, 2000};  // where some held tools wait

struct SceneRow {
  RowKind kind;
  const char* name = nullptr;
  const char* file = nullptr;
  engine::Vec2 at{0, 0};
  int z = 0;
  Look look = Look::kShown;
  float scale = 1;           // hit boxes: times the layer's factors
  int page = 0;              // panel icons: the page they belong to
  engine::Vec2 start{0, 0};  // panel icons: where they wait at the start, when not the usual
  bool has_start = false;

  static constexpr SceneRow background(const char* file) {
    return {RowKind::kBackground, "background", file, {384, 512}, 0};
  }
  static constexpr SceneRow sprite(const char* name, const char* file, engine::Vec2 at, int z,
                                   Look look = Look::kShown) {
    return {RowKind::kSprite, name, file, at, z, look};
  }
  // A target fixed on the scene.
  static constexpr SceneRow hitBox(const char* name, engine::Vec2 at,
                                   const char* file = "pimple_dott.png") {
    return {RowKind::kHitBox, name, file, at, -1};
  }
  // A tool tip: a hit box `scale` times the dot that waits off-screen until its tool is held.
  static constexpr SceneRow tip(const char* name, float scale,
                                const char* file = "pimple_dott.png") {
    return {RowKind::kHitBox, name, file, kOffScreen, -1, Look::kShown, scale};
  }
  static constexpr SceneRow particles(const char* name, const char* file, engine::Vec2 at, int z,
                                      Look look = Look::kShown) {
    return {RowKind::kParticles, name, file, at, z, look};
  }
  // A panel icon at its spot on its own page; off its page it waits 768 to the side.
  static constexpr SceneRow icon(const char* name, const char* file, int page, engine::Vec2 spot) {
    return {RowKind::kPanelIcon, name, file, spot, 3, Look::kShown, 1, page};
  }
  static constexpr SceneRow iconStartingAt(const char* name, const char* file, int page,
                                           engine::Vec2 spot, engine::Vec2 start) {
    return {RowKind::kPanelIcon, name, file, spot, 3, Look::kShown, 1, page, start, true};
  }
  static constexpr SceneRow panelStrip() { return {RowKind::kPanelStrip}; }
  static constexpr SceneRow notesIcon() { return {RowKind::kNotesIcon}; }
  static constexpr SceneRow arrows() { return {RowKind::kArrows}; }
  static constexpr SceneRow hintHand() { return {RowKind::kHintHand}; }
  static constexpr SceneRow card() { return {RowKind::kCard}; }
};

}  // namespace cradle
