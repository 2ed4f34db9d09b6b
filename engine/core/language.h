// Which language the game speaks: the device's wishes, as the desktop and the browser give
// them ("de_DE.UTF-8", "pt-PT", "zh-Hant-TW", "C"), matched against the languages a pack
// has ("en", "de", "pt-BR", "zh-Hans").
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The first wished language the pack has: the same tag, else the same language in the same
// script from another region (pt-PT gets pt-BR; zh-TW, written in Traditional characters,
// does not get zh-Hans). "C" and "POSIX" are English. When nothing matches, "en".
std::string pickLanguage(const std::vector<std::string>& wished,
                         const std::vector<std::string>& available);

// A desktop session's wishes in gettext's order: LANGUAGE (a colon-separated list), then
// LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string> desktopLanguages(const std::function<const char*(const char*)>& getenv);

// The languages a pack speaks: English (its own pictures) and each folder under its i18n/.
std::vector<std::string> packLanguages(const std::string& asset_root);

}  // namespace engine
