// Where the `cradle` program finds its asset pack when no --assets is given: near its own
// executable (the build tree, or an installed share/cradle/assets), then the source tree it
// was built from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cradle {

struct AssetSearch {
  std::optional<std::string> found;
  std::vector<std::string> looked;  // every folder tried, in order
};

// `executable` is the program's own path (not argv[0], which may be a bare name from PATH).
AssetSearch findAssets(const std::string& executable, const std::string& source_dir);
// "" when `dir` is a folder holding at least one file, else what it is instead ("missing",
// "not a folder", "empty"): a pack given by name that holds nothing is a mistake to report,
// not a game to play with placeholders.
std::string packFolderProblem(const std::string& dir);
// The running program's own path, from the system; `argv0` when the system cannot say.
std::string executablePath(const char* argv0);

}  // namespace cradle
