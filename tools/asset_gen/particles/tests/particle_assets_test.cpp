// Checks the committed particle effects the way the game meets them: read by the engine's
// parser, played by its emitter, their textures decoded by its image decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/particles/particle_def.h"
#include "engine/particles/particle_emitter.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60;

enum class Motion { kAny, kUp, kDown, kLeft, kUpLeft, kInward };

struct Expected {
  const char* file;
  bool one_shot;
  Motion motion;
};

// What each effect has to look like on screen, for every file the game loads.
constexpr Expected kEffects[] = {
    {"BG_bubbles.plist", false, Motion::kUp},
    {"BG_Shower.plist", false, Motion::kDown},
    {"Back_Stars.plist", false, Motion::kAny},
    {"Clean_Stars_part.plist", true, Motion::kAny},
    {"hairCuttingPlist.plist", true, Motion::kDown},
    {"bubbles.plist", false, Motion::kUp},
    {"shower_part_blue.plist", false, Motion::kDown},
    {"brush_fog.plist", false, Motion::kAny},
    {"shampoo_part.plist", false, Motion::kAny},
    {"vacume.plist", false, Motion::kInward},
    {"drayer_part.plist", false, Motion::kLeft},
    {"sprey_part_2.plist", false, Motion::kUpLeft},
};

std::string assetPath(const std::string& file) {
  return std::string(ASSET_DIR) + "/" + file;
}

std::shared_ptr<const engine::ParticleDef> load(const char* file) {
  std::string error;
  auto def = engine::loadParticleDef(assetPath(file), &error);
  EXPECT_TRUE(def) << file << ": " << error;
  return def ? std::make_shared<const engine::ParticleDef>(std::move(*def)) : nullptr;
}

void run(engine::ParticleEmitter& e, float seconds) {
  for (int i = 0, n = int(std::lround(seconds / kStep)); i < n; ++i) e.update(kStep, {});
}

class ParticleAssetTest : public ::testing::TestWithParam<Expected> {};

TEST_P(ParticleAssetTest, ParsesAndItsOwnSmallTextureDecodes) {
  auto def = load(GetParam().file);
  ASSERT_TRUE(def);
  EXPECT_TRUE(def->texture_bytes.empty());
  fs::path texture(def->texture_file);
  EXPECT_EQ(texture.parent_path(), fs::path(ASSET_DIR) / "particles");
  engine::SdlImageDecoder decoder;
  auto image = decoder.decodeFile(def->texture_file);
  ASSERT_TRUE(image) << def->texture_file;
  EXPECT_GT(image->width, 0);
  EXPECT_LE(image->width, 128);
  EXPECT_LE(image->height, 128);
}

// A reward burst or a clipping shower must end on its own; the ambient ones never do.
TEST_P(ParticleAssetTest, OneShotsEndAndAmbientEffectsKeepEmitting) {
  auto def = load(GetParam().file);
  ASSERT_TRUE(def);
  engine::ParticleEmitter emitter(def, 7);
  run(emitter, 0.25f);
  EXPECT_GT(emitter.liveCount(), 0) << "nothing visible at the start";
  run(emitter, 5);
  if (GetParam().one_shot) {
    EXPECT_GT(def->duration, 0);
    EXPECT_LT(def->duration, 1);
    EXPECT_EQ(emitter.liveCount(), 0);
    EXPECT_TRUE(emitter.finished());
  } else {
    EXPECT_LT(def->duration, 0);
    EXPECT_TRUE(emitter.emitting());
    EXPECT_GT(emitter.liveCount(), 0);
  }
}

engine::Vec2 meanPosition(const engine::ParticleEmitter& e) {
  engine::Vec2 sum;
  for (int i = 0; i < e.liveCount(); ++i) sum = sum + e.particle(i).position;
  return sum * (1.0f / float(e.liveCount()));
}

float meanDistance(const engine::ParticleEmitter& e) {
  float sum = 0;
  for (int i = 0; i < e.liveCount(); ++i) {
    sum += std::hypot(e.particle(i).position.x, e.particle(i).position.y);
  }
  return sum / float(e.liveCount());
}

// Bubbles rise, water falls, the dryer blows sideways: the average particle lies clearly
// that way from the emitter (y up), and the vacuum pulls its dust in. The spawn spread is
// left out: it scatters where particles start, not where they go.
TEST_P(ParticleAssetTest, MovesTheWayItShould) {
  Motion motion = GetParam().motion;
  if (motion == Motion::kAny) GTEST_SKIP() << "spreads every way";
  auto loaded = load(GetParam().file);
  ASSERT_TRUE(loaded);
  auto def = std::make_shared<engine::ParticleDef>(*loaded);
  def->source_variance = {};
  engine::ParticleEmitter emitter(def, 3);
  run(emitter, GetParam().one_shot ? 0.5f : 2.0f);
  ASSERT_GT(emitter.liveCount(), 0);
  if (motion == Motion::kInward) {
    EXPECT_EQ(def->mode, engine::EmitterMode::kRadius);
    EXPECT_LT(def->min_radius.base, def->max_radius.base);
    EXPECT_LT(meanDistance(emitter), 0.75f * def->max_radius.base);
    return;
  }
  engine::Vec2 mean = meanPosition(emitter);
  engine::Vec2 way = motion == Motion::kUp     ? engine::Vec2{0, 1}
                     : motion == Motion::kDown ? engine::Vec2{0, -1}
                     : motion == Motion::kLeft ? engine::Vec2{-1, 0}
                                               : engine::Vec2{-0.7071f, 0.7071f};
  float along = mean.x * way.x + mean.y * way.y;
  float across = std::abs(mean.x * way.y - mean.y * way.x);
  EXPECT_GT(along, 20.0f) << "mean (" << mean.x << ", " << mean.y << ")";
  EXPECT_GT(along, 2 * across) << "mean (" << mean.x << ", " << mean.y << ")";
}

INSTANTIATE_TEST_SUITE_P(AllEffects, ParticleAssetTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

std::vector<char> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ParticleGeneratorTest, RegeneratesTheCommittedBytes) {
  fs::path dir = fs::temp_directory_path() / "cradle_gen_particles_check";
  fs::remove_all(dir);
  std::string command = std::string("\"") + GEN_PARTICLES + "\" \"" + dir.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::set<std::string> plists;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), dir);
    if (relative.extension() == ".plist") plists.insert(relative.string());
    EXPECT_EQ(readBytes(entry.path()), readBytes(fs::path(ASSET_DIR) / relative))
        << relative << " differs from the committed file";
  }
  std::set<std::string> expected;
  for (const Expected& e : kEffects) expected.insert(e.file);
  EXPECT_EQ(plists, expected);
  fs::remove_all(dir);
}

}  // namespace
