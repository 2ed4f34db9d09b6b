// The web page's words in every language: its title and loading lines in
// i18n/words.js, and a home-screen manifest per language, from the page's own English
// manifest.webmanifest. The page picks one language at start (a manifest has one).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "i18n.h"

namespace art {

// The desktop window's title in every language but English (pack/i18n/titles.json).
void writeWindowTitles(const nlohmann::json& manifest,
                       const std::vector<std::pair<Language, Catalogue>>& languages,
                       const std::string& path);

void writeSiteWords(const nlohmann::json& manifest,
                    const std::vector<std::pair<Language, Catalogue>>& languages,
                    const std::string& site_dir);

}  // namespace art
