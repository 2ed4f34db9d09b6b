/*
 * Keeps the game's view of its music and effects in step with a log of calls and an optional sound
 * device. Each playback or volume call updates the state held here, if any, then goes through
 * record() into the history, and last to the device when one is set. State and history therefore
 * work the same with no device.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace engine {

Audio::Audio(AudioDevice* device, std::function<double()> clock, std::string asset_root)
    : device_(device), clock_(std::move(clock)), root_(std::move(asset_root)) {}

// With root "assets", "a.mp3" becomes "assets/a.mp3", while "/a.mp3" and an empty name pass
// unchanged. Only the device gets this path; events keep the caller's name.
std::string Audio::path(const std::string& file) const {
  if (root_.empty() || file.empty() || file[0] == '/') return file;
  return root_ + "/" + file;
}

void Audio::record(AudioEvent event) {
  // Overwrites the 0 that callers put in the time field; without a clock the time stays 0.
  event.t = clock_ ? clock_() : 0.0;
  events_.push(std::move(event));
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  music_file_ = file;
  music_state_ = MusicState::kPlaying;
  record({0, "play_music", file, loop});
  if (device_) device_->playMusic(path(file), loop);
}

void Audio::pauseBackgroundMusic() {
  // Only playing music becomes paused, so a pause before any music leaves kStopped, yet the call
  // is still recorded and forwarded.
  if (music_state_ == MusicState::kPlaying) music_state_ = MusicState::kPaused;
  record({0, "pause_music", ""});
  if (device_) device_->pauseMusic();
}

void Audio::resumeBackgroundMusic() {
  if (music_state_ == MusicState::kPaused) music_state_ = MusicState::kPlaying;
  record({0, "resume_music", ""});
  if (device_) device_->resumeMusic();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  // Incrementing first makes the first id 1, leaving 0 for events that concern no single effect.
  unsigned id = ++next_id_;
  // Follows the field order of AudioEvent, where gain (as value) comes before pitch and pan,
  // unlike the parameters.
  record({0, "play_effect", file, loop, id, gain, pitch, pan});
  if (device_) device_->playEffect(id, path(file), loop, pitch, pan, gain);
  return id;
}

void Audio::stopEffect(unsigned id) {
  record({0, "stop_effect", "", false, id});
  if (device_) device_->stopEffect(id);
}

void Audio::pauseAllEffects() {
  record({0, "pause_all_effects", ""});
  if (device_) device_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
  record({0, "resume_all_effects", ""});
  if (device_) device_->resumeAllEffects();
}

void Audio::setEffectsVolume(float volume) {
  // Above 1 acts as 1; a volume that is not a number silences rather than reaching the device.
  effects_volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  record({0, "set_effects_volume", "", false, 0, effects_volume_});
  if (device_) device_->setEffectsVolume(effects_volume_);
}

void Audio::setMusicVolume(float volume) {
  // NaN is tested first because std::clamp would return it unchanged; 1.5 becomes 1 and -0.2
  // becomes 0.
  music_volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  record({0, "set_music_volume", "", false, 0, music_volume_});
  if (device_) device_->setMusicVolume(music_volume_);
}

int Audio::effectCount(const std::string& file) const {
  // Matches the name as passed to playEffect, without the root, among the events still kept.
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.op == "play_effect" && e.file == file;
  }));
}

}  // namespace engine
