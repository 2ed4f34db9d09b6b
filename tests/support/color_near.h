// Test support: compares two colours channel by channel, within a tolerance for blending
// and rounding, and prints both when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/geometry.h"

namespace cradle::testing {

inline ::testing::AssertionResult colorNear(engine::Color4 got, engine::Color4 want,
                                            int tolerance = 2) {
  auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a)) {
    return ::testing::AssertionFailure()
           << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a << ") want ("
           << +want.r << "," << +want.g << "," << +want.b << "," << +want.a << ")";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace cradle::testing
