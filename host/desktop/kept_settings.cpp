/*
 * Keeps named text settings in memory and mirrors them to one JSON file. The first lookup or
 * change loads the store; later lookups are answered from memory, while each change rewrites the
 * whole text through writeAll. A store that cannot be read or written leads to a log warning and
 * play goes on. An empty folder turns the file off, leaving the values in memory only.
 */
#include "host/desktop/kept_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cradle {

namespace fs = std::filesystem;

void KeptSettings::load() {
  // Set before reading, so a failed read is warned about once and not tried again at the next
  // lookup.
  loaded_ = true;
  std::string text, why;
  const Read read = readAll(text, why);
  if (read == Read::kNothing) return;  // nothing kept yet: every default
  const char* defaults = "; the settings are their defaults (the child lock is off)";
  if (read == Read::kFailed) {
    log_.warn("cannot read " + where() + " (" + why + ")" + defaults);
    return;
  }
  // With exceptions off, bad JSON comes back as a discarded value, which is no object, so an empty
  // file and a bare array take the same branch.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object()) {
    log_.warn(where() + " is damaged" + defaults);
    return;
  }
  values_ = std::move(parsed);
}

std::optional<std::string> KeptSettings::keptSetting(const std::string& name) {
  if (!loaded_) load();
  auto it = values_.find(name);
  if (it == values_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool KeptSettings::keepSetting(const std::string& name, const std::string& value) {
  if (!loaded_) load();
  values_[name] = value;
  std::string why;
  if (writeAll(values_.dump(1) + "\n", why)) return true;
  log_.warn("cannot keep the settings in " + where() + ": " + why);
  return false;
}

std::string settingsFolder(const char* xdg_config_home, const char* home) {
  if (xdg_config_home && xdg_config_home[0] == '/') return std::string(xdg_config_home) + "/cradle";
  if (home && home[0] == '/') return std::string(home) + "/.config/cradle";
  return "";
}

std::string settingsFolder() {
  return settingsFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string DesktopServices::path() const {
  return folder_.empty() ? "" : (fs::path(folder_) / kFileName).string();
}

KeptSettings::Read DesktopServices::readAll(std::string& text, std::string& why) {
  if (folder_.empty()) return Read::kNothing;
  std::error_code ec;
  // A failed lookup sets `ec` and goes on to the open below; only a clean "not there" counts as
  // nothing kept.
  if (!fs::exists(path(), ec) && !ec) return Read::kNothing;
  if (fs::is_regular_file(path(), ec) && fs::file_size(path(), ec) > kMaxBytes) {
    why = "larger than " + std::to_string(kMaxBytes / 1024) + " KiB";
    return Read::kFailed;
  }
  std::ifstream in(path(), std::ios::binary);
  std::stringstream content;
  if (in) content << in.rdbuf();
  if (!in || in.bad() || fs::is_directory(path(), ec)) {
    why = ec ? ec.message() : std::strerror(errno ? errno : EIO);
    return Read::kFailed;
  }
  text = content.str();
  return Read::kText;
}

bool DesktopServices::writeAll(const std::string& text, std::string& why) {
  if (folder_.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) return why = ec.message(), false;
  const std::string temporary = path() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return why = std::strerror(errno), false;
  std::size_t done = 0;
  // write() may take only part of the text: if it takes 60 of 100 bytes, the next call starts at
  // byte 60 with 40 to go.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  bool ok = done == text.size() && ::fsync(fd) == 0;
  if (!ok) why = std::strerror(errno ? errno : EIO);
  if (::close(fd) != 0 && ok) ok = false, why = std::strerror(errno);
  if (ok && std::rename(temporary.c_str(), path().c_str()) != 0) {
    ok = false;
    why = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace cradle
