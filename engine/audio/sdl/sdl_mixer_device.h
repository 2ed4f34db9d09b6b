// Sound through SDL2_mixer: one music stream and a pool of effect channels. The mixer's
// state is global, so one device is open per process at a time.
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class Log;

// Cuts the encoder's delay and padding out of an MP3 decoded by a decoder that keeps them
// (dr_mp3 in the browser build), so a looping effect repeats with no gap; a chunk that is
// already trimmed (mpg123 on the desktop), or of a file without a LAME tag, stays as it is.
// Only for the mixer's 44.1 kHz output, at which the sample counts match the file's.
void trimEncoderGap(Mix_Chunk* chunk, const std::string& path);

class SdlMixerDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // nullptr, after one warning, when no audio device opens (or one is already open); the
  // caller then records calls without sound.
  static std::unique_ptr<SdlMixerDevice> open(Log& log);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                  float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void setEffectsVolume(float volume) override;

  // The mixer channel still sounding effect `id` (paused counts), or -1.
  int effectChannel(unsigned id) const;

 private:
  // What each mixer channel was last started with, so a stale id never stops a newer sound.
  struct Slot {
    unsigned id = 0;
    Mix_Chunk* chunk = nullptr;
    float gain = 1;
  };

  explicit SdlMixerDevice(Log& log);
  Mix_Chunk* chunk(const std::string& path);
  Mix_Music* music(const std::string& path);
  void warnOnce(const std::string& path, const char* what);
  void applyVolume(int channel);

  Log& log_;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr marks a file that would not load
  std::map<std::string, Mix_Music*> music_;
  std::set<std::string> warned_;
  std::array<Slot, kChannels> slots_{};
  float effects_volume_ = 1;
};

}  // namespace engine
