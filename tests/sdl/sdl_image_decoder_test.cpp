/*
 * Writes small pictures as PNG files through SDL_image, decodes them again and compares the RGBA
 * bytes with what went in. The other half of the tests starts from such a good file, cuts or
 * patches its bytes, and expects an empty result from the file and memory entry points. Which
 * check refused the input is read from the decoder's last error, so that text has to be looked at
 * before another decode replaces it.
 */
#include "engine/image/sdl/sdl_image_decoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/image/png_header.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stream-buffer iterators take the bytes raw, with no whitespace skipped. A file that does not
// open gives an empty vector, not an error.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A 3x2 picture whose every pixel differs, with clear and half-clear alpha, so a flipped,
// swizzled or premultiplied copy shows.
const std::vector<std::uint8_t> kPixels = {
    255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,  // top row
    10,  20, 30, 0,   40, 50,  60, 128, 200, 100, 50,  255,  // bottom row
};

class SdlImageDecoderTest : public ::testing::Test {
 protected:
  // Runs before each test, with TearDown deleting the directory after it, so two tests can both
  // save a small.png.
  void SetUp() override { dir_ = testing_support::makeScratchDir("cradle_decoder"); }
  void TearDown() override { fs::remove_all(dir_); }

  // Saves `pixels` (RGBA32 when `alpha`, else the RGB bytes of it) as a PNG through SDL_image.
  fs::path savePng(const std::string& name, const std::vector<std::uint8_t>& pixels, int w, int h,
                   bool alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The target steps by the surface's pitch, which may be wider than the pixels, while the
        // source is packed at 4 bytes a pixel even for an RGB file. In a 3-wide picture, pixel (1,
        // 1) starts at source byte (1 * 3 + 1) * 4 = 16. Without alpha only 3 of the 4 bytes are
        // copied, so the source alpha never reaches the file.
        auto* dst = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * (alpha ? 4 : 3);
        std::memcpy(dst, &pixels[static_cast<std::size_t>((y * w + x) * 4)], alpha ? 4 : 3);
      }
    }
    fs::path path = dir_ / name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return path;
  }

  fs::path dir_;
  SdlImageDecoder decoder_;
};

TEST_F(SdlImageDecoderTest, DecodesFileToRgbaRowsTopToBottom) {
  fs::path png = savePng("rgba.png", kPixels, 3, 2, true);
  std::optional<Image> image = decoder_.decodeFile(png);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, kPixels);
}

TEST_F(SdlImageDecoderTest, OpaqueRgbFileGainsFullAlpha) {
  fs::path png = savePng("rgb.png", kPixels, 3, 2, false);
  std::optional<Image> image = decoder_.decodeFile(png);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->rgba.size(), kPixels.size());
  // One turn per pixel. Red and blue sit at offsets 0 and 2, so swapped channels would show, and
  // the source alphas of 0 and 128 must both come back as 255.
  for (std::size_t i = 0; i < kPixels.size(); i += 4) {
    EXPECT_EQ(image->rgba[i], kPixels[i]) << "pixel " << i / 4;
    EXPECT_EQ(image->rgba[i + 2], kPixels[i + 2]) << "pixel " << i / 4;
    EXPECT_EQ(image->rgba[i + 3], 255) << "pixel " << i / 4;
  }
}

// Holds the memory path to the same expected bytes as the file path, so the two agree through
// kPixels and are not compared with each other.
TEST_F(SdlImageDecoderTest, MemoryDecodeMatchesFileDecode) {
  std::vector<std::uint8_t> bytes = readBytes(savePng("mem.png", kPixels, 3, 2, true));
  std::optional<Image> image = decoder_.decodeMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->rgba, kPixels);
}

TEST_F(SdlImageDecoderTest, PaddedRowsAreCopiedByPitch) {
  // 5 pixels wide RGB: 15-byte rows that SDL pads to 16 before conversion.
  std::vector<std::uint8_t> pixels;
  // Fifteen pixels make the 5x3 picture. Red runs from 0 to 224 in steps of 16 and never repeats,
  // so a row read from the wrong offset shows. Alpha is 255 throughout because that is what an RGB
  // file decodes to, which lets the whole vector be compared.
  for (int i = 0; i < 15; ++i) pixels.insert(pixels.end(), {std::uint8_t(i * 16), 7, 9, 255});
  std::optional<Image> image = decoder_.decodeFile(savePng("wide.png", pixels, 5, 3, false));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->rgba, pixels);
}

TEST_F(SdlImageDecoderTest, BrokenInputsGiveNothing) {
  std::vector<std::uint8_t> png = readBytes(savePng("whole.png", kPixels, 3, 2, true));
  // The first 8 bytes are the PNG signature alone, with no chunk after it.
  std::vector<std::uint8_t> header(png.begin(), png.begin() + 8);
  std::vector<std::uint8_t> half(png.begin(), png.begin() + png.size() / 2);
  // The closing IEND chunk takes 12 bytes, so cutting 20 also takes 8 from the chunk before it.
  std::vector<std::uint8_t> cut(png.begin(), png.end() - 20);  // loses the end of the data
  std::string text = "this is a particle definition, not a picture\n";
  std::vector<std::uint8_t> text_bytes(text.begin(), text.end());
  struct Case {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
  };
  const Case cases[] = {{"header_only.png", &header},
                        {"half.png", &half},
                        {"cut.png", &cut},
                        {"notes.txt", &text_bytes}};
  // Each broken input goes through both entry points, as a file and as a buffer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(dir_ / c.name, c.bytes->data(), c.bytes->size());
    EXPECT_FALSE(decoder_.decodeFile(dir_ / c.name));
    EXPECT_FALSE(decoder_.decodeMemory(c.bytes->data(), c.bytes->size()));
  }
}

