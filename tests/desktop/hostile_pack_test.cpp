// A pack made to hurt: FIFOs, links to devices and out of the pack, PNGs whose image data is
// far past their declared size, sounds too large or too long, and more pictures at the
// per-image limit than the budget holds. `--check-assets` names each with its cause and fails;
// the game starts, plays every level over it, and exits.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shared/asset_names.h"
#include "game/shared/navigation.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

namespace fs = std::filesystem;

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
}

void chunk(std::string& png, const std::string& type, const std::string& data) {
  put32(png, std::uint32_t(data.size()));
  const std::string body = type + data;
  png += body;
  put32(png,
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A PNG declaring `width` x `height` RGBA pixels whose image data is `idat`.
std::string pngWithData(std::uint32_t width, std::uint32_t height, const std::string& idat) {
  std::string png = "\x89PNG\r\n\x1a\n", ihdr;
  put32(ihdr, width), put32(ihdr, height);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", "");
  return png;
}

std::string deflated(const std::string& raw) {
  std::vector<Bytef> packed(compressBound(uLong(raw.size())));
  uLongf size = uLongf(packed.size());
  compress(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
  return std::string(reinterpret_cast<const char*>(packed.data()), size);
}

// `seconds` of 8 kHz 8-bit silence as WAV: the mixer tells sounds by their bytes.
std::string silence(std::uint32_t seconds) {
  const std::uint32_t rate = 8000, data = rate * seconds;
  std::string wav = "RIFF";
  auto le32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xff);
  };
  auto le16 = [&](std::uint16_t v) { wav += char(v & 0xff), wav += char(v >> 8); };
  le32(36 + data);
  wav += "WAVEfmt ";
  le32(16), le16(1), le16(1), le32(rate), le32(rate), le16(1), le16(8);
  wav += "data";
  le32(data);
  return wav + std::string(data, '\x80');
}

bool writeBigPicture(const fs::path& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 160, 220, 255));
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

struct Hostile {
  std::string file;
  std::function<void(const fs::path&)> make;  // replaces the pack's file at this path
  std::string cause;                          // what the checker says of it
};

const std::vector<Hostile>& hostileFiles() {
  auto fifo = [](const fs::path& p) { fs::remove(p), mkfifo(p.c_str(), 0600); };
  auto zero = [](const fs::path& p) { fs::remove(p), fs::create_symlink("/dev/zero", p); };
  static const std::vector<Hostile> files = {
      {"Panal.png", fifo, "Panal.png: a FIFO, not a regular file"},
      {"Clean_Stars_part.plist", fifo, "a FIFO, not a regular file"},
      {"BG_bubbles.plist", zero, "a device, not a regular file"},
      {"Button.mp3", zero, "Button.mp3: a device, not a regular file"},
      {"close_btn.png",
       [](const fs::path& p) {
         testing::writeText(p.parent_path().parent_path() / "outside.png", "not in the pack");
         fs::remove(p), fs::create_symlink("../outside.png", p);
       },
       "close_btn.png: a link that leads out of its folder"},
      // 8 MB of image data for one pixel, as stored blocks: cheap to make, costly to inflate.
      {"L1_bg.png",
       [](const fs::path& p) {
         testing::writeText(p, pngWithData(1, 1, std::string(8 << 20, 'x')));
       },
       "L1_bg.png: PNG image data of 8388608 bytes, far past the"},
      // 16 MB of zeros in a few kilobytes, for 64x64 pixels.
      {"L2_bg.png",
       [](const fs::path& p) {
         testing::writeText(p, pngWithData(64, 64, deflated(std::string(16 << 20, '\0'))));
       },
       "L2_bg.png: PNG image data inflates past the"},
      {"Complete.mp3",
       [](const fs::path& p) { testing::writeText(p, std::string((4 << 20) + 1, '\xff')); },
       "Complete.mp3: file of 4194305 bytes, past the limit of 4 MB"},
      {"Tap_Sound.mp3", [](const fs::path& p) { testing::writeText(p, silence(61)); },
       "Tap_Sound.mp3: sound of 61 s, past the limit of 60 s"},
      {"BG.mp3", [](const fs::path& p) { testing::writeText(p, ""), fs::resize_file(p, 65 << 20); },
       "BG.mp3: file of 68157440 bytes, past the limit of 64 MB"},
  };
  return files;
}

// Pictures at the per-image limit: more of them than the budget holds.
constexpr int kBigPictures = 20;

class HostilePackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::ScratchDir();
    const fs::path pack = dir_->path() / "pack";
    fs::copy(testing::sourcePath("assets"), pack, fs::copy_options::recursive);
    for (const Hostile& h : hostileFiles()) h.make(pack / h.file);
    ASSERT_TRUE(writeBigPicture(dir_->path() / "big.png"));
    int made = 0;
    for (std::string_view name : gameAssetNames()) {
      const std::string file(name);
      bool hostile = false;
      for (const Hostile& h : hostileFiles()) hostile |= h.file == file;
      if (made == kBigPictures || hostile || file.find(".png") == std::string::npos) continue;
      fs::copy_file(dir_->path() / "big.png", pack / file, fs::copy_options::overwrite_existing);
      ++made;
    }
  }
  static void TearDownTestSuite() { delete dir_; }
  static inline testing::ScratchDir* dir_ = nullptr;
};

TEST_F(HostilePackTest, TheCheckerNamesEveryFileWithItsCauseAndFails) {
  auto run = testing::runCradle(dir_->path(), {"--check-assets", "pack"}, "timeout 60");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  for (const Hostile& h : hostileFiles()) {
    EXPECT_NE(run.out.find(h.cause), std::string::npos) << h.cause << "\n" << run.out;
  }
  EXPECT_NE(run.out.find("past the budget of 256 MB for decoded pictures and sounds"),
            std::string::npos)
      << run.out;
}

TEST_F(HostilePackTest, TheGameStartsPlaysEveryLevelAndEnds) {
  auto run = testing::runCradle(dir_->path(),
                                {"--headless", "--quiet", "--assets", "pack", "--log", "game.log",
                                 "--replay", testing::sourcePath("tests/replays/all_levels.txt")},
                                "timeout 120");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string log = testing::readText(dir_->path() / "game.log");
  for (const std::string refused : {"\"Panal.png\": a FIFO", "\"L1_bg.png\": PNG image data of",
                                    "a device, not a regular file"}) {
    EXPECT_NE(log.find(refused), std::string::npos) << refused << "\n" << log;
  }
  // One line for everything the budget refused, however many pictures it was.
  std::size_t budget_lines = 0;
  for (std::size_t at = log.find("past the budget"); at != std::string::npos;
       at = log.find("past the budget", at + 1)) {
    ++budget_lines;
  }
  EXPECT_EQ(budget_lines, 1u) << log;
  const std::string last_popup = "level" + std::to_string(levelCount()) + "_popup.json";
  EXPECT_TRUE(testing::readJson(dir_->path() / last_popup)) << last_popup << "\n" << run.err;
}

TEST_F(HostilePackTest, ItsReplayReachesLevelOneWithPlaceholders) {
  auto run = testing::runCradle(dir_->path(),
                                {"--headless", "--quiet", "--assets", "pack", "--replay",
                                 testing::sourcePath("tests/replays/hostile_pack.txt")},
                                "timeout 120");
  ASSERT_EQ(run.status, 0) << run.err;
  std::optional<nlohmann::json> state = testing::readJson(dir_->path() / "hostile_level1.json");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->at("scene"), "Level_Screen_1");
  // The panel strip, a FIFO in this pack, is drawn as the placeholder, and the log says why.
  ASSERT_NE(testing::findNode(state->at("nodes"), "panel_strip"), nullptr);
  EXPECT_NE(state->at("log").dump().find("Panal.png\\\": a FIFO, not a regular file"),
            std::string::npos)
      << state->at("log").dump();
  EXPECT_TRUE(testing::readPng(dir_->path() / "hostile_level1.png"));
}

TEST(PackFolderTest, AMissingOrEmptyPackIsAnErrorNamingItEvenWhenQuiet) {
  testing::ScratchDir dir;
  fs::create_directory(dir / "empty");
  for (const std::string folder : {"nowhere", "empty"}) {
    auto run = testing::runCradle(dir.path(), {"--headless", "--quiet", "--assets", folder});
    EXPECT_EQ(run.status, 1) << folder;
    EXPECT_NE(run.err.find("no asset pack found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(folder + " (" + (folder == "empty" ? "empty" : "missing") + ")"),
              std::string::npos)
        << run.err;
    auto check = testing::runCradle(dir.path(), {"--check-assets", folder});
    EXPECT_EQ(check.status, 1) << folder << check.out;
  }
}

}  // namespace
}  // namespace cradle
