/*
 * Picks one language code out of those the pack has, and builds two texts around such codes: a
 * window title looked up in a JSON file and a wrapped help entry. The functions share no state,
 * and missing data leads to a fallback, not a failure.
 */
#include "host/desktop/session_language.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/language.h"

namespace cradle {

std::string sessionLanguage(const std::string& asked, const std::vector<std::string>& have,
                            const std::function<const char*(const char*)>& getenv,
                            std::ostream& warnings) {
  // Worked out even when a language was asked for, since the warning below names it too.
  const std::string session = engine::pickLanguage(engine::desktopLanguages(getenv), have);
  if (asked.empty()) return session;
  if (auto code = engine::matchLanguage({asked}, have)) return *code;
  warnings << "cradle: --lang '" << asked << "' is not a language of the pack; speaking the "
           << "session's (" << session << "). The pack speaks " << engine::languageList(have)
           << ".\n";
  return session;
}

std::string windowTitle(const std::string& asset_root, const std::string& language) {
  std::ifstream in(asset_root + "/i18n/titles.json");
  // The false turns exceptions off: a missing or malformed file gives a value that is no object,
  // and the title falls back below.
  const auto titles = nlohmann::json::parse(in, nullptr, false);
  if (language == "en" || !titles.is_object() || !titles.contains(language) ||
      !titles[language].is_string()) {
    return "Cradle";
  }
  return titles[language].get<std::string>();
}

std::string languageHelp(const std::vector<std::string>& have) {
  const std::string indent(25, ' ');
  std::string out =
      "  --lang CODE            the language to speak, over the session's own (LANGUAGE,\n" +
      indent + "LC_ALL, LC_MESSAGES, LANG):";
  // Width of the last line so far, here 52.
  std::size_t column = out.size() - out.rfind('\n') - 1;
  if (have.empty()) return out + " those of the pack\n";
  for (std::size_t i = 0; i < have.size(); ++i) {
    const std::string word = " " + have[i] + (i + 1 < have.size() ? "," : "");
    // At column 84 " de," ends at 88 and fits; at 85 it moves to a new line without its leading
    // space, leaving column 28.
    if (column + word.size() > 88) {
      out += "\n" + indent;
      column = indent.size();
      out += word.substr(1);
      column += word.size() - 1;
    } else {
      out += word;
      column += word.size();
    }
  }
  return out + "\n";
}

}  // namespace cradle