// A real PNG whose header then claims `w` x `h` pixels, with a correct header checksum, so
// only the size gives it away.
std::vector<std::uint8_t> withDeclaredSize(std::vector<std::uint8_t> png, std::uint32_t w,
                                           std::uint32_t h) {
  // Both numbers are stored high byte first: 30000 is 0x7530 and becomes 00 00 75 30. Width starts
  // at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte type; height
  // follows at 20.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = std::uint8_t(w >> (24 - 8 * i));
    png[20 + i] = std::uint8_t(h >> (24 - 8 * i));
  }
  // The checksum covers the 4 type bytes and 13 data bytes from offset 12, so it is stored right
  // behind them at 12 + 17 = 29.
  std::uint32_t crc = std::uint32_t(crc32(0, png.data() + 12, 17));  // "IHDR" and its data
  for (int i = 0; i < 4; ++i) png[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
  return png;
}

TEST_F(SdlImageDecoderTest, SizesPastTheLimitAreRefusedFromTheHeader) {
  std::vector<std::uint8_t> png = readBytes(savePng("small.png", kPixels, 3, 2, true));
  const std::uint32_t limit = kMaxImageSide;
  struct Case {
    std::uint32_t w, h;
  };
  // The sides are tried one at a time and together. 0xffffffff would turn into -1 if read as a
  // signed int. The zero width must stay last, since the check after the loop reads the error it
  // leaves.
  const Case cases[] = {{30000, 30000},   {limit + 1, 2}, {3, limit + 1},
                        {0xffffffffu, 1}, {2049, 2048},   {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::vector<std::uint8_t> bytes = withDeclaredSize(png, c.w, c.h);
    writeBytes(dir_ / "huge.png", bytes.data(), bytes.size());
    EXPECT_FALSE(decoder_.decodeFile(dir_ / "huge.png"));
    EXPECT_NE(decoder_.lastError().find("PNG declares"), std::string::npos) << decoder_.lastError();
    EXPECT_FALSE(decoder_.decodeMemory(bytes.data(), bytes.size()));
  }
  EXPECT_NE(decoder_.lastError().find("no pixels"), std::string::npos);
  // At the limit the header passes and the (short) data then fails to decode as such.
  std::vector<std::uint8_t> at_limit = withDeclaredSize(png, limit, 1024);
  EXPECT_FALSE(decoder_.decodeMemory(at_limit.data(), at_limit.size()));
  EXPECT_NE(decoder_.lastError().find("does not decode"), std::string::npos)
      << decoder_.lastError();
  // Declaring the true size again must leave a file that decodes, which shows that the patching
  // itself does not break the PNG.
  std::vector<std::uint8_t> fine = withDeclaredSize(png, 3, 2);
  EXPECT_TRUE(decoder_.decodeMemory(fine.data(), fine.size()));
}

// A chunk that claims 2 GB in a file of a few hundred bytes once had the decoder read on
// past the data for ever.
TEST_F(SdlImageDecoderTest, AChunkThatRunsPastTheEndIsRefused) {
  std::vector<std::uint8_t> png = readBytes(savePng("small.png", kPixels, 3, 2, true));
  // The length 0x7ffffff0 is within the 2^31 - 1 that PNG allows, so only a comparison with the
  // bytes left in the file can refuse it.
  const std::uint8_t chunk[] = {0x7f, 0xff, 0xff, 0xf0, 'b', 'K', 'G', 'D', 0, 0, 0, 0};
  // Offset 33 is the 8-byte signature plus the 25 bytes of IHDR: length, type, 13 data bytes and
  // checksum.
  png.insert(png.begin() + 33, std::begin(chunk), std::end(chunk));  // after IHDR
  EXPECT_FALSE(decoder_.decodeMemory(png.data(), png.size()));
  EXPECT_EQ(decoder_.lastError(), "PNG chunk runs past the end of the file");
}

TEST_F(SdlImageDecoderTest, OtherFormatsAreNotDecoded) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  // BMP data under a .png name: the content has to decide, not the extension.
  ASSERT_EQ(SDL_SaveBMP(s, (dir_ / "picture.png").c_str()), 0);
  SDL_FreeSurface(s);
  EXPECT_FALSE(decoder_.decodeFile(dir_ / "picture.png"));
  EXPECT_EQ(decoder_.lastError(), "not a PNG");
}

TEST_F(SdlImageDecoderTest, MissingFileAndEmptyBufferGiveNothing) {
  EXPECT_FALSE(decoder_.decodeFile(dir_ / "no_such.png"));
  EXPECT_FALSE(decoder_.decodeFile(""));
  // A real address with size 0 and a null address with size 16 test the two conditions separately.
  std::uint8_t byte = 0;
  EXPECT_FALSE(decoder_.decodeMemory(&byte, 0));
  EXPECT_FALSE(decoder_.decodeMemory(nullptr, 16));
}

}  // namespace
}  // namespace engine
