/*
 * Decides whether a language's folder and pictures may replace the English ones, returning an
 * empty string for yes and a reason for no. A picture is judged by its header alone: it must pass
 * the PNG limits, then match the size the English file declares.
 */
#include "engine/image/language_picture.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/pack_file.h"
#include "engine/image/image_preload.h"
#include "engine/image/png_header.h"

namespace engine {

namespace {

std::string sizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string languageFolderProblem(const std::string& root, const std::string& folder) {
  return liesInside(root, folder) ? "" : "a link that leads out of the pack";
}

std::string languagePictureProblem(const std::string& own, const std::string& english) {
  std::string why;
  std::FILE* file = openPackFile(own, kMaxPngFileBytes, &why);
  if (!file) return why;
  std::uint8_t header[kPngHeaderBytes];
  const bool read = std::fread(header, 1, sizeof header, file) == sizeof header;
  std::fclose(file);
  if (!read) return "PNG is cut short";
  if (std::string refused = checkPngHeader(header, sizeof header); !refused.empty()) {
    return refused;
  }
  const std::optional<PngSize> mine = pngHeaderSize(header, sizeof header);
  const std::optional<PixelSize> common = pngFileSize(english);
  // An English file past the limits gives no size either, so any size passes then.
  if (!common || (int(mine->width) == common->width && int(mine->height) == common->height)) {
    return "";
  }
  // A 300x200 picture against a 320x200 one gives "300x200, the common picture is 320x200".
  return sizeText(int(mine->width), int(mine->height)) + ", the common picture is " +
         sizeText(common->width, common->height);
}

}  // namespace engine
