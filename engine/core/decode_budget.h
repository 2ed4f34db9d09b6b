// One total over what decoded pictures and sounds hold in memory. Each file has its own
// limits, but a pack of files each within them can still add up to gigabytes; past this
// total what other scenes hold is dropped, and what still does not fit is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Far above what the game's own pack holds at once, far below what a phone can give.
inline constexpr std::uint64_t kDecodeBudgetBytes = 256u << 20;

class DecodeBudget {
 public:
  explicit DecodeBudget(std::uint64_t limit = kDecodeBudgetBytes) : limit_(limit) {}
  DecodeBudget(const DecodeBudget&) = delete;
  DecodeBudget& operator=(const DecodeBudget&) = delete;

  // A holder of decoded data that can free what the running scenes do not show; it gives
  // the bytes back itself.
  using Reclaim = std::function<void()>;
  // `owner` is a key for forget().
  void addReclaim(const void* owner, Reclaim reclaim);
  void forget(const void* owner);

  // Counts `bytes` as held when they fit, after asking every holder to free what it can if
  // they do not; false when they still do not fit.
  bool take(std::uint64_t bytes);
  void give(std::uint64_t bytes) { used_ -= bytes < used_ ? bytes : used_; }

  std::uint64_t used() const { return used_; }
  std::uint64_t limit() const { return limit_; }
  std::uint64_t refusals() const { return refusals_; }
  // The words of the refusal: "past the budget of 256 MB for decoded pictures and sounds".
  std::string pastText() const;

 private:
  struct Holder {
    const void* owner;
    Reclaim reclaim;
  };

  std::uint64_t limit_;
  std::uint64_t used_ = 0;
  std::uint64_t refusals_ = 0;
  std::vector<Holder> holders_;
};

}  // namespace engine
