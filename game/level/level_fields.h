// A level's own state as named ints that the state dump lists by name, so that no level
// keeps a hand-written list of its fields. A field registers itself with its level when it
// is constructed; the level outlives its fields' use and never copies them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/check.h"

namespace cradle {

class FieldList {
 public:
  // `owner` names the level in the message of a misused field.
  explicit FieldList(std::string owner) : owner_(std::move(owner)) {}
  const std::string& owner() const { return owner_; }
  // Two fields of one name would hide one another in the dump: the second stops the game.
  void add(std::string name, const int* value) {
    checkFresh(name);
    ints_.emplace_back(std::move(name), value);
  }
  void add(std::string name, const unsigned* value) {
    checkFresh(name);
    unsigneds_.emplace_back(std::move(name), value);
  }
  // The int field of that name, or nullptr.
  const int* find(std::string_view name) const;
  void describe(nlohmann::json& fields) const;

 private:
  void checkFresh(const std::string& name) const;

  std::string owner_;
  std::vector<std::pair<std::string, const int*>> ints_;
  std::vector<std::pair<std::string, const unsigned*>> unsigneds_;
};

// One int of level state, read and written like a plain int.
class Flag {
 public:
  Flag(FieldList& list, std::string name, int initial = 0) : value_(initial) {
    list.add(std::move(name), &value_);
  }
  Flag(const Flag&) = delete;
  Flag& operator=(const Flag&) = delete;
  Flag& operator=(int v) {
    value_ = v;
    return *this;
  }
  operator int() const { return value_; }

 private:
  int value_;
};

// Numbered flags dumped as `name_1` .. `name_N` and indexed from 1, as the game counts them.
class Flags {
 public:
  Flags(FieldList& list, const std::string& name, int count)
      : list_(list), name_(name), values_(count, 0) {
    for (int i = 0; i < count; ++i) list.add(name + "_" + std::to_string(i + 1), &values_[i]);
  }
  Flags(const Flags&) = delete;
  Flags& operator=(const Flags&) = delete;
  // A number outside 1..count() is a fault of the level and stops the game.
  int& operator[](int number) { return values_[index(number)]; }
  int operator[](int number) const { return values_[index(number)]; }
  int count() const { return static_cast<int>(values_.size()); }
  bool all() const {
    for (int v : values_)
      if (v != 1) return false;
    return true;
  }

 private:
  std::size_t index(int number) const {
    ENGINE_CHECK(number >= 1 && number <= count(), list_.owner(),
                 name_ + " has no number " + std::to_string(number) + " (it counts 1 to " +
                     std::to_string(count()) + ")");
    return static_cast<std::size_t>(number - 1);
  }

  const FieldList& list_;
  std::string name_;
  std::vector<int> values_;  // never resized: the list holds pointers into it
};

}  // namespace cradle
