// gen_art [--manifest FILE] [--po DIR] [--site DIR] OUTDIR: draws every image the manifest
// lists into OUTDIR under its exact name, in English, and each picture with words once more per
// language into OUTDIR/i18n/<code>/; with --site, the web page's words per language too. The
// whole manifest and every catalogue are checked and drawn before anything is written, so a
// mistake never leaves half a pack behind.
// gen_art --pot FILE: writes the translators' template of every word.
// gen_art --check CODE PACK: one language's words fit their boxes, and PACK holds its pictures
// at exactly the English pictures' sizes.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "i18n.h"
#include "layout_rules.h"
#include "palette.h"
#include "params.h"
#include "pixels.h"
#include "recipes.h"
#include "site_words.h"

namespace {

using nlohmann::json;

struct Image {
  std::string name;
  int width = 0, height = 0;
  art::Recipe recipe = nullptr;
  json look;
};

// A look may name a shared block ("baby": "L1") whose keys it inherits, so the face and
// every overlay of one baby agree on where the eyes and mouth are.
json resolveLook(const json& entry, const json& shared) {
  json look = json::object();
  if (entry.contains("use")) {
    for (const auto& block : entry.at("use")) look.update(shared.at(block.get<std::string>()));
  }
  if (entry.contains("look")) look.update(entry.at("look"));
  return look;
}

std::vector<Image> readImages(const json& manifest) {
  std::vector<Image> images;
  std::set<std::string> seen;
  const json shared = manifest.value("shared", json::object());
  for (const auto& entry : manifest.at("images")) {
    Image img;
    img.name = entry.at("name").get<std::string>();
    if (!seen.insert(img.name).second) throw std::runtime_error("duplicate image " + img.name);
    img.width = entry.at("size").at(0).get<int>();
    img.height = entry.at("size").at(1).get<int>();
    if (img.width <= 0 || img.height <= 0) throw std::runtime_error(img.name + ": bad size");
    const auto recipe = entry.at("recipe").get<std::string>();
    const auto& book = art::recipeBook();
    auto it = book.find(recipe);
    if (it == book.end()) throw std::runtime_error(img.name + ": unknown recipe " + recipe);
    img.recipe = it->second;
    img.look = resolveLook(entry, shared);
    images.push_back(std::move(img));
  }
  return images;
}

art::Palette readPalette(const json& manifest) {
  art::Palette palette;
  for (const auto& [name, value] : manifest.at("palette").items()) {
    palette.set(name, value.get<std::string>());
  }
  return palette;
}

cairo_surface_t* render(const Image& img, const art::Palette& palette, const art::Language& lang,
                        const art::Catalogue& words, std::vector<art::TextRecord>& texts) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  cairo_t* cr = cairo_create(surface);
  try {
    art::Params params(art::localize(img.look, img.name, words), palette);
    // "ref" draws a picture made for another size; "view" [x, y, w, h] frames part of it.
    art::Pt ref = params.pt("ref", {double(img.width), double(img.height)});
    art::Pt centre{0, 0};
    if (params.has("view")) {
      const auto& v = params.json().at("view");
      centre = {v.at(0).get<double>(), v.at(1).get<double>()};
      ref = {v.at(2).get<double>(), v.at(3).get<double>()};
    }
    art::Canvas canvas(cr, img.width, img.height, ref.x, ref.y, centre.x, centre.y);
    canvas.setTypeface(lang.font, lang.code, lang.text_scale, lang.rtl, lang.floor_scale);
    img.recipe(canvas, params);
    texts = canvas.texts();
  } catch (const std::exception& e) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw std::runtime_error(lang.code + ": " + img.name + ": " + e.what());
  }
  cairo_destroy(cr);
  return surface;
}

