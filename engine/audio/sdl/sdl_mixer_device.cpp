#include "engine/audio/sdl/sdl_mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/mp3_gapless.h"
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

// The encoder's gap recorded in an MP3's first frame; the tag lies in its first few KB.
std::optional<Mp3Gap> gapOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> head(4096);
  in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
  return readMp3Gap(head.data(), std::size_t(in.gcount()));
}

}  // namespace

void trimEncoderGap(Mix_Chunk* chunk, const std::string& path) {
  const std::optional<Mp3Gap> gap = gapOf(path);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!gap || !Mix_QuerySpec(&rate, &format, &channels) || rate != 44100) return;
  const std::size_t frame_bytes = std::size_t(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const std::optional<SampleSpan> sound = untrimmedSound(*gap, chunk->alen / frame_bytes);
  if (!sound) return;
  std::memmove(chunk->abuf, chunk->abuf + sound->first * frame_bytes, sound->count * frame_bytes);
  chunk->alen = Uint32(sound->count * frame_bytes);
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::open(Log& log) {
  if (device_open) {
    log.warn("audio device already open; this one records only");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.warn(std::string("no audio device, playing silently: ") + SDL_GetError());
    return nullptr;
  }
  // Without the MP3 decoder the game's sounds will not load; each file warns on its own.
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log.warn(std::string("no audio device, playing silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  device_open = true;
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(log));
}

SdlMixerDevice::SdlMixerDevice(Log& log) : log_(log) {}

SdlMixerDevice::~SdlMixerDevice() {
  // Halt first: chunks and music must not be freed while the mixer thread reads them.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  for (auto& [path, m] : music_) {
    if (m) Mix_FreeMusic(m);
  }
  closeAudio();
  device_open = false;
}

void SdlMixerDevice::warnOnce(const std::string& path, const char* what) {
  if (warned_.insert(path).second) {
    log_.warn(std::string("cannot load ") + what + " \"" + path + "\": " + Mix_GetError());
  }
}

Mix_Chunk* SdlMixerDevice::chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) warnOnce(path, "sound");
  if (c) trimEncoderGap(c, path);
  chunks_.emplace(path, c);
  return c;
}

Mix_Music* SdlMixerDevice::music(const std::string& path) {
  auto it = music_.find(path);
  if (it != music_.end()) return it->second;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) warnOnce(path, "music");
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

}  // namespace engine
