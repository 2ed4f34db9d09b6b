#include "host/web/web_services.h"

#include <emscripten.h>

#include <string>

namespace cradle {

// The JavaScript below stays as written.
// clang-format off
KeptSettings::Read WebServices::readAll(std::string& text, std::string& why) {
  // The kept text's length in UTF-8; -1 when nothing is kept, -2 when the page may not use its
  // storage. The text waits in Module.cradleKept for the copy below.
  const int length = EM_ASM_INT({
    try {
      var value = window.localStorage.getItem(UTF8ToString($0));
      Module.cradleKept = value;
      return value == null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
      Module.cradleKept = null;
      return -2;
    }
  }, kStorageKey);
  if (length == -2) return why = "the page may not use its storage", Read::kFailed;
  if (length < 0) return Read::kNothing;
  std::string buffer(std::size_t(length) + 1, '\0');
  EM_ASM({ stringToUTF8(Module.cradleKept, $0, $1); Module.cradleKept = null; },
         buffer.data(), length + 1);
  buffer.resize(std::size_t(length));
  text = std::move(buffer);
  return Read::kText;
}

bool WebServices::writeAll(const std::string& text, std::string& why) {
  const bool kept = EM_ASM_INT({
    try {
      window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
      return 1;
    } catch (e) {
      return 0;
    }
  }, kStorageKey, text.c_str()) != 0;
  if (!kept) why = "the page may not use its storage";
  return kept;
}
// clang-format on

void WebServices::holdFullScreen(bool hold) {
  KeptSettings::holdFullScreen(hold);
  EM_ASM(
      {
        if (window.cradleHoldFullScreen) window.cradleHoldFullScreen(!!$0);
      },
      hold ? 1 : 0);
}

}  // namespace cradle
