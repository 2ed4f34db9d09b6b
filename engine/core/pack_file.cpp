/*
 * Opens pack files and refuses those that break the pack's rules, giving the reason as text.
 * openPackFile opens first and then takes type and size from the descriptor, so both describe the
 * very file that will be read. readPackFile builds on it and loads the whole content, while
 * liesInside compares resolved paths and also serves the link check.
 */
#include "engine/core/pack_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

void setWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

const char* kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string realPath(const std::string& path) {
  // realpath allocates the result with malloc, so it must go back through free. An empty string
  // stands for a path that cannot be resolved.
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// A link is followed only to a file inside the folder the name was asked from (or below it).
bool staysInItsFolder(const std::string& path) {
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  // A bare name such as "a.png" has an empty parent path, which realpath could not resolve, hence
  // ".".
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return liesInside(folder.empty() ? "." : folder, path);
}

}  // namespace

bool liesInside(const std::string& root, const std::string& path) {
  std::string real_root = realPath(root);
  const std::string real_path = realPath(path);
  if (real_root.empty() || real_path.empty()) return false;
  if (real_path == real_root) return true;
  // The closing slash keeps "/packs/ab/x" from counting as inside "/packs/a".
  if (real_root.back() != '/') real_root += '/';
  return real_path.compare(0, real_root.size(), real_root) == 0;
}

std::string byteLimitText(std::uint64_t bytes) {
  constexpr std::uint64_t kMb = 1u << 20;
  if (bytes % kMb == 0) return std::to_string(bytes / kMb) + " MB";
  return std::to_string(bytes) + " bytes";
}

std::FILE* openPackFile(const std::string& path, std::uint64_t max_bytes, std::string* why,
                        std::uint64_t* size) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer that never comes.
  const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    setWhy(why, "missing or unreadable");
    return nullptr;
  }
  struct stat st;
  // Stays empty while the checks pass; the first one that fails supplies the words. Size is
  // compared only once the file is known to be regular.
  std::string refused;
  if (::fstat(fd, &st) != 0) {
    refused = std::string("cannot read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    refused = std::string(kindOf(st.st_mode)) + ", not a regular file";
  } else if (std::uint64_t(st.st_size) > max_bytes) {
    refused = "file of " + std::to_string(st.st_size) + " bytes, past the limit of " +
              byteLimitText(max_bytes);
  } else if (!staysInItsFolder(path)) {
    refused = "a link that leads out of its folder";
  }
  std::FILE* file = refused.empty() ? ::fdopen(fd, "rb") : nullptr;
  // After a successful fdopen the stream owns fd, and fclose closes both. On a refusal or a failed
  // fdopen fd is still ours to close.
  if (!file) {
    ::close(fd);
    setWhy(why, refused.empty() ? "cannot read" : refused);
    return nullptr;
  }
  if (size) *size = std::uint64_t(st.st_size);
  return file;
}

std::optional<std::vector<std::uint8_t>> readPackFile(const std::string& path,
                                                      std::uint64_t max_bytes, std::string* why) {
  std::uint64_t size = 0;
  std::FILE* file = openPackFile(path, max_bytes, why, &size);
  if (!file) return std::nullopt;
  // One byte more than the file said it holds tells a file that grew while it was read.
  std::vector<std::uint8_t> bytes(std::size_t(size) + 1);
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // For a size of 100 the buffer holds 101 bytes, and filling it means the file grew. A file that
  // shrank is accepted with the bytes it gave, and an empty one yields an empty vector, not
  // nullopt.
  if (failed || got > size) {
    setWhy(why, failed ? "cannot read" : "file grew while it was read");
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace engine
