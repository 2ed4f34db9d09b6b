#include "game/level/level_fields.h"

#include <nlohmann/json.hpp>

namespace cradle {

void FieldList::describe(nlohmann::json& fields) const {
  for (const auto& [name, value] : ints_) fields[name] = *value;
  for (const auto& [name, value] : unsigneds_) fields[name] = *value;
}

}  // namespace cradle
