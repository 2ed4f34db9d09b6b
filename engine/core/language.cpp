/*
 * Turns language wishes into one of the codes a pack offers. Wishes and pack codes both go through
 * parse, which splits a tag into language, script and region, so they are compared part by part
 * and not as raw text. desktopLanguages builds a wish list from environment variables and
 * packLanguages a code list from folder names; matchLanguage takes two such lists, and the order
 * of each one matters. Nothing here keeps state between calls.
 */
#include "engine/core/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

struct Tag {
  std::string language, script, region;
};

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "de_DE.UTF-8@euro" and "zh-hant-tw" alike; the script of Chinese follows from its region
// when the tag does not say it.
Tag parse(std::string text) {
  text = text.substr(0, text.find_first_of(".@"));
  std::replace(text.begin(), text.end(), '_', '-');
  Tag tag;
  // "zh-hant-tw" gives "zh", then "Hant" for its four letters, then "TW" for its two; later pieces
  // of other lengths are passed over. The last piece ends at text.size(), so `from` becomes one
  // more than that and the loop stops.
  std::size_t from = 0;
  for (int part = 0; from <= text.size(); ++part) {
    std::size_t to = std::min(text.find('-', from), text.size());
    std::string piece = lower(text.substr(from, to - from));
    if (part == 0) {
      tag.language = piece;
    } else if (piece.size() == 4 && tag.script.empty() && tag.region.empty()) {
      piece[0] = char(std::toupper(static_cast<unsigned char>(piece[0])));
      tag.script = piece;
    } else if ((piece.size() == 2 || piece.size() == 3) && tag.region.empty()) {
      for (char& c : piece) c = char(std::toupper(static_cast<unsigned char>(c)));
      tag.region = piece;
    }
    from = to + 1;
  }
  if (tag.language == "c" || tag.language == "posix") tag = {"en", "", ""};
  if (tag.language == "zh" && tag.script.empty()) {
    const bool traditional = tag.region == "TW" || tag.region == "HK" || tag.region == "MO";
    tag.script = traditional ? "Hant" : "Hans";
  }
  return tag;
}

}  // namespace

std::optional<std::string> matchLanguage(const std::vector<std::string>& wished,
                                         const std::vector<std::string>& available) {
  std::vector<Tag> have;
  for (const std::string& code : available) have.push_back(parse(code));
  // Wish order outranks an exact region: for {"pt-PT", "de"} against {"en", "de", "pt-BR"}, the
  // second pass returns "pt-BR" before "de" is tried.
  for (const std::string& text : wished) {
    if (text.empty()) continue;
    const Tag want = parse(text);
    auto same = [&](bool region) -> std::optional<std::string> {
      for (std::size_t i = 0; i < have.size(); ++i) {
        if (have[i].language == want.language && have[i].script == want.script &&
            (!region || have[i].region == want.region)) {
          // have[i] was parsed from available[i], so the caller gets the pack's own spelling back.
          return available[i];
        }
      }
      return std::nullopt;
    };
    if (auto code = same(true)) return code;
    if (auto code = same(false)) return code;
  }
  return std::nullopt;
}

std::string pickLanguage(const std::vector<std::string>& wished,
                         const std::vector<std::string>& available) {
  return matchLanguage(wished, available).value_or("en");
}

std::vector<std::string> desktopLanguages(const std::function<const char*(const char*)>& getenv) {
  auto value = [&](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  // "C.UTF-8" is cut to "C" here, so it turns LANGUAGE off too.
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  const bool c_locale = base.empty() || base == "C" || base == "POSIX";
  std::vector<std::string> wished;
  if (!c_locale) {
    const std::string list = value("LANGUAGE");
    for (std::size_t from = 0; from <= list.size();) {
      std::size_t to = std::min(list.find(':', from), list.size());
      // Empty entries, as in "fr::de", are skipped.
      if (to > from) wished.push_back(list.substr(from, to - from));
      from = to + 1;
    }
  }
  if (!locale.empty()) wished.push_back(locale);
  return wished;
}

bool isRightToLeft(const std::string& code) {
  const std::string language = parse(code).language;
  for (const char* rtl : {"ar", "fa", "he", "ur", "ps", "sd", "ug", "yi", "dv", "ckb"}) {
    if (language == rtl) return true;
  }
  return false;
}

std::string languageList(const std::vector<std::string>& codes) {
  std::string out;
  for (const std::string& code : codes) out += (out.empty() ? "" : ", ") + code;
  return out;
}

std::vector<std::string> packLanguages(const std::string& asset_root) {
  std::vector<std::string> codes;
  std::error_code error;
  // With the error_code overload a missing i18n folder gives an empty loop, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(asset_root + "/i18n", error)) {
    if (entry.is_directory(error)) codes.push_back(entry.path().filename().string());
  }
  std::sort(codes.begin(), codes.end());
  // Inserted after the sort so that English stays first.
  codes.insert(codes.begin(), "en");
  return codes;
}

}  // namespace engine
