// Where the `cradle` program finds its asset pack when no --assets is given, from its own
// executable: in a build tree that is not installed, the pack named by the file the build
// writes beside it (the configured source folder's assets/); an installed share/cradle/assets;
// the project's assets/ above a build folder, or assets/ beside it. Nothing of the machine it
// was built on is compiled in: the build tree's file stays behind when the program is installed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cradle {

// The file beside a build tree's program that names its source folder's pack (one line).
inline constexpr const char* kBuildTreePackFile = "cradle-source-assets.txt";

struct AssetSearch {
  std::optional<std::string> found;
  std::vector<std::string> looked;  // every folder tried, in order
};

// The path from the program's folder to an installed pack, as the build was configured by
// GNUInstallDirs ("../share/cradle/assets" for games/ and share/).
const char* installedPackFromProgram();
// `executable` is the program's own path (not argv[0], which may be a bare name from PATH).
AssetSearch findAssets(const std::string& executable);
// "" when `dir` is a folder holding at least one file, else what it is instead ("missing",
// "not a folder", "empty"): a pack given by name that holds nothing is a mistake to report,
// not a game to play with placeholders.
std::string packFolderProblem(const std::string& dir);
// The running program's own path, from the system; `argv0` when the system cannot say.
std::string executablePath(const char* argv0);

}  // namespace cradle
