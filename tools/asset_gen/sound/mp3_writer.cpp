/*
 * Turns mono float samples into a complete MP3 held in memory. Each call opens its own LAME
 * handle, then clamps, encodes, flushes and fills in the info frame, in that order, using one
 * output buffer. A step that fails returns nullopt and explains why if the caller passed an error
 * string.
 */
#include "mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace sound {
namespace {

struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

// Returns null both when LAME cannot start and when it refuses the settings. lame_init_params has
// to follow the setters, since it is what applies them.
Lame openEncoder() {
  Lame lame(lame_init());
  if (!lame) return lame;
  lame_set_num_channels(lame.get(), 1);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_mode(lame.get(), MONO);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), kBitrateKbps);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) lame.reset();
  return lame;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMp3(const Signal& samples, std::string* error) {
  Lame lame = openEncoder();
  if (!lame) {
    if (error) *error = "lame rejected the encoder settings";
    return std::nullopt;
  }
  // The caller's signal is const, so a copy is clamped to the -1 to 1 range LAME expects of float
  // input.
  Signal clipped(samples);
  for (float& v : clipped) v = std::clamp(v, -1.0f, 1.0f);
  // LAME's own sizing rule for the worst case, plus room for the flush.
  std::vector<std::uint8_t> out(clipped.size() * 5 / 4 + 7200 + 16384);
  int used = lame_encode_buffer_ieee_float(lame.get(), clipped.data(), clipped.data(),
                                           int(clipped.size()), out.data(), int(out.size()));
  if (used < 0) {
    if (error) *error = "lame failed to encode (" + std::to_string(used) + ")";
    return std::nullopt;
  }
  // LAME holds back samples until flushed, so this appends the end of the sound after the bytes
  // already used.
  int flushed = lame_encode_flush(lame.get(), out.data() + used, int(out.size()) - used);
  if (flushed < 0) {
    if (error) *error = "lame failed to flush (" + std::to_string(flushed) + ")";
    return std::nullopt;
  }
  out.resize(std::size_t(used + flushed));
  // The first frame was reserved for the info tag; it can only be filled in now.
  std::uint8_t tag[2880];
  std::size_t tag_size = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
  if (tag_size == 0 || tag_size > out.size()) {
    if (error) *error = "lame wrote no info frame";
    return std::nullopt;
  }
  std::memcpy(out.data(), tag, tag_size);
  return out;
}

}  // namespace sound
