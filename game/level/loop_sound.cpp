/*
 * Plays one looping effect, with on_ as the guard that lets start and stop be called repeatedly.
 */
#include "game/level/loop_sound.h"

#include "engine/audio/audio.h"

namespace cradle {

LoopSound::LoopSound(FieldList& fields, engine::Audio& audio, const std::string& name,
                     std::string file)
    : audio_(audio), name_(name), file_(std::move(file)) {
  fields.add(name + "_on", &on_);
  fields.add(name + "_id", &id_);
}

void LoopSound::start() {
  if (on_ == 1) return;
  on_ = 1;
  id_ = audio_.playEffect(file_, true);
}

// The old id stays in id_ afterwards; on_ alone tells whether the loop runs.
void LoopSound::stop() {
  if (on_ != 1) return;
  on_ = 0;
  audio_.stopEffect(id_);
}

}  // namespace cradle
