// Scratch folders for tests that the runner may run side by side. Process ids do not make
// names unique everywhere (every WebAssembly program under node is process 42), so each
// folder is made fresh by mkdtemp.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A new, empty folder under the temporary folder, named after `stem`; empty on failure.
inline std::filesystem::path makeScratchDir(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace testing_support
