/*
 * Holds settings in a map for the run alone; a name not kept yet reads as nullopt, not empty text.
 */
#include "engine/host/host_services.h"

namespace engine {

std::optional<std::string> RunServices::keptSetting(const std::string& name) {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool RunServices::keepSetting(const std::string& name, const std::string& value) {
  values_[name] = value;
  ++writes_;
  return true;
}

}  // namespace engine
