// Misuse of an interface stops the program at once, in every build, with one line on stderr
// that names who was misused and what was wrong ("Level_Screen_3: task 9 is not one of its 6
// tasks"), rather than failing later somewhere that no longer knows why.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {

[[noreturn]] inline void checkFailed(std::string_view who, std::string_view what) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(who.size()), who.data(),
               static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine

// `what` is only evaluated when `condition` fails, so it may build a message.
#define ENGINE_CHECK(condition, who, what)                  \
  do {                                                      \
    if (!(condition)) ::engine::checkFailed((who), (what)); \
  } while (false)
