// Sound files of the pack through SDL2_mixer, within the sound limits: the file is checked
// (a regular file of bounded size) before it is read, and its length before an effect is
// decoded whole.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// An effect decoded whole, or nullptr with `why` set. An MP3's encoder gap is cut out of it
// (trimEncoderGap) so that a loop repeats with no silence.

Mix_Chunk* loadEffect(const std::string& path, std::string* why);
// Music that streams from its open file as it plays, or nullptr with `why` set.
Mix_Music* openMusic(const std::string& path, std::string* why);
// The PCM bytes an effect holds once decoded.
inline std::size_t effectBytes(const Mix_Chunk* chunk) {
  return chunk ? chunk->alen : 0;
}

// Cuts the encoder's delay and padding out of an MP3 decoded by a decoder that keeps them
// (dr_mp3 in the browser build), so a looping effect repeats with no gap; a chunk that is
// already trimmed (mpg123 on the desktop), or of a file without a LAME tag, stays as it is.
// `file` is the file's bytes, at least its first frame. Only for the mixer's 44.1 kHz
// output, at which the sample counts match the file's.
void trimEncoderGap(Mix_Chunk* chunk, const std::uint8_t* file, std::size_t size);

}  // namespace engine
