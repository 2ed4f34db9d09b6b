#include "host/desktop/asset_search.h"

#include <filesystem>
#include <fstream>

namespace cradle {

namespace fs = std::filesystem;

namespace {

// A pack is a folder with the panel art every screen needs.
bool isPack(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / "Panal.png", ec);
}

// The path from the program's folder to an installed pack, as the build was configured.
#ifdef CRADLE_INSTALLED_ASSETS
constexpr const char* kInstalledPack = CRADLE_INSTALLED_ASSETS;
#else
constexpr const char* kInstalledPack = "../share/cradle/assets";
#endif

// The pack a build tree's program names beside itself, or nothing when it names none.
std::optional<fs::path> buildTreePack(const fs::path& bin) {
  std::ifstream file(bin / kBuildTreePackFile);
  std::string line;
  if (!file || !std::getline(file, line) || line.empty()) return std::nullopt;
  return fs::path(line);
}

}  // namespace

const char* installedPackFromProgram() {
  return kInstalledPack;
}

AssetSearch findAssets(const std::string& executable) {
  AssetSearch search;
  auto tryDir = [&](const fs::path& dir) {
    search.looked.push_back(dir.lexically_normal().string());
    if (isPack(dir)) search.found = search.looked.back();
    return search.found.has_value();
  };
  std::error_code ec;
  const fs::path bin = fs::weakly_canonical(fs::absolute(executable, ec), ec).parent_path();
  if (bin.empty()) return search;
  // Not installed: the build tree's own project, wherever the build folder is.
  if (auto source = buildTreePack(bin); source && tryDir(*source)) return search;
  // Installed: <prefix>/games/cradle (or bin/cradle) with <prefix>/share/cradle/assets.
  if (tryDir(bin / kInstalledPack)) return search;
  // In a build tree: the project's assets/ a few folders up.
  fs::path dir = bin;
  for (int up = 0; up < 5 && !dir.empty() && dir != dir.parent_path(); ++up) {
    if (tryDir(dir / "assets")) return search;
    dir = dir.parent_path();
  }
  return search;
}

std::string packFolderProblem(const std::string& dir) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (!fs::exists(status)) return "missing";
  if (!fs::is_directory(status)) return "not a folder";
  if (fs::directory_iterator(dir, ec) == fs::directory_iterator()) return "empty";
  return "";
}

std::string executablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0 ? argv0 : "") : self.string();
}

}  // namespace cradle
