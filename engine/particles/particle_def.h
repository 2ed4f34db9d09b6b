// A particle effect as the 2D particle editors export it: an XML property list of numbers.
// Parsed once per file and shared by every emitter that plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

enum class EmitterMode { kGravity = 0, kRadius = 1 };

// kFree: a particle stays where it was emitted when the emitter moves.
// kRelative (and the editors' "grouped", read as relative): particles move with the emitter.
enum class PositionType { kFree, kRelative };

// A value each particle draws afresh: base + variance x random(-1..1).
struct Spread {
  float base = 0;
  float variance = 0;
  constexpr bool operator==(const Spread&) const = default;
};

// Colour channels 0..1.
struct ColorF {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const ColorF&) const = default;
};

struct ParticleDef {
  EmitterMode mode = EmitterMode::kGravity;
  int max_particles = 0;    // live particles at most; always > 0 once parsed
  float duration = -1;      // seconds of emission; negative: forever
  float emission_rate = 0;  // particles per second (absent: max_particles / lifespan)
  Spread lifespan;          // seconds
  Spread angle;             // degrees, 0 = +x, 90 = up
  Spread speed;             // points per second (gravity mode)
  Vec2 gravity;             // points per second squared (gravity mode)
  Spread radial_accel;      // away from the emitter, points/s^2 (gravity mode)
  Spread tangential_accel;  // counter-clockwise around the emitter, points/s^2
  Vec2 source_variance;     // spawn offset spread, points per axis
  Spread start_size;        // diameter in points
  Spread finish_size;       // diameter in points; equals start_size when keep_size
  bool keep_size = false;   // finishParticleSize < 0: each particle keeps its start size
  ColorF start_color{1, 1, 1, 1};
  ColorF start_color_variance;
  ColorF finish_color{1, 1, 1, 1};
  ColorF finish_color_variance;
  Spread rotation_start;     // degrees, clockwise
  Spread rotation_end;       // degrees, clockwise
  Spread max_radius;         // points, radius at birth (radius mode)
  Spread min_radius;         // points, radius at death (radius mode)
  Spread rotate_per_second;  // degrees per second, counter-clockwise (radius mode)
  PositionType position_type = PositionType::kFree;
  BlendMode blend = BlendMode::kNormal;
  std::string texture_file;  // resolved against the definition's folder; may be empty
  std::vector<std::uint8_t> texture_bytes;  // embedded PNG after base64 and gunzip; may be empty
  // One line per value that was not a number or lay past its limit ("key: what was done").
  std::vector<std::string> warnings;
};

// Maps the GL blend factors the editors store (770/771, 770/1, 1/771, ...) to a mode.
BlendMode blendModeFromGl(int source, int destination);

// `base_dir` is the folder that textureFileName is relative to ("" keeps the name as is).
// nullopt with a one-line reason in `error` (when given) for bad XML, no <dict>, no particles,
// or an embedded texture that does not decode.
std::optional<ParticleDef> parseParticleDef(std::string_view xml, const std::string& base_dir,
                                            std::string* error);
// Reads the file and parses it with its own folder as base; a missing file is an error too.
std::optional<ParticleDef> loadParticleDef(const std::string& path, std::string* error);
// The same, with the texture resolved against `base_dir` instead of the file's folder: the
// particle library keeps texture names relative to the asset root, as sprites name images.
std::optional<ParticleDef> loadParticleDef(const std::string& path, const std::string& base_dir,
                                           std::string* error);

}  // namespace engine
