// The words of the pack. The manifest writes each word a picture shows as
// {"say": "English", "room": "how much room it has"}; gettext catalogues
// (tools/asset_gen/po/<po>.po) give the other languages, keyed by the picture and the field
// ("L1_notes.png:cells/0/text") so that one English word can read differently in two places.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace art {

// One language the pack speaks: its code in the game ("pt-BR"), its catalogue's file name
// ("pt_BR") and the typeface its words are drawn in.
struct Language {
  std::string code, po, font;
  bool rtl = false;       // written right to left
  double text_scale = 1;  // how much larger its letters are drawn than Latin ones
  // How far below English's size its words may shrink where they cannot fit at it: a script
  // whose ink is much taller than Latin's (Nastaliq) has no room in a button's height.
  double floor_scale = 1;
};

struct Message {
  std::string context;  // "" for the words around the game (menus, the web page)
  std::string id;       // the English
  std::string room;     // the translator's note
};

// Every language of the manifest, English (the manifest's own words) first.
std::vector<Language> readLanguages(const nlohmann::json& manifest);
// Every word to translate, in manifest order: the pictures' and then the surrounding "words".
std::vector<Message> collectMessages(const nlohmann::json& manifest);
// Whether a picture's look carries words (and so is drawn once per language).
bool hasWords(const nlohmann::json& look);

// A language's translations by context and English; read with Debian's libgettextpo.
class Catalogue {
 public:
  Catalogue() = default;  // English: every word as the manifest says it
  // Throws naming the file and the message when it cannot be read, or when a word of
  // `messages` is missing, fuzzy or empty, or the catalogue has words the manifest lacks.
  Catalogue(const std::string& path, const std::vector<Message>& messages);
  std::string say(const std::string& context, const std::string& english) const;

 private:
  std::map<std::pair<std::string, std::string>, std::string> strings_;
};

// The look with each {"say": ...} replaced by its words in `catalogue`.
nlohmann::json localize(const nlohmann::json& look, const std::string& image,
                        const Catalogue& catalogue);
// The words around the game ("app_name", "loading", ...) in one language.
std::map<std::string, std::string> surroundingWords(const nlohmann::json& manifest,
                                                    const Catalogue& catalogue);

// The template translators start from: every message with its context and room note.
void writeTemplate(const std::vector<Message>& messages, const std::string& path);

}  // namespace art
