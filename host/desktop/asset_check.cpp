/*
 * Checks an asset pack by decoding what the game would load and printing a line for each problem.
 * checkAssets first walks the game's own list of names and picks a checker by file ending, then
 * walks the language folders under i18n, whose pictures are compared with the common ones.
 * Checkers return their problems as text, and an empty result means none. Pictures and sound
 * effects from the first walk also add to one decoded total, which is held against the budget at
 * the end.
 */
#include "host/desktop/asset_check.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/sdl/sound_file.h"
#include "engine/core/decode_budget.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/particles/particle_def.h"
#include "game/shared/asset_names.h"

namespace cradle {

namespace {

namespace fs = std::filesystem;

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Sound decoding needs an open mixer; a silent driver is enough to decode.
class MixerForDecoding {
 public:
  MixerForDecoding() {
    // The hint has to come before the audio subsystem starts, because SDL picks its driver at that
    // moment.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The order matters: the device can open only after SDL audio is up, and a failed step skips
    // the rest and leaves open_ false.
    open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_Init(MIX_INIT_MP3) != 0 &&
            Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 1024) == 0;
  }
  ~MixerForDecoding() {
    // Only a device that was opened is closed, and that comes before the library and the subsystem
    // shut down.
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
  std::uint64_t bytes = 0;
};

Problems checkImage(engine::SdlImageDecoder& decoder, const fs::path& path, Decoded& decoded) {
  std::optional<engine::Image> image = decoder.decodeFile(path.string());
  if (!image) return {decoder.lastError()};
  decoded.bytes += image->rgba.size();
  return {};
}

std::string checkTexture(engine::SdlImageDecoder& decoder, const engine::ParticleDef& def) {
  // Embedded bytes win over a file name, so when both are given the file is not looked at. An
  // empty string returned means the texture decoded.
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
  // Warnings do not stop the texture check: two warnings and a missing texture make three
  // problems.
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
  // Music is opened and freed without adding to the total, as it is streamed. An effect is held
  // whole in memory, so its decoded size counts.
  if (music) {
    Mix_Music* stream = engine::openMusic(path.string(), &why);
    if (!stream) return {why};
    Mix_FreeMusic(stream);
    return {};
  }
  Mix_Chunk* chunk = engine::loadEffect(path.string(), &why);
  if (!chunk) return {why};
  decoded.bytes += engine::effectBytes(chunk);
  Mix_FreeChunk(chunk);
  return {};
}

bool isGamePicture(const std::string& name) {
  for (std::string_view known : gameAssetNames()) {
    // The first match settles it, so a listed name that is not a .png is refused as well.
    if (known == name) return endsWith(name, ".png");
  }
  return false;
}

// A language's picture stands in for the common one at its exact size, so that every box,
// touch and replay is the same in every language.
Problems checkLanguagePicture(engine::SdlImageDecoder& decoder, const fs::path& dir,
                              const fs::path& own) {
  const std::string name = own.filename().string();
  if (!isGamePicture(name)) return {"not a picture the game shows"};
  auto mine = decoder.decodeFile(own.string());
  if (!mine) return {decoder.lastError()};
  auto common = decoder.decodeFile((dir / name).string());
  // A common picture that will not decode is passed over here, since the walk over the game's
  // names has already reported it.
  if (common && (common->width != mine->width || common->height != mine->height)) {
    return {std::to_string(mine->width) + "x" + std::to_string(mine->height) +
            ", the common picture is " + std::to_string(common->width) + "x" +
            std::to_string(common->height)};
  }
  return {};
}

}  // namespace

int checkAssets(const std::string& dir, std::ostream& out) {
  engine::SdlImageDecoder decoder;
  // One mixer serves the whole run. Each sound is freed inside checkSound, before this closes the
  // device.
  MixerForDecoding mixer;
  int problems = 0, checked = 0;
  Decoded decoded;
  for (std::string_view name : gameAssetNames()) {
    fs::path path = fs::path(dir) / name;
    ++checked;
    Problems found;
    std::error_code ec;
    // The error-code form makes a path that cannot be examined count as missing instead of
    // throwing.
    if (!fs::exists(path, ec)) {
      found = {"missing"};
    } else if (endsWith(name, ".png")) {
      found = checkImage(decoder, path, decoded);
    } else if (endsWith(name, ".plist")) {
      found = checkParticles(decoder, path);
    } else if (endsWith(name, ".mp3")) {
      found = checkSound(mixer, path, isGameMusic(name), decoded);
    }
    for (const std::string& problem : found) out << name << ": " << problem << "\n";
    problems += int(found.size());
  }
  std::error_code error;
  // With an error code given, a missing i18n folder yields an empty walk, so a pack without
  // languages is no problem.
  for (const auto& language : fs::directory_iterator(fs::path(dir) / "i18n", error)) {
    if (!language.is_directory(error)) continue;
    for (const auto& own : fs::directory_iterator(language.path(), error)) {
      ++checked;
      for (const std::string& problem : checkLanguagePicture(decoder, dir, own.path())) {
        out << fs::relative(own.path(), dir).string() << ": " << problem << "\n";
        ++problems;
      }
    }
  }
  // A total exactly at the limit passes. Going over adds a single problem, however large the
  // excess.
  if (const engine::DecodeBudget budget; decoded.bytes > budget.limit()) {
    // Shifting by 20 divides by 1,048,576 and drops the remainder: 300,000,000 bytes print as 286
    // MB.
    out << "the pack: pictures and sounds decode to " << (decoded.bytes >> 20) << " MB in all, "
        << budget.pastText() << "; the game drops what other screens hold and draws "
        << "placeholders for what still does not fit\n";
    ++problems;
  }
  out << (problems == 0 ? "asset pack complete: " : "asset pack incomplete: ") << checked
      << " files checked, " << problems << " problem" << (problems == 1 ? "" : "s") << " in " << dir
      << "\n";
  // Zero means the pack is complete; otherwise this is the number of problem lines printed, not of
  // faulty files.
  return problems;
}

}  // namespace cradle
