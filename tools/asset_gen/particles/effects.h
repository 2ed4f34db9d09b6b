// The game's particle effects as parameter sets, and their property-list form.
#pragma once

#include <string>
#include <vector>

namespace particles {

struct Range {
  float base = 0;
  float variance = 0;
};

struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
};

// Field for field what the particle editors store; y points up, angles in degrees (90 = up).
struct Effect {
  std::string file;      // as the game loads it
  std::string texture;   // name in the texture table
  int emitter_type = 0;  // 0 gravity, 1 radius
  int max_particles = 50;
  float duration = -1;  // seconds; -1 runs forever
  float emission_rate = 10;
  Range lifespan{1, 0};
  Range angle{90, 0};
  Range speed{0, 0};
  float gravity_x = 0, gravity_y = 0;
  Range radial_accel{}, tangential_accel{};
  float source_variance_x = 0, source_variance_y = 0;
  Range start_size{20, 0};
  Range finish_size{20, 0};
  Rgba start_color, start_color_variance{0, 0, 0, 0};
  Rgba finish_color{1, 1, 1, 0}, finish_color_variance{0, 0, 0, 0};
  Range rotation_start{}, rotation_end{};
  Range max_radius{}, min_radius{}, rotate_per_second{};
  bool additive = false;
  int position_type = 0;  // 0: particles stay where they were born; 1: they move with the emitter
};

const std::vector<Effect>& effectTable();

// The XML property list the engine's parser reads.
std::string toPlist(const Effect& effect);

}  // namespace particles
