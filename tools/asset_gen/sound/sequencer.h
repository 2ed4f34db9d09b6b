// A tiny score player for the jingle and the background music.
#pragma once

#include <vector>

#include "synth.h"

namespace sound {

enum class Voice {
  kMusicBox,  // bright, fading bell for tunes
  kMarimba,   // short, round and woody
  kPad,       // slow, soft swell holding a chord
  kBass,      // low, gentle pluck
};

struct Note {
  double beat;    // when it starts, in beats from the top
  double length;  // how long it sounds, in beats
  int midi;       // 60 = middle C
  Voice voice;
  double gain;
};

struct Score {
  double bpm;
  double beats;  // total length; a loop wraps ringing notes round to the start
  std::vector<Note> notes;
};

double midiToHz(int midi);
// One note on its own, `seconds` long plus its natural ring-out.
Signal renderNote(Voice voice, double hz, double seconds);
// Plays the score into a signal of exactly `beats` (looped) or until the last note has rung.
Signal renderScore(const Score& score, bool loop);

}  // namespace sound
