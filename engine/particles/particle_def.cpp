/*
 * Turns a particle property list into a ParticleDef. The XML's dict is indexed by key, then
 * separate readers for emission, motion, looks and texture each fill their part of the definition
 * through that index. A bad number does not fail the load: it falls back to a default or is
 * clamped, and the warnings travel inside the definition itself. Structural faults, a missing
 * particle count and undecodable embedded data do end the load, with the reason in the optional
 * error string.
 */
#include "engine/particles/particle_def.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <unordered_map>

#include "engine/core/number_text.h"
#include "engine/core/pack_file.h"
#include "engine/particles/particle_limits.h"

namespace engine {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Takes both the standard and the URL-safe alphabet, so '-' equals '+' and '_' equals '/'. A
// result of -1 marks a character outside both.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// Editors wrap the data in lines; whitespace is skipped, padding ends the data.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t bits = 0;
  int bit_count = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') break;
    int v = base64Value(c);
    if (v < 0) return std::nullopt;
    // Each character adds 6 bits, and a byte is taken from the top once 8 are pending. "TW" is 19
    // and 22, giving 1238 in 12 bits; shifted right by 4 that is 77, the letter M, with 4 bits
    // left over. At most 6 bits wait between characters, so older ones falling off the word do not
    // matter.
    bits = (bits << 6) | std::uint32_t(v);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      out.push_back(std::uint8_t(bits >> bit_count));
    }
  }
  return out;
}

// A zlib header has 8 in the low half of its first byte, and its two bytes read as one big-endian
// number divide by 31: 78 9c is 30876, or 31 x 996. A PNG begins with 89, whose low half is 9, so
// it is not taken for zlib.
bool isGzipOrZlib(const std::vector<std::uint8_t>& d) {
  if (d.size() < 2) return false;
  if (d[0] == 0x1f && d[1] == 0x8b) return true;
  return (d[0] & 0x0f) == 8 && ((d[0] << 8) | d[1]) % 31 == 0;
}

// gzip or zlib stream, told apart by zlib itself (windowBits 15 + 32). A stream that would
// inflate past the texture limit stops there, so a small file cannot claim gigabytes.
std::optional<std::vector<std::uint8_t>> inflateBytes(const std::vector<std::uint8_t>& in,
                                                      std::string* error) {
  z_stream zs;
  // Zeroed allocator fields make zlib use its own allocation functions; inflateInit2 reads them.
  std::memset(&zs, 0, sizeof zs);
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  std::vector<std::uint8_t> out;
  int rc = Z_OK;
  while (rc == Z_OK && out.size() < kMaxTextureBytes) {
    std::size_t done = out.size();
    out.resize(done + 64 * 1024);
    zs.next_out = out.data() + done;
    zs.avail_out = uInt(out.size() - done);
    rc = inflate(&zs, Z_NO_FLUSH);
    // Cuts off the part of the chunk zlib did not fill, so out.size() is the true byte count,
    // which the loop's limit and the next write position both rely on.
    out.resize(out.size() - zs.avail_out);
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // truncated input
  }
  inflateEnd(&zs);
  if (rc == Z_STREAM_END) return out;
  // Z_OK remains only if the size limit ended the loop. Truncated input ends with Z_BUF_ERROR and
  // is reported as corrupt below.
  if (rc == Z_OK) {
    setError(error, "textureImageData inflates past the limit of " +
                        std::to_string(kMaxTextureBytes >> 20) + " MB");
  } else {
    setError(error, "textureImageData does not inflate (corrupt gzip/zlib data)");
  }
  return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> decodeEmbeddedTexture(std::string_view text,
                                                               std::string* error) {
  auto raw = decodeBase64(text);
  if (!raw) {
    setError(error, "textureImageData is not valid base64");
    return std::nullopt;
  }
  if (!isGzipOrZlib(*raw)) return raw;  // a plain PNG
  return inflateBytes(*raw, error);
}

// The result points into the caller's text and must not outlive it. The casts are needed because
// isspace is undefined for negative values, which non-ASCII bytes have where char is signed.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string shortText(std::string_view text) {
  constexpr std::size_t kShown = 40;
  return text.size() <= kShown ? std::string(text) : std::string(text.substr(0, kShown)) + "...";
}

