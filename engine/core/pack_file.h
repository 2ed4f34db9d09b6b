// Reading the files of an asset pack. A pack is outside input: a name may be a FIFO (whose
// open would wait forever), a device or a link to one (/dev/zero reads without end), or a
// file far larger than anything the game shows. Only regular files are read, a link only when
// it stays inside the folder it was asked from, and every read is bounded by size before it
// starts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Opens `path` for reading when it is a regular file of at most `max_bytes`, behind no link
// that leaves the folder holding it. nullptr with `why` set (when given) otherwise; the caller
// closes the file. `size` (when given) receives the file's size.
std::FILE* openPackFile(const std::string& path, std::uint64_t max_bytes, std::string* why,
                        std::uint64_t* size = nullptr);

// The whole file, under the same rules.
std::optional<std::vector<std::uint8_t>> readPackFile(const std::string& path,
                                                      std::uint64_t max_bytes, std::string* why);

// Whether `path`, every link on its way followed, lies inside the folder `root` (resolved the
// same way) or is it. False when either cannot be resolved (missing).
bool liesInside(const std::string& root, const std::string& path);

// "12 MB" for whole megabytes, else the bytes: the wording of every size limit.
std::string byteLimitText(std::uint64_t bytes);

}  // namespace engine
