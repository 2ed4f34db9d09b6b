#include "effects.h"

namespace particles {
namespace {

// Pastel tints shared by several effects.
constexpr Rgba kSkyBlue{0.6f, 0.85f, 1, 0.95f};
constexpr Rgba kMist{0.88f, 0.95f, 1, 0};
constexpr Rgba kStarGold{1, 0.88f, 0.5f, 1};
// Spreads the star tint from gold through peach to near white.
constexpr Rgba kStarSpread{0, 0.1f, 0.35f, 0};

}  // namespace

const std::vector<Effect>& effectTable() {
  static const std::vector<Effect> table = {
      // Title screen: bubbles drift up the whole screen from below its bottom edge.
      {.file = "BG_bubbles.plist", .texture = "bubble", .max_particles = 60,
       .emission_rate = 5, .lifespan = {9, 1.5f}, .angle = {90, 10}, .speed = {110, 30},
       .gravity_y = 5, .source_variance_x = 384, .start_size = {44, 20},
       .finish_size = {56, 20}, .start_color = {0.85f, 0.95f, 1, 0.9f},
       .start_color_variance = {0.1f, 0.05f, 0, 0.1f}, .finish_color = {0.9f, 0.95f, 1, 0.2f}},
      // Title screen: the shower head's stream falls to the bottom edge.
      {.file = "BG_Shower.plist", .texture = "drop", .max_particles = 150, .emission_rate = 70,
       .lifespan = {1.5f, 0.2f}, .angle = {270, 7}, .speed = {260, 50}, .gravity_y = -450,
       .source_variance_x = 18, .source_variance_y = 4, .start_size = {16, 5},
       .finish_size = {12, 4}, .start_color = kSkyBlue,
       .start_color_variance = {0.05f, 0.05f, 0, 0.05f}, .finish_color = {0.75f, 0.9f, 1, 0.35f}},
      // Level select: stars twinkle all over the backdrop, drifting slowly.
      {.file = "Back_Stars.plist", .texture = "star", .max_particles = 40, .emission_rate = 10,
       .lifespan = {3, 1}, .angle = {90, 180}, .speed = {12, 8}, .source_variance_x = 384,
       .source_variance_y = 512, .start_size = {34, 14}, .finish_size = {14, 6},
       .start_color = {1, 0.85f, 0.7f, 1}, .start_color_variance = {0, 0.15f, 0.3f, 0},
       .finish_color = {1, 0.95f, 0.8f, 0}, .rotation_start = {0, 180},
       .rotation_end = {0, 180}},
      // Reward: one quick burst of spinning stars that fall away and fade.
      {.file = "Clean_Stars_part.plist", .texture = "star", .max_particles = 60,
       .duration = 0.2f, .emission_rate = 250, .lifespan = {1.1f, 0.3f}, .angle = {90, 180},
       .speed = {380, 120}, .gravity_y = -300, .source_variance_x = 10,
       .source_variance_y = 10, .start_size = {56, 18}, .finish_size = {18, 8},
       .start_color = kStarGold, .start_color_variance = kStarSpread,
       .finish_color = {1, 0.95f, 0.8f, 0}, .rotation_start = {0, 180},
       .rotation_end = {360, 180}},
      // Combing: a few clippings drop from the hair once.
      {.file = "hairCuttingPlist.plist", .texture = "strand", .max_particles = 20,
       .duration = 0.15f, .emission_rate = 100, .lifespan = {1, 0.25f}, .angle = {270, 50},
       .speed = {90, 40}, .gravity_y = -350, .source_variance_x = 40, .source_variance_y = 10,
       .start_size = {22, 6}, .finish_size = {20, 6}, .start_color = {0.55f, 0.38f, 0.28f, 1},
       .start_color_variance = {0.05f, 0.05f, 0.05f, 0},
       .finish_color = {0.55f, 0.38f, 0.28f, 0}, .rotation_start = {0, 180},
       .rotation_end = {0, 180}},
      // Soap: bubbles rise from the bar and are left behind as it moves.
      {.file = "bubbles.plist", .texture = "bubble", .max_particles = 50, .emission_rate = 18,
       .lifespan = {1.6f, 0.5f}, .angle = {90, 35}, .speed = {45, 20}, .gravity_y = 25,
       .source_variance_x = 28, .source_variance_y = 14, .start_size = {20, 10},
       .finish_size = {30, 12}, .start_color = {0.95f, 0.92f, 1, 0.95f},
       .start_color_variance = {0.05f, 0.08f, 0, 0.05f}, .finish_color = {0.9f, 0.95f, 1, 0}},
      // Bath shower: water sprays down from under the head.
      {.file = "shower_part_blue.plist", .texture = "drop", .max_particles = 120,
       .emission_rate = 90, .lifespan = {0.75f, 0.12f}, .angle = {270, 10}, .speed = {240, 40},
       .gravity_y = -320, .source_variance_x = 22, .source_variance_y = 4,
       .start_size = {14, 4}, .finish_size = {10, 3}, .start_color = {0.55f, 0.8f, 1, 0.95f},
       .finish_color = {0.7f, 0.88f, 1, 0.3f}},
      // Tooth brushing: minty foam puffs swell around the mouth.
      {.file = "brush_fog.plist", .texture = "puff", .max_particles = 40, .emission_rate = 24,
       .lifespan = {0.9f, 0.3f}, .angle = {90, 180}, .speed = {30, 15}, .gravity_y = 10,
       .source_variance_x = 18, .source_variance_y = 10, .start_size = {16, 6},
       .finish_size = {40, 10}, .start_color = {0.95f, 1, 0.98f, 0.9f},
       .start_color_variance = {0, 0, 0, 0.1f}, .finish_color = {0.92f, 0.97f, 1, 0}},
      // Hair cream: small pink foam bubbles spread where it touches the hair.
      {.file = "shampoo_part.plist", .texture = "bubble", .max_particles = 50,
       .emission_rate = 30, .lifespan = {0.9f, 0.3f}, .angle = {90, 180}, .speed = {45, 20},
       .source_variance_x = 20, .source_variance_y = 12, .start_size = {14, 8},
       .finish_size = {24, 8}, .start_color = {1, 0.85f, 0.93f, 0.95f},
       .start_color_variance = {0, 0.08f, 0.05f, 0.05f}, .finish_color = {1, 0.92f, 0.97f, 0}},
      // Vacuum: dust swirls inward into the nozzle and goes with it.
      {.file = "vacume.plist", .texture = "puff", .emitter_type = 1, .max_particles = 60,
       .emission_rate = 45, .lifespan = {0.6f, 0.15f}, .angle = {0, 180},
       .start_size = {16, 6}, .finish_size = {5, 2}, .start_color = {0.85f, 0.8f, 0.72f, 0.85f},
       .start_color_variance = {0.05f, 0.05f, 0.05f, 0.1f},
       .finish_color = {0.8f, 0.78f, 0.74f, 0.3f}, .max_radius = {80, 20}, .min_radius = {0, 0},
       .rotate_per_second = {200, 40}, .position_type = 1},
      // Dryer: warm air puffs blow out to the left, where the nozzle points.
      {.file = "drayer_part.plist", .texture = "puff", .max_particles = 50, .emission_rate = 40,
       .lifespan = {0.6f, 0.15f}, .angle = {180, 10}, .speed = {230, 40},
       .source_variance_x = 4, .source_variance_y = 10, .start_size = {12, 4},
       .finish_size = {38, 10}, .start_color = {0.9f, 0.96f, 1, 0.7f},
       .start_color_variance = {0, 0, 0, 0.1f}, .finish_color = {0.95f, 0.98f, 1, 0}},
      // Glass spray: a fine mist puffs up and to the left from the nozzle.
      {.file = "sprey_part_2.plist", .texture = "dot", .max_particles = 60, .emission_rate = 55,
       .lifespan = {0.5f, 0.12f}, .angle = {150, 12}, .speed = {190, 40}, .gravity_y = -40,
       .source_variance_x = 3, .source_variance_y = 3, .start_size = {8, 3},
       .finish_size = {26, 8}, .start_color = {0.8f, 0.93f, 1, 0.85f}, .finish_color = kMist},
  };
  return table;
}

}  // namespace particles
