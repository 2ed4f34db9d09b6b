// Mono MP3 encoding through libmp3lame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "synth.h"

namespace sound {

constexpr int kBitrateKbps = 64;

// Constant-bitrate MP3 with a LAME info frame (so players can trim the encoder's padding
// and loops stay tight) and no ID3 tag, so the same samples always give the same bytes.
std::optional<std::vector<std::uint8_t>> encodeMp3(const Signal& samples, std::string* error);

}  // namespace sound
