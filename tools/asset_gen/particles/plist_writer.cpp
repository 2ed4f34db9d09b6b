/*
 * Turns one Effect into property-list text. Three writers fill a PlistOut in turn with emission,
 * motion and looks, and finish wraps the gathered entries in the XML header and a single dict.
 * Entries keep the order of the calls, so moving a call changes the output bytes, which the
 * generator's test compares with the committed files.
 */
#include <charconv>
#include <sstream>

#include "effects.h"

namespace particles {
namespace {

// Shortest exact form and independent of the locale, so regenerating gives the same bytes.
std::string number(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, end);
  // A whole number comes out bare, so 5 becomes "5.0", while 0.85 and exponent forms such as
  // "1e+20" stay as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

class PlistOut {
 public:
  void real(const char* key, float v) { entry(key, "<real>" + number(v) + "</real>"); }
  void integer(const char* key, int v) {
    entry(key, "<integer>" + std::to_string(v) + "</integer>");
  }
  // The value goes in unescaped, so it must not contain XML markup characters such as & or <.
  void text(const char* key, const std::string& v) {
    entry(key, v.empty() ? "<string/>" : "<string>" + v + "</string>");
  }
  void range(const char* key, const char* variance_key, const Range& r) {
    real(key, r.base);
    real(variance_key, r.variance);
  }
  void color(const std::string& prefix, const Rgba& c) {
    real((prefix + "Red").c_str(), c.r);
    real((prefix + "Green").c_str(), c.g);
    real((prefix + "Blue").c_str(), c.b);
    real((prefix + "Alpha").c_str(), c.a);
  }
  std::string finish() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           body_.str() + "</dict>\n</plist>\n";
  }

 private:
  void entry(const char* key, const std::string& value) {
    body_ << "  <key>" << key << "</key>\n  " << value << "\n";
  }
  std::ostringstream body_;
};

void writeEmission(PlistOut& out, const Effect& e) {
  // "BG_bubbles.plist" gives "BG_bubbles"; a name without a dot is kept whole.
  out.text("configName", e.file.substr(0, e.file.rfind('.')));
  out.integer("emitterType", e.emitter_type);
  out.integer("maxParticles", e.max_particles);
  out.real("duration", e.duration);
  out.real("emissionRate", e.emission_rate);
  out.range("particleLifespan", "particleLifespanVariance", e.lifespan);
  out.integer("positionType", e.position_type);
  out.real("sourcePositionx", 0);
  out.real("sourcePositiony", 0);
  out.real("sourcePositionVariancex", e.source_variance_x);
  out.real("sourcePositionVariancey", e.source_variance_y);
}

// Gravity and radius settings are both written whatever the emitter type, so the set of keys is
// the same for every effect.
void writeMotion(PlistOut& out, const Effect& e) {
  out.range("angle", "angleVariance", e.angle);
  out.range("speed", "speedVariance", e.speed);
  out.real("gravityx", e.gravity_x);
  out.real("gravityy", e.gravity_y);
  // The variance key shortens "Acceleration" to "Accel", so it cannot be built from the base key;
  // range therefore takes both names.
  out.range("radialAcceleration", "radialAccelVariance", e.radial_accel);
  out.range("tangentialAcceleration", "tangentialAccelVariance", e.tangential_accel);
  out.range("maxRadius", "maxRadiusVariance", e.max_radius);
  out.range("minRadius", "minRadiusVariance", e.min_radius);
  out.range("rotatePerSecond", "rotatePerSecondVariance", e.rotate_per_second);
}

void writeLooks(PlistOut& out, const Effect& e) {
  out.range("startParticleSize", "startParticleSizeVariance", e.start_size);
  out.range("finishParticleSize", "finishParticleSizeVariance", e.finish_size);
  out.color("startColor", e.start_color);
  out.color("startColorVariance", e.start_color_variance);
  out.color("finishColor", e.finish_color);
  out.color("finishColorVariance", e.finish_color_variance);
  out.range("rotationStart", "rotationStartVariance", e.rotation_start);
  out.range("rotationEnd", "rotationEndVariance", e.rotation_end);
  out.integer("blendFuncSource", 770);
  out.integer("blendFuncDestination", e.additive ? 1 : 771);
  // Must match the folder and file name main gives the texture, or the effect points at a file
  // that was not generated.
  out.text("textureFileName", "particles/" + e.texture + ".png");
  // Left empty because the image lives in its own file; the asset test expects no embedded bytes.
  out.text("textureImageData", "");
}

}  // namespace

std::string toPlist(const Effect& effect) {
  PlistOut out;
  writeEmission(out, effect);
  writeMotion(out, effect);
  writeLooks(out, effect);
  return out.finish();
}

}  // namespace particles
