/*
 * Checks how a particle definition in plist XML becomes a ParticleDef, and what happens when it
 * cannot. Small builders assemble the XML from key and value pairs, and parseOrFail turns it into
 * a definition whose fields the tests read. For embedded textures the tests run the chain
 * backwards: they make a PNG, compress it, encode it as base64, and expect the parser to give back
 * the same bytes, which a real decoder then opens. The remaining tests load files from disk: a
 * sample beside the tests, a path that does not exist, and the definitions in the asset folder.
 */
#include "engine/particles/particle_def.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "engine/image/sdl/sdl_image_decoder.h"

namespace engine {
namespace {

// Entries go in as they are, with nothing escaped, so a caller can pass any XML but must itself
// keep each key followed by its value.
std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
         "</dict></plist>";
}

// std::to_string writes six decimals, so 0.25 becomes 0.250000; a value needing finer digits would
// be rounded before the parser sees it.
std::string real(const std::string& key, float v) {
  return "<key>" + key + "</key><real>" + std::to_string(v) + "</real>";
}

std::string integer(const std::string& key, int v) {
  return "<key>" + key + "</key><integer>" + std::to_string(v) + "</integer>";
}

// A failed parse is recorded with its error but does not stop the test: the caller goes on with a
// default ParticleDef, so further expectations may fail after the first.
ParticleDef parseOrFail(const std::string& xml, const std::string& base_dir = "") {
  std::string error;
  auto def = parseParticleDef(xml, base_dir, &error);
  EXPECT_TRUE(def) << error;
  return def.value_or(ParticleDef{});
}

// Each field is read as a float so that counts, enums and real numbers fit one table; an enum row
// compares inside its lambda and expects 1 for true.
struct FieldCase {
  const char* name;
  std::string entries;  // besides maxParticles 100, unless overridden
  std::function<float(const ParticleDef&)> field;
  float expected;
};

TEST(ParticleDefTest, ReadsEachKeyInEveryNumberForm) {
  auto lifespan = [](const ParticleDef& d) { return d.lifespan.base; };
  auto lifespan_var = [](const ParticleDef& d) { return d.lifespan.variance; };
  // Rows that rest on arithmetic or on a rule: the count of 100 over a lifespan of 4 gives an
  // emission rate of 25, unless a rate is given. A finish size of -1 sets keep_size and takes the
  // start variance, so 4 is expected and not the 9 written beside it; the -100 makes the row fail
  // if keep_size is not set. Text that is no number leaves the field at its default.
  const FieldCase cases[] = {
      {"real count", "<key>maxParticles</key><real>50.0</real>",
       [](const ParticleDef& d) { return float(d.max_particles); }, 50},
      {"integer speed", integer("speed", 120), [](auto& d) { return d.speed.base; }, 120},
      {"string number", "<key>angle</key><string> 12.5 </string>",
       [](auto& d) { return d.angle.base; }, 12.5f},
      {"not a number is absent", "<key>angle</key><string>up</string>",
       [](auto& d) { return d.angle.base; }, 0},
      {"lifespan", real("particleLifespan", 2), lifespan, 2},
      {"lifeSpan spelling", real("particleLifeSpan", 3), lifespan, 3},
      {"lifespan variance", real("particleLifespanVariance", 0.5f), lifespan_var, 0.5f},
      {"lifeSpan variance spelling", real("particleLifeSpanVariance", 0.25f), lifespan_var, 0.25f},
      {"emission rate from max / lifespan", real("particleLifespan", 4),
       [](auto& d) { return d.emission_rate; }, 25},
      {"emission rate given", real("particleLifespan", 4) + real("emissionRate", 7),
       [](auto& d) { return d.emission_rate; }, 7},
      {"duration absent is forever", "", [](auto& d) { return d.duration; }, -1},
      {"duration", real("duration", 0.5f), [](auto& d) { return d.duration; }, 0.5f},
      {"finish size", real("startParticleSize", 30) + real("finishParticleSize", 10),
       [](auto& d) { return d.finish_size.base; }, 10},
      {"negative finish size is the start size",
       real("startParticleSize", 30) + real("startParticleSizeVariance", 4) +
           real("finishParticleSize", -1) + real("finishParticleSizeVariance", 9),
       [](auto& d) { return d.keep_size ? d.finish_size.variance : -100; }, 4},
      {"gravity y", real("gravityy", -250), [](auto& d) { return d.gravity.y; }, -250},
      {"radial variance", real("radialAccelVariance", 6),
       [](auto& d) { return d.radial_accel.variance; }, 6},
      {"source variance x", real("sourcePositionVariancex", 40),
       [](auto& d) { return d.source_variance.x; }, 40},
      {"start colour", real("startColorGreen", 0.25f), [](auto& d) { return d.start_color.g; },
       0.25f},
      {"finish colour variance", real("finishColorVarianceAlpha", 0.5f),
       [](auto& d) { return d.finish_color_variance.a; }, 0.5f},
      {"finish colour defaults to white", "", [](auto& d) { return d.finish_color.b; }, 1},
      {"min radius variance", real("minRadiusVariance", 3),
       [](auto& d) { return d.min_radius.variance; }, 3},
      {"rotate per second", real("rotatePerSecond", -45),
       [](auto& d) { return d.rotate_per_second.base; }, -45},
      {"rotation end", real("rotationEnd", 270), [](auto& d) { return d.rotation_end.base; }, 270},
      {"radius mode", integer("emitterType", 1),
       [](auto& d) { return float(d.mode == EmitterMode::kRadius); }, 1},
      {"free position", integer("positionType", 0),
       [](auto& d) { return float(d.position_type == PositionType::kFree); }, 1},
      {"relative position", integer("positionType", 1),
       [](auto& d) { return float(d.position_type == PositionType::kRelative); }, 1},
      {"grouped is relative", integer("positionType", 2),
       [](auto& d) { return float(d.position_type == PositionType::kRelative); }, 1},
      {"unknown keys ignored",
       real("speed", 5) + real("configName", 1) + "<key>textureFileName2</key><array/>",
       [](auto& d) { return d.speed.base; }, 5},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A later duplicate wins, so a case may override the count given first.
    ParticleDef def = parseOrFail(plist(integer("maxParticles", 100) + c.entries));
    EXPECT_FLOAT_EQ(c.field(def), c.expected);
  }
}

TEST(ParticleDefTest, MapsGlBlendFactors) {
  // The pair decides, not one factor alone: destination 1 is additive with either source, while
  // destination 771 is normal after source 770 and premultiplied after source 1. The last row
  // gives neither key and so fixes the default.
  struct Case {
    std::string entries;
    BlendMode expected;
  } cases[] = {
      {integer("blendFuncSource", 770) + integer("blendFuncDestination", 771), BlendMode::kNormal},
      {integer("blendFuncSource", 770) + integer("blendFuncDestination", 1), BlendMode::kAdditive},
      {integer("blendFuncSource", 1) + integer("blendFuncDestination", 1), BlendMode::kAdditive},
      {integer("blendFuncSource", 1) + integer("blendFuncDestination", 771),
       BlendMode::kPremultiplied},
      {"", BlendMode::kNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    EXPECT_EQ(parseOrFail(plist(integer("maxParticles", 1) + c.entries)).blend, c.expected);
  }
}

TEST(ParticleDefTest, RejectsBrokenDefinitionsWithAReason) {
  // The reason is only a fragment looked for in the message, so the wording around it may change.
  // The first row lacks its closing plist tag, and "ab$c" holds a character outside the base64
  // alphabet.
  struct Case {
    std::string xml;
    const char* reason;
  } cases[] = {
      {"<plist><dict><key>maxParticles</key><real>5</real></dict>", "bad XML"},
      {"", "bad XML"},
      {"<plist version=\"1.0\"><array/></plist>", "no <dict>"},
      {plist(real("speed", 3)), "maxParticles"},
      {plist(integer("maxParticles", 0)), "maxParticles"},
      {plist(integer("maxParticles", -4)), "maxParticles"},
      {plist(integer("maxParticles", 4) + "<key>textureImageData</key><string>ab$c</string>"),
       "base64"},
      // A gzip header followed by rubbish.
      {plist(integer("maxParticles", 4) +
             "<key>textureImageData</key><string>H4sIAAAAAAAAA2FiYWQ=</string>"),
       "inflate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    std::string error;
    EXPECT_FALSE(parseParticleDef(c.xml, "", &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // The reason must stay on one line, even when it comes from the XML parser.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(parseParticleDef(c.xml, "", nullptr));  // no error sink is fine too
  }
}

TEST(ParticleDefTest, LoadsFromFileAndResolvesTextureBesideIt) {
  const std::string dir = CRADLE_SOURCE_DIR "/tests/particles/data";
  std::string error;
  auto def = loadParticleDef(dir + "/sparkle.plist", &error);
  ASSERT_TRUE(def) << error;
  EXPECT_EQ(def->max_particles, 40);
  // The texture name in a loaded file is resolved against the folder of that file, not the working
  // directory.
  EXPECT_EQ(def->texture_file, dir + "/sparkle.png");
  EXPECT_TRUE(def->texture_bytes.empty());
  // The joined path is also normalised: "levels/../particles" with "fx/star.png" gives
  // "particles/fx/star.png".
  EXPECT_EQ(parseOrFail(plist(integer("maxParticles", 1) +
                              "<key>textureFileName</key><string>fx/star.png</string>"),
                        "levels/../particles")
                .texture_file,
            "particles/fx/star.png");
}

TEST(ParticleDefTest, ATextureNamedOutsideItsFolderIsIgnoredWithAWarning) {
  // An absolute path, a climb at the start, and a climb hidden behind a subfolder:
  // "fx/../../outside.png" goes down one and up two, so looking at the first part of the name
  // would not catch it.
  for (const std::string name : {"/etc/passwd", "../outside.png", "fx/../../outside.png"}) {
    SCOPED_TRACE(name);
    ParticleDef def = parseOrFail(plist(integer("maxParticles", 1) +
                                        "<key>textureFileName</key><string>" + name + "</string>"),
                                  "pack");
    // The definition still parses; it only loses its texture, and the exact list shows that one
    // warning is given and no other.
    EXPECT_EQ(def.texture_file, "");
    EXPECT_EQ(def.warnings, std::vector<std::string>{
                                "textureFileName: a name that leads out of its folder; ignored"});
  }
}

TEST(ParticleDefTest, MissingFileNamesThePath) {
  std::string error;
  EXPECT_FALSE(loadParticleDef("/nonexistent/stars.plist", &error));
  EXPECT_NE(error.find("/nonexistent/stars.plist"), std::string::npos) << error;
}

// --- Embedded textures ---

std::vector<std::uint8_t> tinyPng() {
  // RGBA32 means the bytes R, G, B, A in memory on any machine, so the array below can be copied
  // as it is. With a single row, the surface's pitch does not matter.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<std::uint8_t*>(surface->pixels);
  const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 0, 255, 128};
  std::copy(std::begin(pixels), std::end(pixels), px);
  std::vector<std::uint8_t> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
  // The last argument, 0, leaves the stream open, because its position is read next.
  EXPECT_EQ(IMG_SavePNG_RW(surface, out, 0), 0) << SDL_GetError();
  // The write position is the PNG's length; without this cut the zeros left in the 4096 bytes
  // would count as part of the image.
  buffer.resize(std::size_t(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return buffer;
}

// windowBits 15 + 16 writes a gzip stream, 15 a zlib one.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& in, int window_bits) {
  // Zeroed allocator fields make zlib use its own default ones.
  z_stream zs{};
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Asked after deflateInit2, since the bound depends on the wrapper chosen there. With that much
  // room a single deflate call with Z_FINISH reaches the end of the stream.
  std::vector<std::uint8_t> out(deflateBound(&zs, uLong(in.size())));
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  zs.next_out = out.data();
  zs.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// Wrapped at 60 columns, as editors write it.
std::string base64(const std::vector<std::uint8_t>& in) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < in.size(); i += 3) {
    // Three bytes make 24 bits, cut into four 6-bit digits. Missing bytes count as zero and their
    // digits become '=': a lone last byte 255 gives 63, 48 and two pads, "/w==".
    std::uint32_t n = std::uint32_t(in[i]) << 16;
    if (i + 1 < in.size()) n |= std::uint32_t(in[i + 1]) << 8;
    if (i + 2 < in.size()) n |= in[i + 2];
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += i + 1 < in.size() ? digits[(n >> 6) & 63] : '=';
    out += i + 2 < in.size() ? digits[n & 63] : '=';
    // i moves in threes, so 42 is the fifteenth group of each 45 bytes, and 15 groups of 4 digits
    // make the 60 columns.
    if (i % 45 == 42) out += '\n';
  }
  return out;
}

TEST(ParticleDefTest, EmbeddedTextureDecodesToThePng) {
  const std::vector<std::uint8_t> png = tinyPng();
  // A PNG signature alone is 8 bytes, so this stops the test if nothing more was written.
  ASSERT_GT(png.size(), 8u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stored;
  } cases[] = {{"gzip", compress(png, 15 + 16)}, {"zlib", compress(png, 15)}, {"plain", png}};
  SdlImageDecoder decoder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Line breaks stand around the data as well as inside longer data, so the parser has to skip
    // white space before decoding.
    ParticleDef def =
        parseOrFail(plist(integer("maxParticles", 3) + "<key>textureImageData</key><string>\n" +
                          base64(c.stored) + "\n</string>"));
    // All three stored forms must yield the same PNG bytes: compressed data is inflated, and data
    // that is not compressed passes through unchanged.
    EXPECT_EQ(def.texture_bytes, png);
    auto image = decoder.decodeMemory(def.texture_bytes.data(), def.texture_bytes.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Blue stays 255 beside an alpha of 128, so the decoder must return straight colour;
    // premultiplied, it would be 128.
    EXPECT_EQ(image->rgba[6], 255);  // second pixel is blue
    EXPECT_EQ(image->rgba[7], 128);
  }
}

// The game's own effects must all load; skipped while the asset folder has none.
TEST(ParticleDefTest, EveryShippedDefinitionLoads) {
  const std::filesystem::path assets = CRADLE_SOURCE_DIR "/assets";
  std::vector<std::filesystem::path> files;
  // The directory iterator throws on a folder that does not exist, so a checkout without assets
  // has to be caught here to reach the skip.
  if (std::filesystem::is_directory(assets)) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
      if (entry.is_regular_file() && entry.path().extension() == ".plist") {
        files.push_back(entry.path());
      }
    }
  }
  // Skipping also returns from the test, so an empty list is reported as skipped and not as
  // passed.
  if (files.empty()) GTEST_SKIP() << "no .plist files under " << assets;
  SdlImageDecoder decoder;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    std::string error;
    auto def = loadParticleDef(file.string(), &error);
    ASSERT_TRUE(def) << error;
    // Embedded bytes are checked first and must decode; a texture file is looked at only without
    // them, and only for being there. A definition with neither passes.
    if (!def->texture_bytes.empty()) {
      EXPECT_TRUE(decoder.decodeMemory(def->texture_bytes.data(), def->texture_bytes.size()));
    } else if (!def->texture_file.empty()) {
      EXPECT_TRUE(std::filesystem::exists(def->texture_file)) << def->texture_file;
    }
  }
}

}  // namespace
}  // namespace engine
