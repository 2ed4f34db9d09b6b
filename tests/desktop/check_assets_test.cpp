// `cradle --check-assets`: a pack with a few broken files is reported file by file, and a
// complete one passes.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/asset_names.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

// The length check comes first because the sizes are unsigned: for "a" and ".png" the subtraction
// would wrap round to a huge offset.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Writes a square picture of one opaque colour. The default side of 2 gives each made-up picture
// the same 2x2 size, which the language test relies on when it writes a 3x3 one. False when the
// surface cannot be made or the file cannot be saved.
bool writePng(const fs::path& path, int side = 2) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
  bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// A tenth of a second of silence as WAV: the mixer knows sounds by their bytes, not their
// names, so it decodes wherever an MP3 is expected.
void writeSound(const fs::path& path) {
  // 22050 / 10 = 2205 samples of two bytes each, so 4410 bytes of data.
  const std::uint32_t rate = 22050, samples = rate / 10, data = samples * 2;
  std::ostringstream bytes;
  // Both helpers copy a number's bytes as they lie in memory, which on a little-endian machine is
  // the order WAV wants.
  auto u32 = [&](std::uint32_t v) { bytes.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { bytes.write(reinterpret_cast<const char*>(&v), 2); };
  bytes << "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data chunk's header make 36, plus the samples.
  u32(36 + data);
  bytes << "WAVEfmt ";
  // A 16-byte format chunk: PCM, one channel, the rate, bytes per second, two bytes per sample
  // frame, 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  bytes << "data";
  u32(data);
  bytes << std::string(data, '\0');
  testing::writeText(path, bytes.str());
}

// Every file the game loads, made up small: images, particles with a texture beside them,
// sounds.
bool makePack(const fs::path& dir) {
  fs::create_directories(dir);
  const std::string particles =
      testing::readText(testing::sourcePath("tests/particles/data/sparkle.plist"));
  // readText gives an empty string for a file it cannot open, so a missing sample definition stops
  // the pack here.
  if (particles.empty() || !writePng(dir / "sparkle.png")) return false;
  for (std::string_view view : gameAssetNames()) {
    std::string name(view);
    if (endsWith(name, ".png") && !writePng(dir / name)) return false;
    if (endsWith(name, ".plist")) testing::writeText(dir / name, particles);
    if (endsWith(name, ".mp3")) writeSound(dir / name);
  }
  return true;
}

// The `skip` count goes down only on names that match, since && stops before it on the others:
// skip = 1 gives the second match. Empty when there are too few matches.
std::string firstWithEnding(const std::string& ending, int skip = 0) {
  for (std::string_view name : gameAssetNames()) {
    if (endsWith(std::string(name), ending) && skip-- == 0) return std::string(name);
  }
  return "";
}

// Looks only at whether the names exist, not at what the files hold.
bool packHasEveryFile(const fs::path& dir) {
  for (std::string_view name : gameAssetNames()) {
    if (!fs::exists(dir / name)) return false;
  }
  return true;
}

// The problem lines, without the summary line.
std::set<std::string> problems(const std::string& out) {
  // A set makes the comparison independent of the order of the report; a line printed twice counts
  // once.
  std::set<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("asset pack ", 0) != 0) lines.insert(line);
  }
  return lines;
}

