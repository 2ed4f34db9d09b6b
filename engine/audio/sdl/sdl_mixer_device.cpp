#include "engine/audio/sdl/sdl_mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sdl/sound_file.h"
#include "engine/core/decode_budget.h"
#include "engine/log/caught_stderr.h"
#include "engine/log/log.h"

namespace engine {

namespace {

bool device_open = false;  // Mix_* channels and music are process-wide

void closeAudio() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Uint8 panLevel(float level) {
  return static_cast<Uint8>(std::lround(255.0f * std::clamp(level, 0.0f, 1.0f)));
}

bool openMixer(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // Without the MP3 decoder the game's sounds will not load; each file warns on its own.
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// The sound libraries' own words as SDL tried each back end (ALSA's eight lines on a machine
// without a sound card): one line of the debug log, not a screenful on the terminal.
void noteProbeNoise(Log& log, const std::vector<std::string>& said) {
  if (said.empty()) return;
  const std::string count = std::to_string(said.size());
  log.write(
      LogPriority::kDebug, "audio",
      count + " line(s) from the sound libraries as the device opened, the first: " + said.front());
}

}  // namespace

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::open(Log& log, DecodeBudget* budget) {
  if (device_open) {
    log.warn("audio device already open; this one records only");
    return nullptr;
  }
  std::string error;
  CaughtStderr probe;
  const bool opened = openMixer(&error);
  noteProbeNoise(log, probe.release());
  if (!opened) {
    log.warn("no audio device, playing silently: " + error);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  device_open = true;
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(log, budget));
}

SdlMixerDevice::SdlMixerDevice(Log& log, DecodeBudget* budget) : log_(log), budget_(budget) {
  if (budget_) budget_->addReclaim(this, [this] { reclaim(); });
}

SdlMixerDevice::~SdlMixerDevice() {
  // Halt first: chunks and music must not be freed while the mixer thread reads them.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (budget_) budget_->forget(this);
  for (auto& [path, c] : chunks_) {
    if (!c) continue;
    if (budget_) budget_->give(effectBytes(c));
    Mix_FreeChunk(c);
  }
  for (auto& [path, m] : music_) {
    if (m) Mix_FreeMusic(m);
  }
  closeAudio();
  device_open = false;
}

void SdlMixerDevice::warnOnce(const std::string& path, const char* what, const std::string& why) {
  if (warned_.insert(path).second) {
    log_.warn(std::string("cannot load ") + what + " \"" + path + "\": " + why);
  }
}

Mix_Chunk* SdlMixerDevice::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  std::string why;
  Mix_Chunk* c = loadEffect(path, &why);
  if (c && budget_ && !budget_->take(effectBytes(c))) {
    Mix_FreeChunk(c);
    c = nullptr;
    // One warning for the budget, shared with the pictures.
    if (budget_->refusals() == 1) {
      log_.warn("cannot load sound \"" + path + "\": " + budget_->pastText() +
                "; playing nothing for it and whatever else does not fit");
    }
    chunks_.emplace(path, nullptr);
    return nullptr;
  }
  if (!c) warnOnce(path, "sound", why);
  chunks_.emplace(path, c);
  return c;
}

void SdlMixerDevice::reclaim() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Mix_Chunk* c = it->second;
    bool playing = false;
    for (int ch = 0; c && ch < kChannels; ++ch) playing |= Mix_Playing(ch) && Mix_GetChunk(ch) == c;
    if (!c || playing) {
      ++it;
      continue;
    }
    budget_->give(effectBytes(c));
    Mix_FreeChunk(c);
    it = chunks_.erase(it);
  }
}

Mix_Music* SdlMixerDevice::music(const std::string& path) {
  auto it = music_.find(path);
  if (it != music_.end()) return it->second;
  std::string why;
  Mix_Music* m = openMusic(path, &why);
  if (!m) warnOnce(path, "music", why);
  music_.emplace(path, m);
  return m;
}

void SdlMixerDevice::playMusic(const std::string& path, bool loop) {
  Mix_Music* m = music(path);
  if (!m) {
    Mix_HaltMusic();  // the old tune does not play on under a new scene's missing one
    return;
  }
  Mix_PlayMusic(m, loop ? -1 : 0);
}

void SdlMixerDevice::pauseMusic() {
  Mix_PauseMusic();
}

void SdlMixerDevice::resumeMusic() {
  Mix_ResumeMusic();
}

void SdlMixerDevice::applyVolume(int channel) {
  const Slot& s = slots_[static_cast<std::size_t>(channel)];
  float level = std::clamp(s.gain, 0.0f, 1.0f) * effects_volume_;
  Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * level)));
}

// SDL_mixer cannot change playback speed, so `pitch` is accepted and ignored.
void SdlMixerDevice::playEffect(unsigned id, const std::string& path, bool loop, float /*pitch*/,
                                float pan, float gain) {
  Mix_Chunk* c = chunk(path);
  if (!c) return;
  // Pick the channel first so volume and pan are in place before the first sample mixes.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one is dropped
  slots_[static_cast<std::size_t>(channel)] = {id, c, gain};
  applyVolume(channel);
  pan = std::clamp(pan, -1.0f, 1.0f);
  // 255/255 also removes the panning left on this channel by an earlier effect.
  Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
  Mix_PlayChannel(channel, c, loop ? -1 : 0);
}

int SdlMixerDevice::effectChannel(unsigned id) const {
  if (id == 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    const Slot& s = slots_[static_cast<std::size_t>(ch)];
    if (s.id == id && Mix_Playing(ch) && Mix_GetChunk(ch) == s.chunk) return ch;
  }
  return -1;
}

void SdlMixerDevice::stopEffect(unsigned id) {
  int channel = effectChannel(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerDevice::pauseAllEffects() {
  // SDL_mixer marks a paused channel with the current tick count, so a pause within SDL's
  // first millisecond would mark nothing; wait that millisecond out.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  Mix_Pause(-1);
}

void SdlMixerDevice::resumeAllEffects() {
  Mix_Resume(-1);
}

void SdlMixerDevice::setEffectsVolume(float volume) {
  effects_volume_ = std::clamp(volume, 0.0f, 1.0f);
  for (int ch = 0; ch < kChannels; ++ch) {
    if (slots_[static_cast<std::size_t>(ch)].id != 0) applyVolume(ch);
  }
}

void SdlMixerDevice::setMusicVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0f, 1.0f))));
}

}  // namespace engine
