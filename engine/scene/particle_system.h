// A particle system node, made from a particle definition file. It emits from the moment it
// is made; its content size is 0x0, so its box is the point at its position.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

struct Image;
struct ParticleDef;
class ParticleEmitter;

// Definitions and their textures, parsed once per file.
class ParticleLibrary {
 public:
  explicit ParticleLibrary(Engine& engine);
  ~ParticleLibrary();
  struct Entry {
    std::shared_ptr<const ParticleDef> def;  // nullptr: missing or malformed
    const Image* texture = nullptr;
  };
  const Entry& get(const std::string& file);
  // Every name asked for, in first-request order (for the asset-list check).
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  const Image* loadTexture(const std::string& file, const ParticleDef& def);

  Engine& engine_;
  std::map<std::string, Entry> entries_;
  std::vector<std::string> requested_;
};

class ParticleSystem : public Node {
 public:
  ParticleSystem(Engine& engine, const std::string& file);
  ~ParticleSystem() override;
  NodeKind kind() const override { return NodeKind::kParticles; }
  std::string imageName() const override { return file_; }

  bool finished() const;
  int liveParticles() const;
  bool emitting() const;
  // No new particles; the live ones run out.
  void stopSystem();
  // Emits again from the start, as when it was made.
  void resetSystem();
  // The picture every particle shows (nullptr when there is none).
  const Image* texture() const { return texture_; }
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& to_pixels, int alpha) override;

 private:
  std::string file_;
  const Image* texture_ = nullptr;
  BlendMode blend_ = BlendMode::kNormal;
  std::unique_ptr<ParticleEmitter> emitter_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