TEST(CheckAssetsTest, ReportsExactlyTheBrokenFiles) {
  testing::ScratchDir dir;
  const fs::path pack = dir / "pack";
  // The committed pack once it is all there; until then one made up here.
  const fs::path committed = testing::sourcePath("assets");
  if (packHasEveryFile(committed)) {
    fs::copy(committed, pack, fs::copy_options::recursive);
  } else {
    ASSERT_TRUE(makePack(pack));
  }
  // Skipping one match picks a different picture from the removed one, so each damaged file yields
  // its own problem line.
  const std::string removed = firstWithEnding(".png"), truncated = firstWithEnding(".png", 1);
  const std::string broken = firstWithEnding(".plist");
  fs::remove(pack / removed);
  // 40 bytes keep the PNG signature (8) and the whole header chunk (25) and cut into the chunk
  // after them, so the size is still readable but the end chunk is gone.
  fs::resize_file(pack / truncated, 40);
  std::string xml = testing::readText(pack / broken);
  // Changing one closing tag to a name of the same length leaves its <key> unclosed, so the XML no
  // longer parses.
  const std::size_t tag = xml.find("</key>");
  ASSERT_NE(tag, std::string::npos) << broken;
  testing::writeText(pack / broken, xml.replace(tag, 6, "</kee>"));

  auto run = testing::runCradle(dir.path(), {"--check-assets", "pack"});

  EXPECT_EQ(run.status, 1) << run.out << run.err;
  std::set<std::string> lines = problems(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_TRUE(lines.count(removed + ": missing")) << run.out;
  EXPECT_TRUE(lines.count(truncated + ": PNG is cut short (no end chunk)")) << run.out;
  // The text after this prefix is not fixed here. Any line that starts with the prefix sorts at or
  // after it, so lower_bound lands on the line if there is one, and the next check confirms the
  // match.
  auto plist_line = lines.lower_bound(broken + ": malformed particle definition");
  ASSERT_NE(plist_line, lines.end()) << run.out;
  EXPECT_EQ(plist_line->rfind(broken + ": malformed particle definition: ", 0), 0u) << run.out;
  std::size_t names = gameAssetNames().size();  // and each language's pictures, if copied
  std::error_code error;
  // With no i18n folder the error code leaves the iterator at its end and adds nothing. Files
  // lying directly in i18n are not counted, only those inside a language's folder.
  for (const auto& entry : fs::recursive_directory_iterator(pack / "i18n", error)) {
    names += entry.is_regular_file() && entry.path().parent_path() != pack / "i18n";
  }
  EXPECT_NE(run.out.find("asset pack incomplete: " + std::to_string(names) +
                         " files checked, 3 problems in pack"),
            std::string::npos)
      << run.out;
}

// The bytes of a zlib stream that inflates to `size` zero bytes, in base64.
std::string zerosDeflatedBase64(std::size_t size) {
  std::vector<unsigned char> zeros(size, 0), packed(compressBound(uLong(size)));
  // Goes in as the room available and comes back as the bytes really written.
  uLongf packed_size = uLongf(packed.size());
  compress(packed.data(), &packed_size, zeros.data(), uLong(size));
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < packed_size; i += 3) {
    std::uint32_t bits = std::uint32_t(packed[i]) << 16;
    if (i + 1 < packed_size) bits |= std::uint32_t(packed[i + 1]) << 8;
    if (i + 2 < packed_size) bits |= packed[i + 2];
    for (int k = 0; k < 4; ++k) {
      // Digit k starts at bit i * 8 + k * 6, and one that starts past the data becomes padding.
      // With 4 bytes, the last group (i = 3) starts digits at bits 24, 30, 36 and 42 of 32: two
      // digits, then "==".
      out +=
          i * 8 + std::size_t(k) * 6 < packed_size * 8 ? kDigits[(bits >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return out;
}

TEST(CheckAssetsTest, ValuesPastALimitAreReportedWithTheirCause) {
  testing::ScratchDir dir;
  const fs::path pack = dir / "pack";
  ASSERT_TRUE(makePack(pack));
  // A header that claims 30000x30000 pixels in a few dozen bytes.
  const std::string huge = firstWithEnding(".png");
  std::string png = testing::readText(pack / huge);
  ASSERT_GT(png.size(), 24u);
  // Width is at bytes 16 to 19 and height at 20 to 23, high byte first: 30000 is 00 00 75 30. The
  // size check above keeps these indices inside the file.
  for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = char((30000u >> (24 - 8 * i)) & 0xff);
  testing::writeText(pack / huge, png);
  auto entry = [](const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><real>" + value + "</real>";
  };
  const std::string wild = firstWithEnding(".plist"), bomb = firstWithEnding(".plist", 1);
  // The emission rate is not written but derived, from the particle count after its limit: 2000 /
  // 1e-30 = 2e+33. The 1e39 is beyond what a float holds, yet the report must show it as written.
  testing::writeText(pack / wild, "<plist><dict>" + entry("maxParticles", "1e7") +
                                      entry("particleLifespan", "1e-30") + entry("speed", "nan") +
                                      entry("startParticleSize", "1e39") +
                                      "<key>textureFileName</key><string>sparkle.png</string>" +
                                      "</dict></plist>");
  // 40 MB of zeros passes the 32 MB limit, while deflate packs it to roughly a thousandth of that.
  testing::writeText(pack / bomb, "<plist><dict>" + entry("maxParticles", "10") +
                                      "<key>textureImageData</key><string>" +
                                      zerosDeflatedBase64(40u << 20) + "</string></dict></plist>");

  auto run = testing::runCradle(dir.path(), {"--check-assets", "pack"});

  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::set<std::string> expected = {
      huge + ": PNG declares 30000x30000 pixels, past the limit of 4096 a side",
      wild + ": maxParticles: 1e+07 is past the limit 0..2000; using 2000",
      wild +
          ": emissionRate: maxParticles / particleLifespan = 2e+33 is past the limit 10000; "
          "using 10000",
      wild + ": speed: 'nan' is not a finite number; ignored",
      wild + ": startParticleSize: 1e+39 is past the limit 0..2048; using 2048",
      bomb + ": malformed particle definition: textureImageData inflates past the limit of 32 MB",
  };
  // Comparing whole sets also fails on a problem nobody expected, not just on a missing one.
  EXPECT_EQ(problems(run.out), expected) << run.out;
}

TEST(CheckAssetsTest, ALanguagesPicturesAreTheGamesAtTheCommonPicturesSize) {
  testing::ScratchDir dir;
  const fs::path pack = dir / "pack";
  ASSERT_TRUE(makePack(pack));
  // The first picture keeps the common 2x2 size and must not be reported; the second is written
  // 3x3.
  const std::string right = firstWithEnding(".png"), wrong = firstWithEnding(".png", 1);
  fs::create_directories(pack / "i18n" / "de");
  ASSERT_TRUE(writePng(pack / "i18n" / "de" / right));
  ASSERT_TRUE(writePng(pack / "i18n" / "de" / wrong, 3));
  ASSERT_TRUE(writePng(pack / "i18n" / "de" / "stray.png"));

  auto run = testing::runCradle(dir.path(), {"--check-assets", "pack"});

  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::set<std::string> expected = {
      "i18n/de/" + wrong + ": 3x3, the common picture is 2x2",
      "i18n/de/stray.png: not a picture the game shows",
  };
  EXPECT_EQ(problems(run.out), expected) << run.out;
}

TEST(CheckAssetsTest, AWholePackPasses) {
  testing::ScratchDir dir;
  ASSERT_TRUE(makePack(dir / "pack"));

  auto run = testing::runCradle(dir.path(), {"--check-assets", "pack"});

  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(problems(run.out).empty()) << run.out;
  // Searched in the raw output, because problems() drops the summary line.
  EXPECT_NE(run.out.find("asset pack complete: "), std::string::npos) << run.out;
}

TEST(CheckAssetsTest, TheCommittedPackPasses) {
  if (!packHasEveryFile(testing::sourcePath("assets"))) {
    GTEST_SKIP() << "assets/ does not hold every file the game loads yet";
  }
  // The program runs from this empty folder, so the working directory offers it no pack.
  testing::ScratchDir dir;

  // No folder given: the program finds the project's own assets/.
  auto run = testing::runCradle(dir.path(), {"--check-assets"});

  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(problems(run.out).empty()) << run.out;
}

}  // namespace
}  // namespace cradle
