// Small building blocks for the game's sounds: mono float signals at one sample rate.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

int samplesFor(double seconds);

// Repeatable noise: the same seed always gives the same samples (xorshift64*).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed ? seed : 1) {}
  float next();  // uniform in [-1, 1)

 private:
  std::uint64_t state_;
};

// Gain over time, 0..1, for `t` seconds since the note began.
struct Envelope {
  double attack = 0.005;  // linear rise
  double decay = 0.2;     // exponential fall time constant after the attack
  double hold = 0;        // seconds at full level between attack and decay
  double at(double t) const;
};

// A sine whose pitch glides exponentially from `from_hz` to `to_hz` over `glide` seconds.
Signal sweep(double seconds, double from_hz, double to_hz, double glide, const Envelope& env);

// A soft bell: a sine with a few quieter, faster-fading partials.
Signal bell(double seconds, double hz, const Envelope& env);

// White noise from `seed`, through a one-pole low-pass at `cutoff_hz`.
Signal softNoise(double seconds, double cutoff_hz, std::uint64_t seed);

void lowPass(Signal& s, double cutoff_hz);
void highPass(Signal& s, double cutoff_hz);
void applyEnvelope(Signal& s, const Envelope& env);
// Adds `src` into `dst` starting `at` seconds in, scaled by `gain`; grows `dst` if needed.
void mixInto(Signal& dst, const Signal& src, double at, double gain);
// Adds `src` into a loop of `dst.size()` samples: what runs past the end wraps to the start.
void mixWrapped(Signal& dst, const Signal& src, double at, double gain);
// Folds the last `fade` seconds over the start with a cross-fade and drops them, so the
// end runs straight into the beginning.
void makeLoop(Signal& s, double fade);
// Short fades at both ends, so a one-shot starts and stops without a click.
void fadeEdges(Signal& s, double fade_in, double fade_out);
// Scales so the loudest sample is `peak`.
void normalise(Signal& s, float peak);

}  // namespace sound
