/*
 * Walks the game's own list of asset names, hands each file to the decoder its extension calls
 * for, then goes through the language folders and last weighs the decoded total against the
 * budget. The checking helpers return their findings as text, and an empty list or string means
 * the file passed; checkAssets and checkLanguages print these and count them. One image decoder
 * serves the whole run, and the mixer is opened before the first file because sounds can only be
 * decoded while it is open.
 */
#include "host/desktop/asset_check.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/sdl/sound_file.h"
#include "engine/core/decode_budget.h"
#include "engine/image/language_picture.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/particles/particle_def.h"
#include "game/shared/asset_names.h"

namespace cradle {

namespace {

namespace fs = std::filesystem;

// The length test must come first: for "a" and ".png" the start 1 - 4 would wrap to a huge
// position, and substr throws on one past the end.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Sound decoding needs an open mixer; a silent driver is enough to decode.
class MixerForDecoding {
 public:
  MixerForDecoding() {
    // SDL picks its audio driver when the subsystem starts, so the hint has to be set before that.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Each step runs only if the one before it succeeded, so open_ is true only when a device was
    // really opened.
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_MP3) != 0 &&
            Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024) == 0;
  }
  ~MixerForDecoding() {
    // Only a device that was opened is closed, and that happens before the audio subsystem under
    // it goes.
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool open() const { return open_; }

 private:
  bool open_ = false;
};

using Problems = std::vector<std::string>;

// What the pack's files hold once decoded, against the game's budget.
struct Decoded {
  // Sums the pixels of the listed pictures and the samples of the effects; music, particle
  // textures and language pictures add nothing to it.
  std::uint64_t bytes = 0;
};

Problems checkImage(engine::SdlImageDecoder& decoder, const fs::path& path, Decoded& decoded) {
  std::optional<engine::Image> image = decoder.decodeFile(path.string());
  if (!image) return {decoder.lastError()};
  // Only the size outlives this call. The pixels are freed on return, so checking a large pack
  // never holds all its pictures at once.
  decoded.bytes += image->rgba.size();
  return {};
}

// Returns "" for a usable texture. Embedded bytes win: when a definition carries them, its texture
// file is not looked at, even if the bytes fail to decode.
std::string checkTexture(engine::SdlImageDecoder& decoder, const engine::ParticleDef& def) {
  if (!def.texture_bytes.empty()) {
    auto image = decoder.decodeMemory(def.texture_bytes.data(), def.texture_bytes.size());
    return image ? "" : "embedded texture: " + decoder.lastError();
  }
  if (def.texture_file.empty()) return "no texture";
  if (!fs::exists(def.texture_file)) return "texture missing: " + def.texture_file;
  if (decoder.decodeFile(def.texture_file)) return "";
  return "texture " + def.texture_file + ": " + decoder.lastError();
}

// Every value past a limit is a problem of its own, besides what stops the file loading.
Problems checkParticles(engine::SdlImageDecoder& decoder, const fs::path& path) {
  std::string error;
  auto def = engine::loadParticleDef(path.string(), &error);
  if (!def) return {"malformed particle definition: " + error};
  // The loader's warnings start the list and a texture fault joins them, so two warnings and a
  // missing texture make three problems. A definition that does not load gives just one.
  Problems problems = def->warnings;
  if (std::string texture = checkTexture(decoder, *def); !texture.empty()) {
    problems.push_back(texture);
  }
  return problems;
}

Problems checkSound(const MixerForDecoding& mixer, const fs::path& path, bool music,
                    Decoded& decoded) {
  if (!mixer.open()) return {};  // nothing to decode with; presence was checked
  std::string why;
  // Music is opened as a stream and closed again, without being played through, so it has no
  // decoded size to add. An effect is loaded whole and counted.
  if (music) {
    Mix_Music* stream = engine::openMusic(path.string(), &why);
    if (!stream) return {why};
    Mix_FreeMusic(stream);
    return {};
  }
  Mix_Chunk* chunk = engine::loadEffect(path.string(), &why);
  if (!chunk) return {why};
  // The size has to be read while the chunk still exists, before it is freed below.
  decoded.bytes += engine::effectBytes(chunk);
  Mix_FreeChunk(chunk);
  return {};
}

// The name must match a listed one exactly, and that entry must be a .png: a listed sound placed
// in a language folder is refused too.
bool isGamePicture(const std::string& name) {
  for (std::string_view known : gameAssetNames()) {
    if (known == name) return endsWith(name, ".png");
  }
  return false;
}

// A language's picture stands in for the common one at its exact size, so that every box,
// touch and replay is the same in every language; the game refuses any other (see
// engine/image/language_picture.h), and so does the check.
Problems checkLanguagePicture(engine::SdlImageDecoder& decoder, const fs::path& dir,
                              const fs::path& own) {
  const std::string name = own.filename().string();
  // The tests go from name to size to decoding and stop at the first failure, so a file yields at
  // most one problem here.
  if (!isGamePicture(name)) return {"not a picture the game shows"};
  if (std::string why = engine::languagePictureProblem(own.string(), (dir / name).string());
      !why.empty()) {
    return {why};
  }
  if (!decoder.decodeFile(own.string())) return {decoder.lastError()};
  return {};
}

// Each language folder's pictures, named by their place in the pack: a folder (or i18n/
// itself) that leads out of the pack is one problem, and nothing in it is listed.
int checkLanguages(engine::SdlImageDecoder& decoder, const std::string& dir, std::ostream& out,
                   int& checked) {
  const fs::path i18n = fs::path(dir) / "i18n";
  std::error_code error;
  // A pack without i18n/ has no language pictures, which is no problem.
  if (!fs::exists(i18n, error)) return 0;
  int problems = 0;
  auto report = [&](const std::string& where, const std::string& problem) {
    out << where << ": " << problem << "\n";
    ++problems;
  };
  if (std::string why = engine::languageFolderProblem(dir, i18n.string()); !why.empty()) {
    report("i18n", why);
    return problems;
  }
  for (const auto& language : fs::directory_iterator(i18n, error)) {
    // Loose files directly in i18n/ are passed over and not counted as checked.
    if (!language.is_directory(error)) continue;
    const std::string folder = "i18n/" + language.path().filename().string();
    if (std::string why = engine::languageFolderProblem(dir, language.path().string());
        !why.empty()) {
      // A refused folder counts as one checked item, since the files in it are never visited.
      ++checked;
      report(folder, why);
      continue;
    }
    for (const auto& own : fs::directory_iterator(language.path(), error)) {
      ++checked;
      for (const std::string& problem : checkLanguagePicture(decoder, dir, own.path())) {
        report(folder + "/" + own.path().filename().string(), problem);
      }
    }
  }
  return problems;
}

}  // namespace