// %g keeps six significant digits, so even "-1.23457e-308" takes 13 characters and fits the
// buffer.
std::string numberText(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// The <dict> as key -> value element; a later duplicate key wins, as in a dictionary.
// Numbers past their sane range are brought into it, each with a warning.
class Dict {
 public:
  // Keys and values alternate as siblings, so a value is whatever element follows its key; a key
  // at the very end has none and is skipped. The stored nodes are handles into the caller's
  // document, which must outlive this object.
  Dict(pugi::xml_node dict, std::vector<std::string>& warnings) : warnings_(warnings) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
      pugi::xml_node value = key.next_sibling();
      if (value) values_[key.child_value()] = value;
    }
  }

  // <real>, <integer> or a <string> holding a number; anything else counts as absent.
  std::optional<float> number(const char* key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    std::string_view name = it->second.name();
    if (name != "real" && name != "integer" && name != "string") return std::nullopt;
    std::string_view text = trim(it->second.child_value());
    std::string_view digits = text;
    // The plus is dropped for parsing only; a warning still quotes the text as written.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::optional<double> value = parseDouble(digits);
    if (!value) {
      warn(key, "'" + shortText(text) + "' is not a finite number; ignored");
      return std::nullopt;
    }
    // The limit is applied in double, before narrowing, so a ranged key with a value too big for a
    // float is brought in first.
    return float(limited(key, *value));
  }
  float number(const char* key, float fallback) const { return number(key).value_or(fallback); }
  // The first of several spellings that is present.
  float number(std::initializer_list<const char*> keys, float fallback) const {
    for (const char* key : keys) {
      // A spelling whose value is unreadable counts as absent, so the next one still gets its
      // turn.
      if (auto v = number(key)) return *v;
    }
    return fallback;
  }
  Spread spread(const char* key, const char* variance_key) const {
    return {number(key, 0), number(variance_key, 0)};
  }
  // Channels fall back one by one: with the prefix "startColor" and only startColorRed present,
  // the other three keep their fallback.
  ColorF color(const std::string& prefix, ColorF fallback) const {
    return {number((prefix + "Red").c_str(), fallback.r),
            number((prefix + "Green").c_str(), fallback.g),
            number((prefix + "Blue").c_str(), fallback.b),
            number((prefix + "Alpha").c_str(), fallback.a)};
  }
  std::string text(const char* key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : std::string(trim(it->second.child_value()));
  }
  void warn(std::string_view key, const std::string& text) const {
    warnings_.push_back(std::string(key) + ": " + text);
  }

 private:
  // Both ends belong to the range, so a value exactly at the limit passes without a warning. With
  // a range of 0..10, 12 becomes 10 and -1 becomes 0.
  double limited(std::string_view key, double value) const {
    std::optional<ValueRange> range = particleValueRange(key);
    if (!range || (value >= range->min && value <= range->max)) return value;
    double kept = std::clamp(value, range->min, range->max);
    warn(key, numberText(value) + " is past the limit " + numberText(range->min) + ".." +
                  numberText(range->max) + "; using " + numberText(kept));
    return kept;
  }

  std::unordered_map<std::string, pugi::xml_node> values_;
  std::vector<std::string>& warnings_;
};

// Counts and enum codes stored as numbers; clamped so a silly value cannot overflow.
int toInt(float v) {
  // The cast drops the fraction, so 2.9 gives 2. The bound is below 2^24, so a float holds every
  // whole number within it exactly.
  return int(std::clamp(v, -1e7f, 1e7f));
}

// A bare dict as the root is accepted too, but a plist without a dict gives a null node rather
// than trying the root again.
pugi::xml_node findDict(const pugi::xml_document& doc) {
  pugi::xml_node plist = doc.child("plist");
  return plist ? plist.child("dict") : doc.child("dict");
}

