// What the engine keeps for tests and dumps (audio calls, log lines, host calls): the newest
// entries up to a fixed count, and how many older ones were let go, so a long session's
// memory stays flat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace engine {

template <typename T>
class History {
 public:
  explicit History(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  void push(T entry) {
    if (entries_.size() == capacity_) {
      entries_.pop_front();
      ++dropped_;
    }
    entries_.push_back(std::move(entry));
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const T& operator[](std::size_t i) const { return entries_[i]; }
  const T& back() const { return entries_.back(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto rbegin() const { return entries_.rbegin(); }
  auto rend() const { return entries_.rend(); }
  std::size_t capacity() const { return capacity_; }
  // Entries let go since the start, oldest first.
  std::uint64_t dropped() const { return dropped_; }

 private:
  std::size_t capacity_;
  std::deque<T> entries_;
  std::uint64_t dropped_ = 0;
};

}  // namespace engine
