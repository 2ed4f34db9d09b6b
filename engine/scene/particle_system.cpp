#include "engine/scene/particle_system.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/image/image.h"
#include "engine/particles/particle_def.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_quads.h"

namespace engine {

ParticleLibrary::ParticleLibrary(Engine& engine) : engine_(engine) {}
ParticleLibrary::~ParticleLibrary() = default;

const ParticleLibrary::Entry& ParticleLibrary::get(const std::string& file) {
  auto it = entries_.find(file);
  if (it != entries_.end()) {
    // Asked again, so the image cache knows a live scene shows it (and restores it if the
    // budget dropped its pixels while no scene did).
    Entry& entry = it->second;
    if (entry.def && entry.def->texture_bytes.empty() && !entry.def->texture_file.empty()) {
      entry.texture = engine_.images().get(entry.def->texture_file);
    }
    return entry;
  }
  requested_.push_back(file);
  Entry entry;
  std::string error;
  const std::string folder = std::filesystem::path(file).parent_path().string();
  auto def = loadParticleDef(engine_.images().resolve(file), folder, &error);
  if (def) {
    for (const std::string& warning : def->warnings) {
      engine_.log().warn("particles \"" + file + "\": " + warning);
    }
    entry.def = std::make_shared<const ParticleDef>(std::move(*def));
    entry.texture = loadTexture(file, *entry.def);
  } else {
    engine_.log().warn("cannot load particles \"" + file + "\": " + error);
  }
  return entries_.emplace(file, std::move(entry)).first->second;
}

const Image* ParticleLibrary::loadTexture(const std::string& file, const ParticleDef& def) {
  ImageCache& images = engine_.images();
  if (!def.texture_bytes.empty()) {
    auto image = images.decoder().decodeMemory(def.texture_bytes.data(), def.texture_bytes.size());
    if (image) return images.put(file + "#texture", std::move(*image));
  }
  if (def.texture_file.empty()) return nullptr;
  return images.get(def.texture_file);
}

ParticleSystem::ParticleSystem(Engine& engine, const std::string& file)
    : Node(engine), file_(file) {
  setAnchor({0.5f, 0.5f});
  const ParticleLibrary::Entry& entry = engine.particles().get(file);
  if (!entry.def) return;
  texture_ = entry.texture;
  blend_ = entry.def->blend;
  emitter_ = std::make_unique<ParticleEmitter>(entry.def, engine.nextSeed());
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::emitting() const {
  return emitter_ && emitter_->emitting();
}

void ParticleSystem::stopSystem() {
  if (emitter_) emitter_->stopEmitting();
}

void ParticleSystem::resetSystem() {
  if (emitter_) emitter_->reset();
}

bool ParticleSystem::finished() const {
  return !emitter_ || emitter_->finished();
}

int ParticleSystem::liveParticles() const {
  return emitter_ ? emitter_->liveCount() : 0;
}

void ParticleSystem::update(float dt) {
  // A spent system costs one check per frame: a level may keep hundreds of them.
  if (finished()) return;
  // Free particles are kept in the parent's space; this undoes our scale and rotation, under
  // which they are drawn, so a scaled or turned system does not drag them along.
  Affine parent_to_local = nodeToParentTransform().inverse();
  emitter_->update(dt, position(), parent_to_local);
}

void ParticleSystem::draw(Renderer& renderer, const Affine& to_pixels, int alpha) {
  if (!emitter_ || emitter_->liveCount() == 0 || alpha <= 0) return;
  vertices_.clear();
  indices_.clear();
  // Particles are kept relative to the emitter in the node's own space; its transform has the
  // anchor at the position, which for a 0x0 node is the emitter itself.
  float tw = texture_ ? float(texture_->width) : 1.0f;
  float th = texture_ ? float(texture_->height) : 1.0f;
  appendParticleQuads(*emitter_, to_pixels, tw, th, vertices_, indices_);
  renderer.drawTriangles(texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                         int(indices_.size()), blend_);
}

}  // namespace engine
