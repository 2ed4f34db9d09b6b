// Any bytes as a replay script: parsed or refused with a one-line reason, never more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/desktop/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script = cradle::parseReplay(std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!script && (error.empty() || error.size() > 400)) std::abort();
  if (script) {
    for (const cradle::ReplayCommand& c : script->commands) {
      for (float n : c.numbers) {
        if (!(n >= -cradle::kMaxReplayCoordinate && n <= cradle::kMaxReplayCoordinate))
          std::abort();
      }
    }
  }
  return 0;
}
