/*
 * Reads single recipe parameters out of the JSON look: a missing key yields the caller's fallback,
 * while a present value that cannot convert to the requested type throws from the JSON library.
 */
#include "params.h"

namespace art {

double Params::num(const char* key, double fallback) const {
  return look_.contains(key) ? look_.at(key).get<double>() : fallback;
}

int Params::integer(const char* key, int fallback) const {
  return look_.contains(key) ? look_.at(key).get<int>() : fallback;
}

bool Params::flag(const char* key, bool fallback) const {
  return look_.contains(key) ? look_.at(key).get<bool>() : fallback;
}

std::string Params::str(const char* key, const std::string& fallback) const {
  return look_.contains(key) ? look_.at(key).get<std::string>() : fallback;
}

// The fallback goes through the palette just like a manifest value, so it too must be a known name
// or a valid hex string.
Colour Params::col(const char* key, const std::string& fallback) const {
  return palette_->resolve(str(key, fallback));
}

Pt Params::pt(const char* key, Pt fallback) const {
  if (!look_.contains(key)) return fallback;
  const auto& v = look_.at(key);
  return {v.at(0).get<double>(), v.at(1).get<double>()};
}

std::vector<Pt> Params::pts(const char* key) const {
  std::vector<Pt> out;
  if (!look_.contains(key)) return out;
  for (const auto& v : look_.at(key)) out.push_back({v.at(0).get<double>(), v.at(1).get<double>()});
  return out;
}

}  // namespace art
