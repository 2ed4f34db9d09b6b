#include "sounds.h"

#include <cmath>
#include <numbers>

#include "sequencer.h"

namespace sound {
namespace {

// Soft and round: everything is normalised well below full scale.
constexpr float kClickPeak = 0.55f;
constexpr float kLoopPeak = 0.4f;
constexpr float kMusicPeak = 0.45f;

// A rounded pop, like a soap bubble: a quick upward glide that dies away at once.
Signal button(double seconds) {
  Signal s = sweep(seconds, 520, 900, 0.04, {.attack = 0.002, .decay = 0.03});
  lowPass(s, 3000);
  fadeEdges(s, 0, 0.02);
  normalise(s, kClickPeak);
  return s;
}

// A light wooden knock, higher than the button so the two are told apart.
Signal tap(double seconds) {
  Signal s = renderNote(Voice::kMarimba, midiToHz(81), 0.02);
  s.resize(std::size_t(samplesFor(seconds)));
  fadeEdges(s, 0, 0.05);
  normalise(s, kClickPeak);
  return s;
}

Signal bloop(double low_hz, double high_hz) {
  return sweep(0.2, low_hz, high_hz, 0.07, {.attack = 0.003, .decay = 0.045});
}

// "Not now": a soft, low knock on wood for a tool that is not allowed yet, far below the
// click of the card and the buttons so the child hears two meanings as two sounds.
Signal knock(double seconds) {
  Signal s = renderNote(Voice::kMarimba, midiToHz(52), 0.02);
  lowPass(s, 900);
  s.resize(std::size_t(samplesFor(seconds)));
  fadeEdges(s, 0, 0.08);
  normalise(s, 0.35f);
  return s;
}

// Picking a tool, and looped while cream is rubbed in: two bubbly bloops over a squishy hush.
Signal bubblyRub(double seconds) {
  Signal s = softNoise(seconds + 0.1, 700, 11);
  highPass(s, 150);
  for (float& v : s) v *= 0.5f;
  makeLoop(s, 0.1);
  mixWrapped(s, bloop(260, 1000), 0.005, 1.0);
  mixWrapped(s, bloop(330, 1250), seconds / 2, 0.7);
  normalise(s, kClickPeak);
  return s;
}

// The reward chime: three rising bell notes of a major chord.
Signal chime(double seconds) {
  Signal s(std::size_t(samplesFor(seconds)));
  constexpr int kNotes[] = {79, 84, 88};
  for (int i = 0; i < 3; ++i) {
    Signal note = bell(seconds, midiToHz(kNotes[i]), {.attack = 0.003, .decay = 0.28});
    mixInto(s, note, 0.08 * i, 0.6);
  }
  s.resize(std::size_t(samplesFor(seconds)));
  fadeEdges(s, 0, 0.15);
  normalise(s, kClickPeak);
  return s;
}

// A gain between `floor` and 1 that swells exactly `cycles` times in `seconds`, so a loop of
// that length carries it on without a jump.
double strokeGain(double t, double seconds, int cycles, double floor) {
  double s = std::sin(std::numbers::pi * cycles * t / seconds);
  return floor + (1 - floor) * s * s;
}

// Shapes noise into `cycles` strokes over the loop, then joins its ends and sets its level.
void strokesIntoLoop(Signal& s, double seconds, int cycles, double floor, double fade) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] *= float(strokeGain(double(i) / kSampleRate, seconds, cycles, floor));
  }
  makeLoop(s, fade);
  normalise(s, kLoopPeak);
}

// A towel rubbed back and forth: soft, mid-range noise in four strokes per loop.
Signal towel(double seconds) {
  constexpr double kFade = 0.15;
  Signal s = softNoise(seconds + kFade, 1400, 23);
  highPass(s, 250);
  strokesIntoLoop(s, seconds, 4, 0.25, kFade);
  return s;
}

// Running water: a bright hiss over a darker rush, with a slow gentle swell.
Signal shower(double seconds) {
  constexpr double kFade = 0.3;
  Signal hiss = softNoise(seconds + kFade, 5000, 37);
  highPass(hiss, 900);
  Signal rush = softNoise(seconds + kFade, 600, 41);
  mixInto(hiss, rush, 0, 1.5);
  strokesIntoLoop(hiss, seconds, 3, 0.8, kFade);
  return hiss;
}

// A motor's steady hum: harmonics of `hz` that each turn a whole number of times in the loop,
// so its end runs into its start, over noise of the air it moves.
Signal hum(double seconds, double hz, const double (&harmonics)[4], double air_hz,
           std::uint64_t seed) {
  constexpr double kFade = 0.2;
  Signal s = softNoise(seconds + kFade, air_hz, seed);
  highPass(s, 120);
  makeLoop(s, kFade);
  const double base = std::round(hz * seconds) / seconds;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / kSampleRate;
    double v = 0;
    for (int k = 0; k < 4; ++k)
      v += harmonics[k] * std::sin(2 * std::numbers::pi * base * (k + 1) * t);
    s[i] = float(0.6 * s[i] + 0.25 * v);
  }
  normalise(s, kLoopPeak);
  return s;
}

// The vacuum cleaner: a low, round motor and a soft rush of air.
Signal vacuum(double seconds) {
  return hum(seconds, 95, {1.0, 0.5, 0.3, 0.15}, 900, 53);
}

// A hair dryer: a higher, gentler whir and a brighter breath of air.
Signal dryer(double seconds) {
  return hum(seconds, 180, {0.8, 0.35, 0.2, 0.1}, 2600, 59);
}

