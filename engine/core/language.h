// Which language the game speaks: the device's wishes, as the desktop and the browser give
// them ("de_DE.UTF-8", "pt-PT", "zh-Hant-TW", "C"), matched against the languages a pack
// has ("en", "de", "pt-BR", "zh-Hans").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The first wished language the pack has: the same tag, else the same language in the same
// script from another region (pt-PT gets pt-BR; zh-TW and zh-HK, written in Traditional
// characters, get zh-Hant and never zh-Hans). "C" and "POSIX" are English. Nothing when none
// of the wishes is a language of the pack.
std::optional<std::string> matchLanguage(const std::vector<std::string>& wished,
                                         const std::vector<std::string>& available);
// matchLanguage, else English.
std::string pickLanguage(const std::vector<std::string>& wished,
                         const std::vector<std::string>& available);

// A desktop session's wishes in gettext's order: the locale of messages is LC_ALL, else
// LC_MESSAGES, else LANG (the first one set and not empty); LANGUAGE, a colon-separated list,
// comes before it unless that locale is C or POSIX (or nothing is set), which turns LANGUAGE
// off, as gettext does.
std::vector<std::string> desktopLanguages(const std::function<const char*(const char*)>& getenv);

// Whether a language of the pack ("ar", "ur", "fa-IR") is written right to left.
bool isRightToLeft(const std::string& code);

// "en, de, fr": the codes for a message naming what the pack speaks.
std::string languageList(const std::vector<std::string>& codes);

// The languages a pack speaks: English (its own pictures) and each folder under its i18n/.
std::vector<std::string> packLanguages(const std::string& asset_root);

}  // namespace engine
