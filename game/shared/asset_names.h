// Every file the game loads by name: images, particle definitions and sounds. The asset
// check and the tests read this list, so what the game asks for and what a pack must hold
// cannot drift apart.
#pragma once

#include <span>
#include <string_view>

namespace cradle {

std::span<const std::string_view> gameAssetNames();
// Whether the game plays `name` as music (streamed) rather than as an effect (decoded whole).
bool isGameMusic(std::string_view name);

}  // namespace cradle
