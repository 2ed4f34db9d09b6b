// Colours of the pack. Every recipe takes its colours from the manifest, either as
// "#rrggbb" / "#rrggbbaa" or as a name of the manifest's palette.
#pragma once

#include <map>
#include <string>

namespace art {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// Same hue, darker: the soft outline every shape of the flat style gets.
Colour darker(Colour c, double f = 0.72);
Colour lighter(Colour c, double f = 0.35);
Colour withAlpha(Colour c, double a);
Colour mix(Colour a, Colour b, double t);

class Palette {
 public:
  void set(const std::string& name, const std::string& value);
  // Throws std::runtime_error on a malformed value or an unknown name.
  Colour resolve(const std::string& value) const;

 private:
  std::map<std::string, Colour> named_;
};

Colour parseHex(const std::string& hex);

}  // namespace art