int checkAssets(const std::string& dir, std::ostream& out) {
  engine::SdlImageDecoder decoder;
  MixerForDecoding mixer;
  int problems = 0, checked = 0;
  Decoded decoded;
  for (std::string_view name : gameAssetNames()) {
    fs::path path = fs::path(dir) / name;
    // Missing files count as checked too, so this part of the total is the length of the game's
    // list.
    ++checked;
    Problems found;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
      found = {"missing"};
    } else if (endsWith(name, ".png")) {
      found = checkImage(decoder, path, decoded);
    } else if (endsWith(name, ".plist")) {
      found = checkParticles(decoder, path);
    } else if (endsWith(name, ".mp3")) {
      // A name with none of these extensions only has to exist.
      found = checkSound(mixer, path, isGameMusic(name), decoded);
    }
    for (const std::string& problem : found) out << name << ": " << problem << "\n";
    problems += int(found.size());
  }
  problems += checkLanguages(decoder, dir, out, checked);
  // A total exactly at the limit passes. Going over it adds one problem for the whole pack,
  // however large the excess. The shift by 20 rounds down to whole megabytes, so 300,000,000 bytes
  // print as 286 MB.
  if (const engine::DecodeBudget budget; decoded.bytes > budget.limit()) {
    out << "the pack: pictures and sounds decode to " << (decoded.bytes >> 20) << " MB in all, "
        << budget.pastText() << "; the game drops what other screens hold and draws "
        << "placeholders for what still does not fit\n";
    ++problems;
  }
  out << (problems == 0 ? "asset pack complete: " : "asset pack incomplete: ") << checked
      << " files checked, " << problems << " problem" << (problems == 1 ? "" : "s") << " in " << dir
      << "\n";
  return problems;
}

}  // namespace cradle
