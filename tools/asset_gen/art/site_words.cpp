/*
 * Turns the translation catalogues into files for the desktop window and the web page. Both
 * writers take each language's words from surroundingWords, build JSON in memory and save it
 * through writeText. The site writer also reads the page's own manifest as a template, writes one
 * manifest per language inside its loop, and writes words.js once all languages are gathered. A
 * file that cannot be opened ends the run with an exception.
 */
#include "site_words.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace art {

namespace {

using nlohmann::json;

// A failed open also ends in the throw below, since the stream stays failed through the write.
// Binary mode keeps "\n" as a single byte on every platform.
void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return json::parse(in);
}

}  // namespace

void writeWindowTitles(const json& manifest,
                       const std::vector<std::pair<Language, Catalogue>>& languages,
                       const std::string& path) {
  json titles = json::object();
  for (const auto& [lang, catalogue] : languages) {
    // A language without a po file gets no entry in the titles.
    if (!lang.po.empty()) titles[lang.code] = surroundingWords(manifest, catalogue).at("app_name");
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeText(path, titles.dump(2) + "\n");
}

void writeSiteWords(const json& manifest,
                    const std::vector<std::pair<Language, Catalogue>>& languages,
                    const std::string& site_dir) {
  const std::filesystem::path site(site_dir), dir = site / "i18n";
  // Read before the folder is created, so a missing or malformed manifest throws before anything
  // is written.
  const json page_manifest = readJson(site / "manifest.webmanifest");
  std::filesystem::create_directories(dir);
  json page = json::object();
  for (const auto& [lang, catalogue] : languages) {
    const auto words = surroundingWords(manifest, catalogue);
    const std::string dir_word = lang.rtl ? "rtl" : "ltr";
    page[lang.code] = {{"title", words.at("app_name")},
                       {"loading", words.at("loading")},
                       {"failed", words.at("failed")},
                       {"failed_title", words.at("failed_title")},
                       {"failed_arrival", words.at("failed_arrival")},
                       {"failed_slow", words.at("failed_slow")},
                       {"failed_versions", words.at("failed_versions")},
                       {"retry", words.at("retry")},
                       {"description", words.at("page_description")},
                       {"canvas_name", words.at("canvas_name")},
                       {"dir", dir_word}};
    // A fresh copy for each language: the icon paths below are prefixed in place, so reusing one
    // object would give "../../" on the second pass.
    json home = page_manifest;
    home["name"] = words.at("app_name");
    home["short_name"] = words.at("app_name");
    home["description"] = words.at("comment");
    home["lang"] = lang.code;
    home["dir"] = dir_word;
    // URLs in a manifest resolve against the manifest's own address, here one folder down in i18n,
    // so "../" leads back to the site's root and an icon "a.png" becomes "../a.png".
    home["start_url"] = "../";
    home["scope"] = "../";
    for (auto& icon : home["icons"]) icon["src"] = "../" + icon["src"].get<std::string>();
    writeText(dir / ("manifest." + lang.code + ".webmanifest"), home.dump(2) + "\n");
  }
  writeText(dir / "words.js",
            "// Written by tools/generate-assets.sh from the catalogues: the page's words in\n"
            "// every language the game speaks.\n"
            "var CRADLE_LANGUAGES = " +
                page.dump(2) + ";\n");
}

}  // namespace art
