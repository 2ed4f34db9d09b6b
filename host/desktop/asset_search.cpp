#include "host/desktop/asset_search.h"

#include <filesystem>

namespace cradle {

namespace fs = std::filesystem;

namespace {

// A pack is a folder with the panel art every screen needs.
bool isPack(const fs::path& dir) {
  std::error_code ec;
  return fs::exists(dir / "Panal.png", ec);
}

}  // namespace

AssetSearch findAssets(const std::string& executable) {
  AssetSearch search;
  auto tryDir = [&](const fs::path& dir) {
    search.looked.push_back(dir.lexically_normal().string());
    if (isPack(dir)) search.found = search.looked.back();
    return search.found.has_value();
  };
  std::error_code ec;
  const fs::path bin = fs::weakly_canonical(fs::absolute(executable, ec), ec).parent_path();
  // Installed: <prefix>/bin/cradle (or games/cradle) with <prefix>/share/cradle/assets.
  if (!bin.empty() && tryDir(bin.parent_path() / "share" / "cradle" / "assets")) return search;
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
