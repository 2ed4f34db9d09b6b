// Every sound the game plays, by file name.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace sound {

struct SoundRecipe {
  std::string file;  // as the game asks for it
  double seconds;    // length of the finished sound
  bool loop;         // played looping: the end must run seamlessly into the start
  Signal (*make)(double seconds);
};

const std::vector<SoundRecipe>& soundTable();

}  // namespace sound