void readEmission(const Dict& d, ParticleDef& def) {
  def.mode = toInt(d.number("emitterType", 0)) == 1 ? EmitterMode::kRadius : EmitterMode::kGravity;
  def.max_particles = toInt(d.number("maxParticles", 0));
  def.duration = d.number("duration", -1);
  def.lifespan = {d.number({"particleLifespan", "particleLifeSpan"}, 0),
                  d.number({"particleLifespanVariance", "particleLifeSpanVariance"}, 0)};
  std::optional<float> rate = d.number("emissionRate");
  // 100 particles with a base lifespan of 2 seconds give 50 per second. A rate written as 0 is
  // kept, since only an absent or unreadable one is derived. Without a positive lifespan there is
  // nothing to divide by, and the rate ends up 0.
  if (!rate && def.lifespan.base > 0) {
    // Without a rate the system fills up once per lifespan; a tiny lifespan must not make
    // that rate endless.
    double fallback = double(def.max_particles) / def.lifespan.base;
    // This value is derived from two other keys and never passes through Dict::limited, so the
    // limit has to be applied here.
    if (fallback > kMaxEmissionRate) {
      d.warn("emissionRate", "maxParticles / particleLifespan = " + numberText(fallback) +
                                 " is past the limit " + numberText(kMaxEmissionRate) + "; using " +
                                 numberText(kMaxEmissionRate));
      fallback = kMaxEmissionRate;
    }
    rate = float(fallback);
  }
  def.emission_rate = rate.value_or(0);
  int position_type = toInt(d.number("positionType", 0));
  def.position_type = position_type == 0 ? PositionType::kFree : PositionType::kRelative;
  def.source_variance = {d.number("sourcePositionVariancex", 0),
                         d.number("sourcePositionVariancey", 0)};
}

// Gravity and radius values are both read whatever the mode. Some variance keys shorten the base
// name, as radialAccelVariance does, so spread() takes both names instead of deriving one.
void readMotion(const Dict& d, ParticleDef& def) {
  def.angle = d.spread("angle", "angleVariance");
  def.speed = d.spread("speed", "speedVariance");
  def.gravity = {d.number("gravityx", 0), d.number("gravityy", 0)};
  def.radial_accel = d.spread("radialAcceleration", "radialAccelVariance");
  def.tangential_accel = d.spread("tangentialAcceleration", "tangentialAccelVariance");
  def.max_radius = d.spread("maxRadius", "maxRadiusVariance");
  def.min_radius = d.spread("minRadius", "minRadiusVariance");
  def.rotate_per_second = d.spread("rotatePerSecond", "rotatePerSecondVariance");
}

void readLooks(const Dict& d, ParticleDef& def) {
  def.start_size = d.spread("startParticleSize", "startParticleSizeVariance");
  def.finish_size = d.spread("finishParticleSize", "finishParticleSizeVariance");
  // The sign must be noted before the next line overwrites it. A finish size of -1 with a start
  // size of 20 sets keep_size and leaves 20 in both.
  def.keep_size = def.finish_size.base < 0;
  if (def.keep_size) def.finish_size = def.start_size;
  def.start_color = d.color("startColor", {1, 1, 1, 1});
  def.start_color_variance = d.color("startColorVariance", {});
  def.finish_color = d.color("finishColor", {1, 1, 1, 1});
  def.finish_color_variance = d.color("finishColorVariance", {});
  def.rotation_start = d.spread("rotationStart", "rotationStartVariance");
  def.rotation_end = d.spread("rotationEnd", "rotationEndVariance");
  // Missing factors default to 770/771, which maps to the normal mode.
  def.blend = blendModeFromGl(toInt(d.number("blendFuncSource", 770)),
                              toInt(d.number("blendFuncDestination", 771)));
}