// Ta-da: a quick rising arpeggio landing on a ringing chord.
Signal jingle(double seconds) {
  Score score{.bpm = 150, .beats = 0, .notes = {}};
  auto add = [&](double beat, double length, int midi, Voice voice, double gain) {
    score.notes.push_back({beat, length, midi, voice, gain});
  };
  constexpr int kRun[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) add(0.5 * i, 0.5, kRun[i], Voice::kMarimba, 0.6);
  add(2.5, 0.5, 81, Voice::kMarimba, 0.5);
  add(3, 0.5, 83, Voice::kMarimba, 0.5);
  for (int midi : {79, 84, 88}) add(3.5, 2, midi, Voice::kMusicBox, 0.45);
  add(0, 2, 48, Voice::kBass, 0.5);
  add(3.5, 2, 48, Voice::kBass, 0.5);
  Signal s = renderScore(score, false);
  s.resize(std::size_t(samplesFor(seconds)));
  fadeEdges(s, 0, 0.4);
  normalise(s, kClickPeak);
  return s;
}

struct Bar {
  int bass;
  int chord[3];
  struct {
    double beat, length;  // length 0: no note in this slot
    int midi;
  } tune[4];
};

// Twelve bars of a slow lullaby in F major; the last bar leads back into the first.
constexpr Bar kLullaby[] = {
    {41, {57, 60, 65}, {{0, 1, 72}, {1, 1, 69}, {2, 1, 72}, {3, 1, 77}}},
    {38, {57, 62, 65}, {{0, 1.5, 74}, {1.5, 0.5, 72}, {2, 2, 69}, {0, 0, 0}}},
    {46, {58, 62, 65}, {{0, 1, 74}, {1, 1, 77}, {2, 1, 74}, {3, 1, 72}}},
    {48, {55, 60, 64}, {{0, 1, 76}, {1, 1, 74}, {2, 2, 72}, {0, 0, 0}}},
    {41, {57, 60, 65}, {{0, 1, 81}, {1, 1, 79}, {2, 1, 77}, {3, 1, 72}}},
    {45, {57, 60, 64}, {{0, 1.5, 76}, {1.5, 0.5, 72}, {2, 2, 69}, {0, 0, 0}}},
    {43, {55, 58, 62}, {{0, 1, 74}, {1, 1, 79}, {2, 1, 77}, {3, 1, 74}}},
    {48, {55, 60, 64}, {{0, 1, 76}, {1, 1, 79}, {2, 2, 72}, {0, 0, 0}}},
    {46, {58, 62, 65}, {{0, 1, 77}, {1, 1, 74}, {2, 1, 70}, {3, 1, 74}}},
    {41, {57, 60, 65}, {{0, 1.5, 72}, {1.5, 0.5, 69}, {2, 2, 65}, {0, 0, 0}}},
    {43, {55, 58, 62}, {{0, 1, 67}, {1, 1, 70}, {2, 1, 74}, {3, 1, 79}}},
    {48, {55, 60, 64}, {{0, 2, 76}, {2, 1, 67}, {3, 1, 70}, {0, 0, 0}}},
};

void addBar(Score& score, const Bar& bar, double start) {
  score.notes.push_back({start, 2, bar.bass, Voice::kBass, 0.35});
  score.notes.push_back({start + 2, 2, bar.bass, Voice::kBass, 0.25});
  for (int midi : bar.chord) score.notes.push_back({start, 4, midi, Voice::kPad, 0.1});
  // A soft off-beat tick of the chord keeps the music gently moving.
  for (double beat : {1.5, 3.5}) {
    score.notes.push_back({start + beat, 0.5, bar.chord[1] + 12, Voice::kMarimba, 0.12});
  }
  for (const auto& n : bar.tune) {
    if (n.length > 0)
      score.notes.push_back({start + n.beat, n.length, n.midi, Voice::kMusicBox, 0.4});
  }
}

// The background music: every note that rings past the end wraps round, so it loops cleanly.
Signal lullaby(double seconds) {
  constexpr double kBeatsPerBar = 4;
  constexpr double kBars = std::size(kLullaby);
  Score score{
      .bpm = 60 * kBars * kBeatsPerBar / seconds, .beats = kBars * kBeatsPerBar, .notes = {}};
  for (std::size_t i = 0; i < std::size(kLullaby); ++i) {
    addBar(score, kLullaby[i], double(i) * kBeatsPerBar);
  }
  Signal s = renderScore(score, true);
  s.resize(std::size_t(samplesFor(seconds)));
  normalise(s, kMusicPeak);
  return s;
}

}  // namespace

const std::vector<SoundRecipe>& soundTable() {
  static const std::vector<SoundRecipe> table = {
      {"Button.mp3", 0.15, false, button},
      {"Tap_Sound.mp3", 0.3, false, tap},
      {"Pimple Burst.mp3", 0.6, true, bubblyRub},
      {"Complete.mp3", 0.9, false, chime},
      {"level_complete.mp3", 3.0, false, jingle},
      {"towel touch.mp3", 1.6, true, towel},
      {"Shower.mp3", 2.4, true, shower},
      {"BG.mp3", 32.0, true, lullaby},
      {"knock.mp3", 0.3, false, knock},
      {"vacuum.mp3", 2.0, true, vacuum},
      {"dryer.mp3", 2.0, true, dryer},
  };
  return table;
}

}  // namespace sound
