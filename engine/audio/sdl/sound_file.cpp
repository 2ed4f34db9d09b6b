/*
 * Turns pack files into SDL_mixer chunks and music, refusing what is too large or too long. An
 * effect is read whole into memory, opened once as music just to learn its length, then decoded
 * and trimmed. Music streams from its open file, so ownership of that file passes along with each
 * successful step.
 */
#include "engine/audio/sdl/sound_file.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio/mp3_gapless.h"
#include "engine/audio/sound_limits.h"
#include "engine/core/pack_file.h"

namespace engine {

namespace {

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f s", s);
  return text;
}

// "" when the stream's length is within `limit`, else why not. Reading the length walks the
// stream's frames without keeping their samples.
std::string checkLength(Mix_Music* music, double limit) {
  const double length = Mix_MusicDuration(music);
  if (length > limit) {
    return "sound of " + seconds(length) + ", past the limit of " + seconds(limit);
  }
  return "";
}

}  // namespace

Mix_Chunk* loadEffect(const std::string& path, std::string* why) {
  std::optional<std::vector<std::uint8_t>> bytes = readPackFile(path, kMaxEffectBytes, why);
  if (!bytes) return nullptr;
  // Each call makes a fresh stream over the same bytes, because both loads below close theirs (the
  // final 1). The probe still reads from `bytes`, so it is freed before they go.
  auto memory = [&] { return SDL_RWFromConstMem(bytes->data(), int(bytes->size())); };
  if (Mix_Music* probe = Mix_LoadMUS_RW(memory(), 1)) {
    std::string too_long = checkLength(probe, kMaxEffectSeconds);
    Mix_FreeMusic(probe);
    if (!too_long.empty()) return *why = too_long, nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(memory(), 1);
  if (!chunk) *why = std::string("sound does not decode: ") + Mix_GetError();
  if (chunk) trimEncoderGap(chunk, bytes->data(), bytes->size());
  return chunk;
}

void trimEncoderGap(Mix_Chunk* chunk, const std::uint8_t* file, std::size_t size) {
  const std::optional<Mp3Gap> gap = readMp3Gap(file, size);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!gap || !Mix_QuerySpec(&rate, &format, &channels) || rate != 44100) return;
  // Bytes for one sample in each channel: 16-bit stereo gives 16 / 8 * 2 = 4, so a sound starting
  // at sample 1105 starts at byte 4420.
  const std::size_t frame_bytes = std::size_t(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const std::optional<SampleSpan> sound = untrimmedSound(*gap, chunk->alen / frame_bytes);
  if (!sound) return;
  // The two ranges may overlap, hence memmove. `abuf` itself stays put, since Mix_FreeChunk frees
  // that pointer.
  std::memmove(chunk->abuf, chunk->abuf + sound->first * frame_bytes, sound->count * frame_bytes);
  chunk->alen = Uint32(sound->count * frame_bytes);
}

Mix_Music* openMusic(const std::string& path, std::string* why) {
  std::FILE* file = openPackFile(path, kMaxMusicBytes, why);
  if (!file) return nullptr;
  // SDL_TRUE hands `file` to the stream; when no stream is made, the file is still ours to close.
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  if (!stream) {
    std::fclose(file);
    return *why = SDL_GetError(), nullptr;
  }
  Mix_Music* music = Mix_LoadMUS_RW(stream, 1);
  if (!music) return *why = std::string("music does not decode: ") + Mix_GetError(), nullptr;
  std::string too_long = checkLength(music, kMaxMusicSeconds);
  if (too_long.empty()) return music;
  Mix_FreeMusic(music);
  *why = too_long;
  return nullptr;
}

}  // namespace engine
