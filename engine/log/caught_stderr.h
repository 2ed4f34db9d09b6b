// What libraries write straight to standard error while a piece of start-up runs, caught
// instead of shown: as SDL tries its back ends, ALSA complains on a machine without a sound
// card and Wayland's client library without a session's runtime folder, each on stderr in its
// own words, whatever the program's --quiet says.
#pragma once

#include <string>
#include <vector>

namespace engine {

class CaughtStderr {
 public:
  CaughtStderr();   // from here on, stderr goes to a scratch file
  ~CaughtStderr();  // gives stderr back (release() does it sooner)
  CaughtStderr(const CaughtStderr&) = delete;
  CaughtStderr& operator=(const CaughtStderr&) = delete;

  // Gives stderr back and returns the lines written meanwhile.
  std::vector<std::string> release();

 private:
  int saved_ = -1;  // the real stderr
  int scratch_ = -1;
};

}  // namespace engine
