/*
 * Builds sounds as buffers of mono samples: sweep, bell and softNoise create them, and the other
 * signal functions filter, mix, join or level them in place. Times in seconds turn into sample
 * counts through samplesFor, so lengths and offsets round alike. Levelling belongs last, because
 * filtering and mixing change the peak.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double onePoleCoefficient(double cutoff_hz) {
  // The share of the gap to the input that a filter closes per sample; a lower cutoff gives a
  // smaller share and a slower response.
  return 1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
}

}  // namespace

int samplesFor(double seconds) {
  return int(std::lround(seconds * kSampleRate));
}

float Noise::next() {
  // A zero state would stay zero and return -1 forever, so the generator must start from a
  // non-zero one.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  std::uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits divided by 2^23 give 0 up to just under 2, hence a result from -1 up to just
  // under 1.
  return float(double(v >> 40) / double(1 << 23) - 1.0);
}

double Envelope::at(double t) const {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  t -= attack;
  if (t < hold) return 1;
  // The level falls to about 0.37 after each further `decay` seconds but never reaches zero, so a
  // signal cut short needs fadeEdges to end quietly.
  return std::exp(-(t - hold) / decay);
}

Signal sweep(double seconds, double from_hz, double to_hz, double glide, const Envelope& env) {
  Signal out(std::size_t(samplesFor(seconds)));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double k = glide > 0 ? std::min(t / glide, 1.0) : 1.0;
    // Glides by equal ratios, as pitch is heard: halfway from 520 to 900 Hz is about 684. Both
    // frequencies must be above zero.
    double hz = from_hz * std::pow(to_hz / from_hz, k);
    // Adding up phase keeps the wave continuous while the pitch moves.
    phase += kTwoPi * hz / kSampleRate;
    out[i] = float(std::sin(phase) * env.at(t));
  }
  return out;
}

Signal bell(double seconds, double hz, const Envelope& env) {
  // Near-harmonic partials keep it sweet rather than clangy.
  struct Partial {
    double ratio, gain, fade;
  };
  constexpr Partial kPartials[] = {{1, 1, 1}, {2, 0.35, 0.5}, {3, 0.12, 0.3}, {4.01, 0.05, 0.2}};
  Signal out(std::size_t(samplesFor(seconds)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kSampleRate;
    double v = 0;
    for (const Partial& p : kPartials) {
      Envelope e = env;
      // Higher partials die sooner: with a decay of 0.45, the second gets 0.225.
      e.decay *= p.fade;
      v += p.gain * e.at(t) * std::sin(kTwoPi * hz * p.ratio * t);
    }
    // The gains sum to 1.52, so this keeps the peak near 1.
    out[i] = float(v / 1.5);
  }
  return out;
}

Signal softNoise(double seconds, double cutoff_hz, std::uint64_t seed) {
  Noise noise(seed);
  Signal out(std::size_t(samplesFor(seconds)));
  for (float& v : out) v = noise.next();
  lowPass(out, cutoff_hz);
  return out;
}

void lowPass(Signal& s, double cutoff_hz) {
  double a = onePoleCoefficient(cutoff_hz);
  double y = 0;
  for (float& v : s) {
    y += a * (v - y);
    v = float(y);
  }
}

void highPass(Signal& s, double cutoff_hz) {
  double a = onePoleCoefficient(cutoff_hz);
  double low = 0;
  for (float& v : s) {
    low += a * (v - low);
    // What the low-pass tracks is removed, leaving the faster movement.
    v = float(v - low);
  }
}

void applyEnvelope(Signal& s, const Envelope& env) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= float(env.at(double(i) / kSampleRate));
}

void mixInto(Signal& dst, const Signal& src, double at, double gain) {
  std::size_t start = std::size_t(samplesFor(at));
  if (dst.size() < start + src.size()) dst.resize(start + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += float(src[i] * gain);
}

void mixWrapped(Signal& dst, const Signal& src, double at, double gain) {
  if (dst.empty()) return;
  std::size_t start = std::size_t(samplesFor(at));
  for (std::size_t i = 0; i < src.size(); ++i)
    dst[(start + i) % dst.size()] += float(src[i] * gain);
}

void makeLoop(Signal& s, double fade) {
  std::size_t n = std::size_t(samplesFor(fade));
  // A signal shorter than two fades is left as it is, at full length.
  if (n == 0 || 2 * n > s.size()) return;
  std::size_t length = s.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal-power curves: the noise beds stay equally loud through the seam.
    double k = (double(i) + 0.5) / double(n);
    double in = std::sin(k * std::numbers::pi / 2);
    double out = std::cos(k * std::numbers::pi / 2);
    // The surplus tail is blended into the head. Cutting 1000 samples to 900 makes the new first
    // sample almost the old number 900, which is what followed the new last one.
    s[i] = float(s[i] * in + s[length + i] * out);
  }
  s.resize(length);
}

void fadeEdges(Signal& s, double fade_in, double fade_out) {
  std::size_t in = std::min(s.size(), std::size_t(samplesFor(fade_in)));
  std::size_t out = std::min(s.size(), std::size_t(samplesFor(fade_out)));
  for (std::size_t i = 0; i < in; ++i) s[i] *= float(double(i) / double(in));
  // Counts back from the end, so the very last sample becomes exactly 0. A zero fade skips the
  // loop and its division.
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(double(i) / double(out));
}

void normalise(Signal& s, float peak) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::abs(v));
  // Silence has no peak to scale from and would divide by zero.
  if (loudest <= 0) return;
  for (float& v : s) v *= peak / loudest;
}

}  // namespace sound
