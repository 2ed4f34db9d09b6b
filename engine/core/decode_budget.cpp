/*
 * Keeps one running byte count and, when a request does not fit, calls the registered holders,
 * which lower it through give().
 */
#include "engine/core/decode_budget.h"

#include <algorithm>

#include "engine/core/pack_file.h"

namespace engine {

void DecodeBudget::addReclaim(const void* owner, Reclaim reclaim) {
  holders_.push_back({owner, std::move(reclaim)});
}

void DecodeBudget::forget(const void* owner) {
  std::erase_if(holders_, [owner](const Holder& h) { return h.owner == owner; });
}

bool DecodeBudget::take(std::uint64_t bytes) {
  // Testing `bytes` alone first keeps a huge request from wrapping the sum. Run again after the
  // reclaims, it reads the lowered `used_`.
  auto fits = [&] { return bytes <= limit_ && used_ + bytes <= limit_; };
  if (!fits()) {
    for (const Holder& h : holders_) h.reclaim();
  }
  if (!fits()) return ++refusals_, false;
  used_ += bytes;
  return true;
}

std::string DecodeBudget::pastText() const {
  return "past the budget of " + byteLimitText(limit_) + " for decoded pictures and sounds";
}

}  // namespace engine
