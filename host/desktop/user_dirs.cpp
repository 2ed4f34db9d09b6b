#include "host/desktop/user_dirs.h"

#include <cstdlib>
#include <fstream>

namespace cradle {

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A line `XDG_PICTURES_DIR="$HOME/Pictures"`: the value may start with $HOME, else it is an
// absolute path; anything else is ignored, as xdg-user-dirs does.
std::string pathFrom(const std::string& line, const std::string& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') return "";
  std::string value = line.substr(key.size(), line.size() - key.size() - 1);
  if (value.rfind("$HOME", 0) == 0) return home + value.substr(5);
  return value.rfind('/', 0) == 0 ? value : "";
}

}  // namespace

std::string picturesFolder(const std::string& home, const std::string& config_home) {
  const std::string config = config_home.empty() ? home + "/.config" : config_home;
  std::ifstream in(config + "/user-dirs.dirs");
  std::string found;
  for (std::string line; std::getline(in, line);) {
    std::string path = pathFrom(line, home);
    if (!path.empty()) found = path;
  }
  return found.empty() ? home + "/Pictures" : found;
}

std::string picturesFolder() {
  std::string home = env("HOME");
  return picturesFolder(home.empty() ? "." : home, env("XDG_CONFIG_HOME"));
}

}  // namespace cradle
