// Which language the desktop program speaks: --lang when the pack has it, else the session's
// own (LANGUAGE, LC_ALL, LC_MESSAGES, LANG in gettext's order), and the help's line naming
// the codes.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace cradle {

// `asked` is --lang's value ("" when not given). A code the pack lacks is not silently
// English: it is reported on `warnings`, with the languages the pack has, and the session's
// choice is spoken instead.
std::string sessionLanguage(const std::string& asked, const std::vector<std::string>& have,
                            const std::function<const char*(const char*)>& getenv,
                            std::ostream& warnings);

// The window's title in `language`: the game's name as the pack's i18n/titles.json gives it,
// "Cradle" in English or where the pack has none.
std::string windowTitle(const std::string& asset_root, const std::string& language);

// The help's --lang option, the pack's codes wrapped under its description.
std::string languageHelp(const std::vector<std::string>& have);

}  // namespace cradle
