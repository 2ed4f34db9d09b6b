/*
 * Plays a score by rendering each note separately and adding it into one signal. Beats become
 * seconds through the tempo, the voice selects an instrument, and the instrument lets the note
 * ring beyond its written length. A loop folds that ringing back to the start, while a one-shot
 * grows to hold it.
 */
#include "sequencer.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

Signal musicBox(double hz, double seconds) {
  return bell(seconds + 1.2, hz, {.attack = 0.004, .decay = 0.45});
}

Signal marimba(double hz, double seconds) {
  Signal body = bell(seconds + 0.6, hz, {.attack = 0.003, .decay = 0.18});
  // A 50 ms tick two octaves up supplies the knock. Equal frequencies with no glide make sweep
  // hold a steady pitch.
  mixInto(body, sweep(0.05, hz * 4, hz * 4, 0, {.attack = 0.001, .decay = 0.012}), 0, 0.15);
  return body;
}

Signal pad(double hz, double seconds) {
  // Two slightly detuned sines beat slowly, which gives the chord a gentle shimmer.
  Envelope swell{.attack = 0.6, .decay = 0.5, .hold = std::max(0.0, seconds - 0.6)};
  // At 440 Hz the pair is 439.12 and 440.88, beating 1.76 times a second.
  Signal a = sweep(seconds + 1.5, hz * 0.998, hz * 0.998, 0, swell);
  Signal b = sweep(seconds + 1.5, hz * 1.002, hz * 1.002, 0, swell);
  mixInto(a, b, 0, 1);
  lowPass(a, 1800);
  return a;
}

Signal bass(double hz, double seconds) {
  Signal low = sweep(seconds + 0.5, hz, hz, 0, {.attack = 0.01, .decay = 0.35});
  mixInto(low, sweep(seconds + 0.5, hz * 2, hz * 2, 0, {.attack = 0.01, .decay = 0.15}), 0, 0.3);
  return low;
}

}  // namespace

double midiToHz(int midi) {
  // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880.
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Signal renderNote(Voice voice, double hz, double seconds) {
  switch (voice) {
    case Voice::kMusicBox:
      return musicBox(hz, seconds);
    case Voice::kMarimba:
      return marimba(hz, seconds);
    case Voice::kPad:
      return pad(hz, seconds);
    case Voice::kBass:
      return bass(hz, seconds);
  }
  return {};
}

Signal renderScore(const Score& score, bool loop) {
  double beat_seconds = 60.0 / score.bpm;
  // With zero beats this starts empty: mixInto extends it note by note, but mixWrapped would drop
  // everything, so a loop needs a real length.
  Signal out(std::size_t(samplesFor(score.beats * beat_seconds)));
  for (const Note& n : score.notes) {
    Signal note = renderNote(n.voice, midiToHz(n.midi), n.length * beat_seconds);
    if (loop) {
      mixWrapped(out, note, n.beat * beat_seconds, n.gain);
    } else {
      mixInto(out, note, n.beat * beat_seconds, n.gain);
    }
  }
  return out;
}

}  // namespace sound
