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

class DecodeBudget;
class Log;

class SdlMixerDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // nullptr, after one warning, when no audio device opens (or one is already open); the
  // caller then records calls without sound.
  // Decoded effects count against `budget` when one is given.
  static std::unique_ptr<SdlMixerDevice> open(Log& log, DecodeBudget* budget = nullptr);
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
  void setMusicVolume(float volume) override;

  // The mixer channel still sounding effect `id` (paused counts), or -1.
  int effectChannel(unsigned id) const;

 private:
  // What each mixer channel was last started with, so a stale id never stops a newer sound.
  struct Slot {
    unsigned id = 0;
    Mix_Chunk* chunk = nullptr;
    float gain = 1;
  };

  SdlMixerDevice(Log& log, DecodeBudget* budget);
  Mix_Chunk* chunk(const std::string& path);
  // Frees the effects no channel is playing, for the budget.
  void reclaim();
  Mix_Music* music(const std::string& path);
  void warnOnce(const std::string& path, const char* what, const std::string& why);
  void applyVolume(int channel);

  Log& log_;
  DecodeBudget* budget_;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr marks a file that would not load
  std::map<std::string, Mix_Music*> music_;
  std::set<std::string> warned_;
  std::array<Slot, kChannels> slots_{};
  float effects_volume_ = 1;
};

}  // namespace engine