// An empty name has to return early, or the join would yield the folder itself as a texture. With
// the base "fx", "sub/../a.png" becomes "fx/a.png".
std::string resolveTexture(const std::string& name, const std::string& base_dir) {
  if (name.empty() || base_dir.empty() || name.front() == '/') return name;
  return (std::filesystem::path(base_dir) / name).lexically_normal().string();
}

// A texture is a file beside its definition or below it, as a link may lead only there: an
// absolute name or one that climbs out with ".." would read anything on the machine.
bool leavesItsFolder(const std::string& name) {
  if (!name.empty() && name.front() == '/') return true;
  // Normalising moves any climb to the front, where one comparison finds it: "a/../../b.png"
  // becomes "../b.png" and is refused, while "a/../b.png" becomes "b.png" and passes.
  const std::filesystem::path normal = std::filesystem::path(name).lexically_normal();
  return !normal.empty() && *normal.begin() == "..";
}

// A refused file name costs only a warning, and embedded data is still read after it. Embedded
// data that is present but broken fails the whole definition.
bool readTexture(const Dict& d, const std::string& base_dir, ParticleDef& def, std::string* error) {
  const std::string name = d.text("textureFileName");
  if (leavesItsFolder(name)) {
    def.warnings.push_back("textureFileName: a name that leads out of its folder; ignored");
  } else {
    def.texture_file = resolveTexture(name, base_dir);
  }
  std::string data = d.text("textureImageData");
  if (data.empty()) return true;
  auto bytes = decodeEmbeddedTexture(data, error);
  if (!bytes) return false;
  def.texture_bytes = std::move(*bytes);
  return true;
}

}  // namespace

// The destination is tested first, so any source with destination 1 is additive. Pairs matching
// neither test, 1/0 for instance, count as normal.
BlendMode blendModeFromGl(int source, int destination) {
  constexpr int kOne = 1;
  constexpr int kOneMinusSrcAlpha = 771;
  if (destination == kOne) return BlendMode::kAdditive;  // 770/1 and 1/1 both add light
  if (source == kOne && destination == kOneMinusSrcAlpha) return BlendMode::kPremultiplied;
  return BlendMode::kNormal;
}

std::optional<ParticleDef> parseParticleDef(std::string_view xml, const std::string& base_dir,
                                            std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    setError(error, std::string("bad XML: ") + parsed.description() + " at offset " +
                        std::to_string(parsed.offset));
    return std::nullopt;
  }
  pugi::xml_node dict_node = findDict(doc);
  if (!dict_node) {
    setError(error, "no <dict> in the property list");
    return std::nullopt;
  }
  ParticleDef def;
  // Warnings go straight into the definition being built. The nodes belong to doc, so doc has to
  // stay alive for as long as dict is used.
  Dict dict(dict_node, def.warnings);
  readEmission(dict, def);
  // An absent or unreadable count was read as 0 and is caught here, before the other readers run.
  if (def.max_particles <= 0) {
    setError(error, "maxParticles missing or not positive");
    return std::nullopt;
  }
  readMotion(dict, def);
  readLooks(dict, def);
  if (!readTexture(dict, base_dir, def, error)) return std::nullopt;
  return def;
}

std::optional<ParticleDef> loadParticleDef(const std::string& path, std::string* error) {
  // "fx/a.plist" gives the base "fx"; a bare "a.plist" gives an empty base, which leaves texture
  // names as written.
  return loadParticleDef(path, std::filesystem::path(path).parent_path().string(), error);
}

std::optional<ParticleDef> loadParticleDef(const std::string& path, const std::string& base_dir,
                                           std::string* error) {
  std::string why;
  std::optional<std::vector<std::uint8_t>> bytes = readPackFile(path, kMaxParticleFileBytes, &why);
  if (!bytes) {
    setError(error, path + ": " + why);
    return std::nullopt;
  }
  // The view only borrows the bytes, which live until parsing has returned. Errors from the parser
  // come without the path that read errors carry.
  return parseParticleDef(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), base_dir,
      error);
}

}  // namespace engine
