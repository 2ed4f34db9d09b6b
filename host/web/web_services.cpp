#include "host/web/web_services.h"

#include <emscripten.h>

#include <cstdlib>

namespace cradle {

KeptSettings::Read WebServices::readAll(std::string& text, std::string& why) {
  // 0: nothing kept, 1: text, 2: the page may not use its storage.
  int found = 0;
  char* value = static_cast<char*>(EM_ASM_PTR(
      {
        try {
          var value = window.localStorage.getItem(UTF8ToString($0));
          HEAP32[$1 >> 2] = value == = null ? 0 : 1;
          return stringToNewUTF8(value == = null ? '' : value);
        } catch (e) {
          HEAP32[$1 >> 2] = 2;
          return stringToNewUTF8(String(e));
        }
      },
      kStorageKey, &found));
  const std::string said = value ? value : "";
  std::free(value);
  if (found == 2) return why = said, Read::kFailed;
  if (found == 0) return Read::kNothing;
  text = said;
  return Read::kText;
}

bool WebServices::writeAll(const std::string& text, std::string& why) {
  const bool kept = EM_ASM_INT(
                        {
                          try {
                            window.localStorage.setItem(UTF8ToString($0), UTF8ToString($1));
                            return 1;
                          } catch (e) {
                            return 0;
                          }
                        },
                        kStorageKey, text.c_str()) != 0;
  if (!kept) why = "the page may not use its storage";
  return kept;
}

void WebServices::holdFullScreen(bool hold) {
  KeptSettings::holdFullScreen(hold);
  EM_ASM(
      {
        if (window.cradleHoldFullScreen) window.cradleHoldFullScreen(!!$0);
      },
      hold ? 1 : 0);
}

}  // namespace cradle
