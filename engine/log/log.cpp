/*
 * Each line enters the history first and is passed on from there: to Android's log on that
 * platform, to stderr while echo is on, and to the copy file while one is open. Turning on the
 * echo or the copy late replays the history, so either starts with the lines still kept.
 */
#include "engine/log/log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

char priorityLetter(LogPriority p) {
  switch (p) {
    case LogPriority::kVerbose:
      return 'V';
    case LogPriority::kDebug:
      return 'D';
    case LogPriority::kInfo:
      return 'I';
    case LogPriority::kWarn:
      return 'W';
    case LogPriority::kError:
      return 'E';
  }
  return '?';
}

void echo(const LogLine& line) {
  std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(line.priority), line.tag.c_str(),
               line.text.c_str());
}

}  // namespace

Log::Log() = default;

Log::~Log() {
  if (copy_) std::fclose(copy_);
}

void Log::write(LogPriority priority, const std::string& tag, const std::string& text) {
  lines_.push({priority, tag, text});
#ifdef __ANDROID__
  __android_log_write(static_cast<int>(priority), tag.c_str(), text.c_str());
#endif
  if (echo_) echo(lines_.back());
  copyLine(lines_.back());
}

void Log::copyLine(const LogLine& line) {
  if (!copy_) return;
  const bool written = std::fprintf(copy_, "%c/%s: %s\n", priorityLetter(line.priority),
                                    line.tag.c_str(), line.text.c_str()) >= 0 &&
                       std::fflush(copy_) == 0;
  // The reason is taken before fclose, which may change errno.
  if (!written) {
    copy_error_ = std::strerror(errno);
    std::fclose(copy_);
    copy_ = nullptr;
  }
}

void Log::setEcho(bool echo_on) {
  // Only the step from off to on replays, so a repeated call prints nothing twice.
  if (echo_on && !echo_) {
    for (const LogLine& line : lines_) echo(line);
  }
  echo_ = echo_on;
}

// The first pass only measures and uses up its argument list, hence the copy. A length of 5 makes
// a 5-character string, written with room for 6 to fit the terminator. A format error logs an
// empty text.
void Log::debugf(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  va_end(args);
  write(LogPriority::kDebug, tag, text);
}

bool Log::copyTo(const std::string& path) {
  if (copy_) std::fclose(copy_);
  copy_ = std::fopen(path.c_str(), "w");
  copy_error_ = copy_ ? "" : std::strerror(errno);
  // A failed write closes the copy, so the remaining calls return at once and the result is false.
  for (const LogLine& line : lines_) copyLine(line);
  return copy_ != nullptr;
}

}  // namespace engine
