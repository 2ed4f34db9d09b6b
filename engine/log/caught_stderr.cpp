/*
 * Points the stderr descriptor itself at an unnamed temporary file, so output that bypasses stdio
 * is caught too, then restores it and splits what was caught into lines. A negative saved_ means
 * nothing is being caught, which makes a second release(), or the destructor after one, do
 * nothing.
 */
#include "engine/log/caught_stderr.h"

#include <unistd.h>

#include <cstdio>

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser's console is no terminal to keep tidy.
CaughtStderr::CaughtStderr() {}
#else
CaughtStderr::CaughtStderr() {
  // Text still buffered belongs to the real stderr, so it must leave before the switch.
  std::fflush(stderr);
  std::FILE* scratch = std::tmpfile();
  if (!scratch) return;  // nowhere to catch it: the words stay on stderr
  scratch_ = dup(fileno(scratch));
  std::fclose(scratch);  // the descriptor keeps the unnamed file
  saved_ = dup(STDERR_FILENO);
  if (scratch_ < 0 || saved_ < 0 || dup2(scratch_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    if (scratch_ >= 0) close(scratch_);
    saved_ = scratch_ = -1;
  }
}
#endif

CaughtStderr::~CaughtStderr() {
  release();
}

std::vector<std::string> CaughtStderr::release() {
  std::vector<std::string> lines;
  if (saved_ < 0) return lines;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  char buffer[4096];
  // The writes moved the shared file position to the end, so pread is given its own offset.
  for (off_t at = 0;;) {
    const ssize_t n = pread(scratch_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
    at += n;
  }
  close(scratch_);
  scratch_ = -1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Blank lines are dropped: "a\n\nb" gives "a" and "b".
    if (end > start) lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace engine
