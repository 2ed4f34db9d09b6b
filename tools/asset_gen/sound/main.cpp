// gen_sound OUTDIR: writes every game sound as an MP3 into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "mp3_writer.h"
#include "sounds.h"

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Binary mode keeps the MP3 bytes unchanged on every platform. A stream that fails to open stays
  // failed through the write, so the final test covers that too.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  std::error_code ec;
  // The error_code overload does not throw; a directory that cannot be made shows up when a sound
  // is written into it.
  std::filesystem::create_directories(dir, ec);
  // The first failure ends the run, leaving sounds already written in place.
  for (const sound::SoundRecipe& recipe : sound::soundTable()) {
    std::string error;
    auto mp3 = sound::encodeMp3(recipe.make(recipe.seconds), &error);
    if (!mp3) {
      std::fprintf(stderr, "%s: %s\n", recipe.file.c_str(), error.c_str());
      return 1;
    }
    if (!writeFile(dir / recipe.file, *mp3)) {
      std::fprintf(stderr, "cannot write %s\n", (dir / recipe.file).c_str());
      return 1;
    }
  }
  return 0;
}
