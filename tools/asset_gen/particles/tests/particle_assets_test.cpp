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

// Effects the levels emit at a fixed point over the baby's face, with that face's circle.
struct OverFace {
  const char* file;
  engine::Vec2 emitter;  // design point where the level puts the effect
  engine::Vec2 face;     // centre of the face it lies over
  float radius;          // head radius
};

// The comb's clippings (one burst per comb move, all left in the scene) and the toothbrush's
// foam at the mouth, both over the bath's baby.
constexpr OverFace kOverFace[] = {
    {"hairCuttingPlist.plist", {389.99f, 678.73f}, {388, 653}, 165},
    {"brush_fog.plist", {386.99f, 524.98f}, {388, 653}, 165},
};

void PrintTo(const OverFace& e, std::ostream* os) {
  *os << e.file;
}

constexpr float kSeenAlpha = 0.15f;     // fainter than this, a particle hardly shows
constexpr float kMomentSeconds = 0.6f;  // the longest a particle may show over a face
constexpr float kShortWay = 60;         // points it may travel while it shows

// The longest any particle of `def` stays visible: its longest life, cut short where its
// fade passes kSeenAlpha.
float visibleSeconds(const engine::ParticleDef& def) {
  const float life = def.lifespan.base + def.lifespan.variance;
  const float from = def.start_color.a + def.start_color_variance.a;
  const float to = def.finish_color.a + def.finish_color_variance.a;
  if (from < kSeenAlpha) return 0;
  if (to >= kSeenAlpha) return life;
  return life * (from - kSeenAlpha) / (from - to);
}

// How far the fastest particle gets in `seconds`, gravity pulling at its full strength.
float furthest(const engine::ParticleDef& def, float seconds) {
  const float speed = def.speed.base + def.speed.variance;
  const float pull = std::hypot(def.gravity.x, def.gravity.y);
  return speed * seconds + 0.5f * pull * seconds * seconds;
}

std::string overFaceProblem(const engine::ParticleDef& def) {
  const float shows = visibleSeconds(def);
  if (shows > kMomentSeconds) return "shows for " + std::to_string(shows) + " s over the face";
  if (furthest(def, shows) > kShortWay) return "travels too far over the face";
  return "";
}

class ParticleOverFaceTest : public ::testing::TestWithParam<OverFace> {};

// A child sees the face, not a beard of clippings: what lands on the face is gone at once.
TEST_P(ParticleOverFaceTest, FadesWithinAMomentAndAShortWay) {
  const OverFace& e = GetParam();
  ASSERT_LT(std::hypot(e.emitter.x - e.face.x, e.emitter.y - e.face.y), e.radius)
      << "the table's emitter is not over the face";
  auto def = load(e.file);
  ASSERT_TRUE(def);
  EXPECT_EQ(overFaceProblem(*def), "");
  // Played through the engine's emitter: a moment after the last emission, nothing shows.
  engine::ParticleEmitter emitter(def, 11);
  run(emitter, 2);
  if (def->duration > 0) {
    int seen = 0;
    for (int i = 0; i < emitter.liveCount(); ++i)
      seen += emitter.particle(i).color.a >= kSeenAlpha * 255;
    EXPECT_EQ(seen, 0);
  }
}

// The rule catches the clippings that once poured down over the face for a second and more.
TEST(ParticleOverFaceRuleTest, RejectsLongLivedClippings) {
  std::string error;
  auto bad = engine::loadParticleDef(std::string(TESTDATA_DIR) + "/long_clippings.plist", &error);
  ASSERT_TRUE(bad) << error;
  EXPECT_NE(overFaceProblem(*bad), "");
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
INSTANTIATE_TEST_SUITE_P(OverTheFace, ParticleOverFaceTest, ::testing::ValuesIn(kOverFace),
                         testName<OverFace>);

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
