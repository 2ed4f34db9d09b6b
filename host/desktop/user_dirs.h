// The user's folders as the desktop names them (xdg-user-dirs), for files the player keeps.
#pragma once

#include <string>

namespace cradle {

// XDG_PICTURES_DIR from `config_home`/user-dirs.dirs (config_home empty: `home`/.config),
// else `home`/Pictures.
std::string picturesFolder(const std::string& home, const std::string& config_home);
// The same from the environment ($HOME, $XDG_CONFIG_HOME).
std::string picturesFolder();

}  // namespace cradle
