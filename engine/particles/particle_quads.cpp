#include "engine/particles/particle_quads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/portable_math.h"
#include "engine/particles/particle_emitter.h"

namespace engine {
namespace {

// Half extents of a particle's quad, in points.
Vec2 halfExtents(float size, float texture_w, float texture_h) {
  if (!(texture_w > 0) || !(texture_h > 0)) return {size / 2, size / 2};
  float longer = std::max(texture_w, texture_h);
  return {size / 2 * texture_w / longer, size / 2 * texture_h / longer};
}

void appendQuad(const ParticleLook& p, const Affine& to_pixels, Vec2 half,
                std::vector<Vertex>& vertices, std::vector<int>& indices) {
  // Clockwise on screen with y up: +x turns towards -y.
  float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
  float c = portableCos(radians), s = portableSin(radians);
  Vec2 across{half.x * c, -half.x * s};  // local +x
  Vec2 up{half.y * s, half.y * c};       // local +y
  // Top left first: the image's first row (v = 0) is the quad's top edge.
  const Vec2 corners[4] = {p.position - across + up, p.position + across + up,
                           p.position + across - up, p.position - across - up};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  int base = int(vertices.size());
  for (int i = 0; i < 4; ++i) {
    Vec2 px = to_pixels.apply(corners[i]);
    vertices.push_back({px.x, px.y, p.color, uv[i][0], uv[i][1]});
  }
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

}  // namespace

void appendParticleQuads(const ParticleEmitter& emitter, const Affine& to_pixels, float texture_w,
                         float texture_h, std::vector<Vertex>& vertices,
                         std::vector<int>& indices) {
  int count = emitter.liveCount();
  for (int i = 0; i < count; ++i) {
    const ParticleLook& p = emitter.particle(i);
    appendQuad(p, to_pixels, halfExtents(p.size, texture_w, texture_h), vertices, indices);
  }
}

}  // namespace engine
