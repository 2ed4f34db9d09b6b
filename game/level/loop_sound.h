// A looping effect a care step owns: the rubbing, wiping and rinsing sounds. It starts once
// and is stopped by its id when the tool leaves its target, on release, when the step is
// done, and at the latest when the level goes away. Its flag and id appear in the dump as
// `<name>_on` and `<name>_id`.
#pragma once

#include <string>

#include "game/level/level_fields.h"

namespace engine {
class Audio;
}

namespace cradle {

class LoopSound {
 public:
  LoopSound(FieldList& fields, engine::Audio& audio, const std::string& name, std::string file);
  LoopSound(const LoopSound&) = delete;
  LoopSound& operator=(const LoopSound&) = delete;

  // Looping sounds do not ask the sound flag: with sound off the effects volume is 0.
  void start();
  void stop();
  const std::string& name() const { return name_; }

 private:
  engine::Audio& audio_;
  std::string name_;
  std::string file_;
  int on_ = 0;
  unsigned id_ = 0;
};

}  // namespace cradle
