// The "look" of one image: its recipe's parameters from the manifest, with typed
// accessors that fall back to the recipe's own default when a key is absent.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "palette.h"

namespace art {

struct Pt {
  double x = 0, y = 0;
};

class Params {
 public:
  Params(nlohmann::json look, const Palette& palette)
      : look_(std::move(look)), palette_(&palette) {}

  bool has(const char* key) const { return look_.contains(key); }
  double num(const char* key, double fallback) const;
  int integer(const char* key, int fallback) const;
  bool flag(const char* key, bool fallback = false) const;
  std::string str(const char* key, const std::string& fallback) const;
  Colour col(const char* key, const std::string& fallback) const;
  Pt pt(const char* key, Pt fallback) const;
  std::vector<Pt> pts(const char* key) const;
  const nlohmann::json& json() const { return look_; }
  const Palette& palette() const { return *palette_; }

 private:
  nlohmann::json look_;
  const Palette* palette_;
};

}  // namespace art
