#include "engine/core/portable_math.h"

#include <cmath>

namespace engine {
namespace {

// pi/2 split in two: the high part has few enough bits that k * kHalfPiHigh is exact.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4]; the first omitted term is below 1e-16.
double sinKernel(double r) {
  const double r2 = r * r;
  double p = -1.0 / 1307674368000.0;  // -1/15!
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double cosKernel(double r) {
  const double r2 = r * r;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = p * r2 - 1.0 / 87178291200.0;
  p = p * r2 + 1.0 / 479001600.0;
  p = p * r2 - 1.0 / 3628800.0;
  p = p * r2 + 1.0 / 40320.0;
  p = p * r2 - 1.0 / 720.0;
  p = p * r2 + 1.0 / 24.0;
  p = p * r2 - 1.0 / 2.0;
  return 1.0 + r2 * p;
}

// sin(x) for quarter = 0, cos(x) for quarter = 1: x = k * pi/2 + r, then the kernel that
// quadrant k + quarter needs.
float sinOfQuadrant(float radians, int quarter) {
  if (!std::isfinite(radians)) return std::nanf("");
  const double x = radians;
  const double k = std::nearbyint(x * kTwoOverPi);
  const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const long long n = static_cast<long long>(std::fmod(k, 4.0)) + 4 + quarter;
  switch (n % 4) {
    case 0:
      return static_cast<float>(sinKernel(r));
    case 1:
      return static_cast<float>(cosKernel(r));
    case 2:
      return static_cast<float>(-sinKernel(r));
    default:
      return static_cast<float>(-cosKernel(r));
  }
}

}  // namespace

float portableSin(float radians) {
  return sinOfQuadrant(radians, 0);
}

float portableCos(float radians) {
  return sinOfQuadrant(radians, 1);
}

float portableHypot(float x, float y) {
  const double dx = x, dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace engine
