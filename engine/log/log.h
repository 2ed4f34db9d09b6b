// The debug log: the newest lines kept for dumps and tests, every line echoed to the platform
// log.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/history.h"

namespace engine {

// Android's log priorities, so lines mean the same on every platform.
enum class LogPriority { kVerbose = 2, kDebug = 3, kInfo = 4, kWarn = 5, kError = 6 };

struct LogLine {
  LogPriority priority;
  std::string tag;
  std::string text;
};

inline constexpr std::size_t kLogHistory = 1000;

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void write(LogPriority priority, const std::string& tag, const std::string& text);
  // printf-style line at debug priority under `tag`.
  void debugf(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void warn(const std::string& text) { write(LogPriority::kWarn, "engine", text); }

  const History<LogLine>& lines() const { return lines_; }
  // Echo to standard error as "D/tag: text" (off in tests by default); turned on, it begins
  // with the lines written so far.
  void setEcho(bool echo);
  // Also append every line to this file, beginning with those written so far; false when it
  // cannot be opened.
  bool copyTo(const std::string& path);
  // Why the copy could not be opened or written ("" while it works); the copy stops then.
  const std::string& copyError() const { return copy_error_; }

 private:
  // Writes `line` to the copy; on a failed write the copy stops, saying why.
  void copyLine(const LogLine& line);

  History<LogLine> lines_{kLogHistory};
  bool echo_ = false;
  std::FILE* copy_ = nullptr;
  std::string copy_error_;
};

}  // namespace engine
