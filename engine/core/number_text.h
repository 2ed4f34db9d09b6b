// Numbers read from text the same way on every platform and in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The whole of `text` as a decimal float ("12.5", "-3", "1e-3"); nullopt for anything else,
// including surrounding blanks, out-of-range and non-finite values.
std::optional<float> parseFloat(std::string_view text);
// The same as a double, so values far past a float's range can still be named and limited.
std::optional<double> parseDouble(std::string_view text);

}  // namespace engine
