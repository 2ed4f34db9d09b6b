// The game's audio engine: background music and effects. Every call is recorded with its
// game time (for dumps and tests) and forwarded to a device when there is one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/history.h"

namespace engine {

class AudioDevice;

enum class MusicState { kStopped, kPlaying, kPaused };

struct AudioEvent {
  double t;        // game seconds
  std::string op;  // play_music, pause_music, resume_music, play_effect, stop_effect,
                   // pause_all_effects, resume_all_effects, set_effects_volume,
                   // set_music_volume
  std::string file;
  bool loop = false;
  unsigned id = 0;
  float value = 0;  // volume for set_effects_volume and set_music_volume, gain for play_effect
  float pitch = 1;  // play_effect only
  float pan = 0;    // play_effect only
};

// Calls kept for dumps and tests: a few screens' worth.
inline constexpr std::size_t kAudioHistory = 2000;

class Audio {
 public:
  // `device` may be nullptr: calls are only recorded. `clock` gives game seconds.
  Audio(AudioDevice* device, std::function<double()> clock, std::string asset_root);

  void playBackgroundMusic(const std::string& file, bool loop);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  // Returns a non-zero id unique within the process, also for a missing file.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);  // unknown or finished ids are ignored
  void pauseAllEffects();
  void resumeAllEffects();
  void setEffectsVolume(float volume);  // clamped to 0..1
  // The music's own loudness under the effects (a jingle over a quieter tune), clamped to 0..1.
  void setMusicVolume(float volume);

  const std::string& musicFile() const { return music_file_; }
  MusicState musicState() const { return music_state_; }
  float effectsVolume() const { return effects_volume_; }
  float musicVolume() const { return music_volume_; }
  // The newest calls; a dump also says how many older ones were dropped.
  const History<AudioEvent>& events() const { return events_; }
  // How many times `file` was started as an effect.
  int effectCount(const std::string& file) const;
  void setDevice(AudioDevice* device) { device_ = device; }

 private:
  void record(AudioEvent event);
  std::string path(const std::string& file) const;

  AudioDevice* device_;
  std::function<double()> clock_;
  std::string root_;
  std::string music_file_;
  MusicState music_state_ = MusicState::kStopped;
  float effects_volume_ = 1.0f;
  float music_volume_ = 1.0f;
  unsigned next_id_ = 0;  // one engine per process, so ids are unique within it
  History<AudioEvent> events_{kAudioHistory};
};

}  // namespace engine
