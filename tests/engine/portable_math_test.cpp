// The portable trigonometry and number parsing: close to the C library everywhere, and the
// same bits on every platform (the fixed bit patterns below are checked by the desktop and
// the WebAssembly runs of this test alike).
#include "engine/core/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/core/number_text.h"

namespace {

using engine::portableCos;
using engine::portableHypot;
using engine::portableSin;

// std::bit_cast is missing from some standard libraries still.
std::uint32_t bitsOf(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Distance in units of the last place between two finite floats of the same sign.
std::int64_t ulps(float a, float b) {
  return std::abs(std::int64_t(std::int32_t(bitsOf(a))) - std::int64_t(std::int32_t(bitsOf(b))));
}

TEST(PortableMathTest, SinAndCosAreWithinOneUlpOfTheExactValueOverManyTurns) {
  for (int i = -20000; i <= 20000; ++i) {
    const float x = float(i) * 0.0137f;
    const float want_sin = float(std::sin(double(x)));
    const float want_cos = float(std::cos(double(x)));
    if (std::abs(want_sin) > 1e-6f) {
      EXPECT_LE(ulps(portableSin(x), want_sin), 1) << x;
    }
    if (std::abs(want_cos) > 1e-6f) {
      EXPECT_LE(ulps(portableCos(x), want_cos), 1) << x;
    }
    EXPECT_NEAR(portableSin(x), want_sin, 1e-7f) << x;
    EXPECT_NEAR(portableCos(x), want_cos, 1e-7f) << x;
  }
}

TEST(PortableMathTest, QuarterTurnsAndSignsAreExact) {
  const float half_pi = std::numbers::pi_v<float> / 2;
  EXPECT_EQ(portableSin(0.0f), 0.0f);
  EXPECT_EQ(portableCos(0.0f), 1.0f);
  EXPECT_EQ(portableSin(half_pi), 1.0f);
  EXPECT_EQ(portableSin(-half_pi), -1.0f);
  EXPECT_EQ(portableCos(std::numbers::pi_v<float>), -1.0f);
  EXPECT_EQ(portableSin(-0.75f), -portableSin(0.75f));
  EXPECT_EQ(portableCos(-0.75f), portableCos(0.75f));
  EXPECT_TRUE(std::isnan(portableSin(INFINITY)));
  EXPECT_TRUE(std::isnan(portableCos(NAN)));
}

// The correctly rounded values, worked out in double precision elsewhere.
TEST(PortableMathTest, FixedAnglesGiveFixedBits) {
  struct Case {
    float radians;
    std::uint32_t sin_bits, cos_bits;
  };
  const Case cases[] = {
      {0.5f, 0x3ef57744u, 0x3f60a940u},          {1.2345f, 0x3f71a8e4u, 0x3ea8f4dbu},
      {-2.75f, 0xbec36912u, 0xbf6c9f15u},        {100.0f, 0xbf01a12eu, 0x3f5cc0eeu},
      {0.0174532924f, 0x3c8ef859u, 0x3f7ff605u},  // one degree
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bitsOf(portableSin(c.radians)), c.sin_bits) << c.radians;
    EXPECT_EQ(bitsOf(portableCos(c.radians)), c.cos_bits) << c.radians;
  }
}

TEST(PortableMathTest, HypotRoundsOnceFromTheExactLength) {
  EXPECT_EQ(portableHypot(3, 4), 5.0f);
  EXPECT_EQ(portableHypot(-3, 0), 3.0f);
  EXPECT_EQ(portableHypot(0, 0), 0.0f);
  EXPECT_EQ(portableHypot(1e30f, 1e30f), float(std::sqrt(2.0) * 1e30));
  EXPECT_EQ(bitsOf(portableHypot(0.1f, 0.7f)), 0x3f3504f3u);
}

TEST(NumberTextTest, ReadsWholeDecimalNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<float> want;
  };
  const Case cases[] = {
      {"12.5", 12.5f},       {"-3", -3.0f},        {"1e-3", 1e-3f},        {"0.1", 0.1f},
      {".5", 0.5f},          {"", std::nullopt},   {" 1", std::nullopt},   {"1 ", std::nullopt},
      {"1x", std::nullopt},  {"up", std::nullopt}, {"1e99", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::parseFloat(c.text), c.want) << c.text;
}

}  // namespace
