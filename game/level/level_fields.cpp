/*
 * Holds pointers to a level's values, so a dump or a lookup sees them as they stand at that
 * moment.
 */
#include "game/level/level_fields.h"

#include <nlohmann/json.hpp>

namespace cradle {

void FieldList::describe(nlohmann::json& fields) const {
  for (const auto& [name, value] : ints_) fields[name] = *value;
  for (const auto& [name, value] : unsigneds_) fields[name] = *value;
}

const int* FieldList::find(std::string_view name) const {
  for (const auto& [n, value] : ints_) {
    if (n == name) return value;
  }
  return nullptr;
}

// Both lists are searched because they fill one JSON object, where equal names would share a key.
void FieldList::checkFresh(const std::string& name) const {
  bool taken = find(name) != nullptr;
  for (const auto& [n, value] : unsigneds_) taken = taken || n == name;
  ENGINE_CHECK(!taken, owner_, "two of its fields are named " + name);
}

}  // namespace cradle