void write(cairo_surface_t* surface, const std::filesystem::path& path) {
  if (!art::writePng(art::fromSurface(surface), path.string())) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

struct Options {
  std::string manifest = ART_DEFAULT_MANIFEST;
  std::string po_dir = ART_DEFAULT_PO;
  std::string site, pot, check;
  std::string out;  // the pack, or with --check the pack to check
};

struct Pack {
  json manifest;
  art::Palette palette;
  std::vector<Image> images;
  std::vector<art::Language> languages;
  std::vector<art::Message> messages;
};

Pack readPack(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Pack pack;
  pack.manifest = json::parse(in);
  pack.palette = readPalette(pack.manifest);
  pack.images = readImages(pack.manifest);
  pack.languages = art::readLanguages(pack.manifest);
  pack.messages = art::collectMessages(pack.manifest);
  return pack;
}

// gettext's tools (msgfmt --desktop for the menu entry) take the catalogues LINGUAS lists:
// it must list the manifest's, no more and no fewer.
void checkLinguas(const Options& o, const Pack& pack) {
  std::ifstream in(o.po_dir + "/LINGUAS");
  if (!in) throw std::runtime_error("cannot read " + o.po_dir + "/LINGUAS");
  std::set<std::string> listed, wanted;
  for (std::string word; in >> word;) {
    if (word[0] == '#') {
      std::getline(in, word);
    } else {
      listed.insert(word);
    }
  }
  for (const auto& lang : pack.languages) {
    if (!lang.po.empty()) wanted.insert(lang.po);
  }
  if (listed != wanted) {
    throw std::runtime_error(o.po_dir + "/LINGUAS does not list exactly the manifest's catalogues");
  }
}

art::Catalogue catalogueOf(const Options& o, const Pack& pack, const art::Language& lang) {
  if (lang.po.empty()) return {};
  return art::Catalogue(o.po_dir + "/" + lang.po + ".po", pack.messages);
}

struct Drawn {
  std::filesystem::path path;
  cairo_surface_t* surface;
  std::vector<art::TextRecord> texts;
};

// The common pack is every picture in English; a language has only those with words.
void draw(const Pack& pack, const art::Language& lang, const art::Catalogue& words,
          const std::filesystem::path& dir, bool every_picture, std::vector<Drawn>& out) {
  for (const auto& img : pack.images) {
    if (!every_picture && !art::hasWords(img.look)) continue;
    Drawn d{dir / img.name, nullptr, {}};
    d.surface = render(img, pack.palette, lang, words, d.texts);
    out.push_back(std::move(d));
  }
}

const art::Language& languageNamed(const Pack& pack, const std::string& code) {
  for (const auto& lang : pack.languages) {
    if (lang.code == code) return lang;
  }
  throw std::runtime_error("no language " + code + " in the manifest");
}

// The language's pictures in `pack_dir` are exactly its worded ones, each the English size.
int checkLanguage(const Options& o, const Pack& pack) {
  const art::Language& lang = languageNamed(pack, o.check);
  if (!lang.po.empty()) checkLinguas(o, pack);
  const art::Catalogue words = catalogueOf(o, pack, lang);
  std::vector<Drawn> drawn, english;
  draw(pack, lang, words, "", false, drawn);  // throws when a word does not fit
  draw(pack, pack.languages.front(), {}, "", false, english);
  int problems = 0;
  std::vector<art::LaidOut> mine, theirs;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    mine.push_back({drawn[i].path.filename().string(), drawn[i].texts});
    theirs.push_back({english[i].path.filename().string(), english[i].texts});
  }
  for (const std::string& problem : art::layoutProblems(lang, mine, theirs)) {
    std::printf("%s: %s\n", lang.code.c_str(), problem.c_str());
    ++problems;
  }
  for (auto* list : {&drawn, &english}) {
    for (auto& d : *list) cairo_surface_destroy(d.surface);
  }
  const std::filesystem::path root(o.out);
  const std::filesystem::path dir = lang.po.empty() ? root : root / "i18n" / lang.code;
  std::set<std::string> worded;
  for (const auto& img : pack.images) {
    if (!art::hasWords(img.look)) continue;
    worded.insert(img.name);
    art::Pixels mine, common;
    if (!art::readPng((dir / img.name).string(), &mine)) {
      std::printf("%s: %s: missing\n", lang.code.c_str(), img.name.c_str());
      ++problems;
    } else if (!art::readPng((root / img.name).string(), &common) || mine.w != common.w ||
               mine.h != common.h) {
      std::printf("%s: %s: %dx%d, the common picture is %dx%d\n", lang.code.c_str(),
                  img.name.c_str(), mine.w, mine.h, common.w, common.h);
      ++problems;
    }
  }
  if (!lang.po.empty() && std::filesystem::is_directory(dir)) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (!worded.count(name)) {
        std::printf("%s: %s: not a picture with words\n", lang.code.c_str(), name.c_str());
        ++problems;
      }
    }
  }
  std::printf(
      "%s: %zu pictures with words, smallest task label %.1f points (English %.1f), %d "
      "problems\n",
      lang.code.c_str(), worded.size(), art::smallestLabel(mine), art::smallestLabel(theirs),
      problems);
  return problems == 0 ? 0 : 1;
}

int generate(const Options& o, const Pack& pack) {
  std::vector<Drawn> drawn;
  std::vector<std::pair<art::Language, art::Catalogue>> spoken;
  const std::filesystem::path out(o.out);
  checkLinguas(o, pack);
  for (const auto& lang : pack.languages) {
    art::Catalogue words = catalogueOf(o, pack, lang);
    draw(pack, lang, words, lang.po.empty() ? out : out / "i18n" / lang.code, lang.po.empty(),
         drawn);
    spoken.emplace_back(lang, std::move(words));
  }
  std::filesystem::create_directories(out);
  for (auto& d : drawn) {
    std::filesystem::create_directories(d.path.parent_path());
    write(d.surface, d.path);
    cairo_surface_destroy(d.surface);
  }
  art::writeWindowTitles(pack.manifest, spoken, (out / "i18n" / "titles.json").string());
  if (!o.site.empty()) art::writeSiteWords(pack.manifest, spoken, o.site);
  std::printf("gen_art: wrote %zu images in %zu languages to %s\n", drawn.size(),
              pack.languages.size(), o.out.c_str());
  return 0;
}

bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& to) { return i + 1 < argc ? (to = argv[++i], true) : false; };
    if (arg == "--manifest" || arg == "--po" || arg == "--site" || arg == "--pot" ||
        arg == "--check") {
      std::string& to = arg == "--manifest" ? o.manifest
                        : arg == "--po"     ? o.po_dir
                        : arg == "--site"   ? o.site
                        : arg == "--pot"    ? o.pot
                                            : o.check;
      if (!value(to)) return false;
    } else {
      o.out = arg;
    }
  }
  return !o.out.empty() || !o.pot.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: gen_art [--manifest FILE] [--po DIR] [--site DIR] OUTDIR\n"
                 "       gen_art [--manifest FILE] --pot FILE\n"
                 "       gen_art [--manifest FILE] [--po DIR] --check CODE PACK\n");
    return 2;
  }
  try {
    const Pack pack = readPack(o.manifest);
    if (!o.pot.empty()) {
      art::writeTemplate(pack.messages, o.pot);
      return 0;
    }
    return o.check.empty() ? generate(o, pack) : checkLanguage(o, pack);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_art: %s\n", e.what());
    return 1;
  }
}
