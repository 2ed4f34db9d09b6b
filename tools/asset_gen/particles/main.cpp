// gen_particles OUTDIR: writes every particle definition into OUTDIR and the textures they
// use into OUTDIR/particles/.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "effects.h"
#include "textures.h"

// Stops at the first file it cannot write with exit code 1, leaving the earlier ones in place; a
// wrong argument count gives 2.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir(argv[1]);
  std::error_code ec;
  // Making the inner folder also makes OUTDIR, where the plists go.
  std::filesystem::create_directories(dir / "particles", ec);
  for (const particles::TextureRecipe& t : particles::textureTable()) {
    auto path = dir / "particles" / (t.name + ".png");
    if (!particles::writeTexture(t, path.string())) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  for (const particles::Effect& e : particles::effectTable()) {
    std::ofstream out(dir / e.file, std::ios::binary | std::ios::trunc);
    out << particles::toPlist(e);
    // A failed open also leaves the stream failed, so one test covers both.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (dir / e.file).c_str());
      return 1;
    }
  }
  return 0;
}
