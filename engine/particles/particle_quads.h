// Turns an emitter's live particles into textured triangles for the renderer.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleEmitter;

// Appends one quad (four vertices, two triangles) per live particle: centred on the particle,
// turned by its rotation, coloured by its colour, UV 0..1 over the whole texture. The quad's
// longer side is the particle size; the other keeps the texture's aspect (pass 1 x 1 for a
// particle without texture, which the renderer fills with flat colour). `to_pixels` maps
// emitter-relative points to window pixels. Indices continue from the vertices already there.
void appendParticleQuads(const ParticleEmitter& emitter, const Affine& to_pixels, float texture_w,
                         float texture_h, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
