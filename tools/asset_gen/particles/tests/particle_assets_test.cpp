// Checks the committed particle effects the way the game meets them: read by the engine's
// parser, played by its emitter, their textures decoded by its image decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/image/sdl/sdl_image_decoder.h"
#include "engine/particles/particle_def.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/particle_system.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60;

struct Expected {
  const char* file;
  bool one_shot;
};

// Every file the game loads; only the reward burst and the hair clippings end by themselves.
constexpr Expected kEffects[] = {
    {"BG_bubbles.plist", false},       {"BG_Shower.plist", false},
    {"Back_Stars.plist", false},       {"Clean_Stars_part.plist", true},
    {"hairCuttingPlist.plist", true},  {"bubbles.plist", false},
    {"shower_part_blue.plist", false}, {"brush_fog.plist", false},
    {"shampoo_part.plist", false},     {"vacume.plist", false},
    {"drayer_part.plist", false},      {"sprey_part_2.plist", false},
};

enum class Motion { kUp, kDown, kLeft, kUpLeft, kInward };

struct ExpectedMotion {
  const char* file;
  Motion motion;
};

// The effects with a direction of their own (stars, fog and foam spread every way).
constexpr ExpectedMotion kMotions[] = {
    {"BG_bubbles.plist", Motion::kUp},         {"bubbles.plist", Motion::kUp},
    {"BG_Shower.plist", Motion::kDown},        {"shower_part_blue.plist", Motion::kDown},
    {"hairCuttingPlist.plist", Motion::kDown}, {"drayer_part.plist", Motion::kLeft},
    {"sprey_part_2.plist", Motion::kUpLeft},   {"vacume.plist", Motion::kInward},
};

void PrintTo(const Expected& e, std::ostream* os) {
  *os << e.file;
}
void PrintTo(const ExpectedMotion& e, std::ostream* os) {
  *os << e.file;
}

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

// Loaded through the game's own particle library, as a scene does.
TEST_P(ParticleAssetTest, LoadsWithItsOwnSmallTexture) {
  engine::SdlImageDecoder decoder;
  engine::Engine game(engine::EngineConfig{.asset_root = ASSET_DIR}, decoder);
  const auto& entry = game.particles().get(GetParam().file);
  ASSERT_TRUE(entry.def);
  EXPECT_TRUE(entry.def->texture_bytes.empty());
  EXPECT_EQ(fs::path(entry.def->texture_file).parent_path(), fs::path("particles"));
  ASSERT_TRUE(entry.texture) << entry.def->texture_file;
  EXPECT_GT(entry.texture->width, 0);
  EXPECT_LE(entry.texture->width, 128);
  EXPECT_LE(entry.texture->height, 128);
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
class ParticleMotionTest : public ::testing::TestWithParam<ExpectedMotion> {};

TEST_P(ParticleMotionTest, MovesTheWayItShould) {
  Motion motion = GetParam().motion;
  auto loaded = load(GetParam().file);
  ASSERT_TRUE(loaded);
  auto def = std::make_shared<engine::ParticleDef>(*loaded);
  def->source_variance = {};
  engine::ParticleEmitter emitter(def, 3);
  run(emitter, def->duration > 0 ? 0.5f : 2.0f);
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

template <typename T>
std::string testName(const ::testing::TestParamInfo<T>& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(AllEffects, ParticleAssetTest, ::testing::ValuesIn(kEffects),
                         testName<Expected>);
INSTANTIATE_TEST_SUITE_P(Directed, ParticleMotionTest, ::testing::ValuesIn(kMotions),
                         testName<ExpectedMotion>);

std::vector<char> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ParticleGeneratorTest, RegeneratesTheCommittedBytes) {
  // In this build's own folder: several builds may run their tests at once.
  fs::path dir = fs::path(SCRATCH_DIR) / "gen_particles_check";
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
