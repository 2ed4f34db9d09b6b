// Sound files of the pack through SDL2_mixer, within the sound limits: the file is checked
// (a regular file of bounded size) before it is read, and its length before an effect is
// decoded whole.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// An effect decoded whole, or nullptr with `why` set.
Mix_Chunk* loadEffect(const std::string& path, std::string* why);
// Music that streams from its open file as it plays, or nullptr with `why` set.
Mix_Music* openMusic(const std::string& path, std::string* why);
// The PCM bytes an effect holds once decoded.
inline std::size_t effectBytes(const Mix_Chunk* chunk) {
  return chunk ? chunk->alen : 0;
}

}  // namespace engine
