/*
 * Colour arithmetic on channels from 0 to 1, and a table of named colours whose values are given
 * as hex or as another name.
 */
#include "palette.h"

#include <algorithm>
#include <stdexcept>

namespace art {

Colour darker(Colour c, double f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

Colour lighter(Colour c, double f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

Colour withAlpha(Colour c, double a) {
  return {c.r, c.g, c.b, a};
}

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Takes #rrggbb or #rrggbbaa, opaque when alpha is absent: #ff8000 gives 1, 128/255 (about 0.5), 0
// and alpha 1.
Colour parseHex(const std::string& hex) {
  const bool ok =
      (hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
      std::all_of(hex.begin() + 1, hex.end(), [](char ch) { return std::isxdigit(ch); });
  if (!ok) throw std::runtime_error("bad colour '" + hex + "'");
  auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0; };
  return {byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 1.0};
}

// Stores the resolved colour, so a name must be set before another refers to it, and resetting it
// later leaves the other unchanged.
void Palette::set(const std::string& name, const std::string& value) {
  named_[name] = resolve(value);
}

Colour Palette::resolve(const std::string& value) const {
  if (!value.empty() && value[0] == '#') return parseHex(value);
  auto it = named_.find(value);
  if (it == named_.end()) throw std::runtime_error("unknown colour '" + value + "'");
  return it->second;
}

}  // namespace art
