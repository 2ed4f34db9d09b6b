/*
 * Walks the manifest's JSON for word objects, turns them into messages, holds a gettext catalogue
 * to exactly those messages and puts its translations back into a picture's look. A message is
 * keyed by context and English; collectMessages and localize both build a picture's context as
 * image, colon and eachWord's path, so a change to one side breaks the lookup in the other.
 * Reading and writing catalogues share po_problem, which each clears before calling libgettextpo,
 * so they must run one at a time. Failures are thrown as exceptions.
 */
#include "i18n.h"

#include <gettext-po.h>

#include <set>
#include <stdexcept>

namespace art {

namespace {

using nlohmann::json;

bool isWord(const json& v) {
  return v.is_object() && v.contains("say");
}

// Calls `visit(path, word)` for every word in `look`, paths like "cells/0/text".
template <typename Visit>
void eachWord(const json& v, const std::string& path, Visit&& visit) {
  // Tested before the plain object case, so a word is a leaf: nothing nested inside it is visited.
  if (isWord(v)) {
    visit(path, v);
  } else if (v.is_object()) {
    for (const auto& [key, child] : v.items()) {
      // The empty root path adds no slash, so the keys cells, 0 and text give "cells", then
      // "cells/0", then "cells/0/text".
      eachWord(child, path.empty() ? key : path + "/" + key, visit);
    }
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i) {
      eachWord(v[i], path + "/" + std::to_string(i), visit);
    }
  }
}

Message messageOf(const std::string& context, const json& word) {
  const std::string room = word.value("room", "");
  // A missing note reads as "" and is refused like an empty one.
  if (room.empty()) throw std::runtime_error(context + ": a word needs its \"room\" note");
  return {context, word.at("say").get<std::string>(), room};
}

// libgettextpo reports problems through callbacks; the first one stops the read.
std::string po_problem;

void onPoError(int, po_message_t, const char* file, size_t line, size_t, int, const char* text) {
  // Keeps the first report, since later ones may only follow from it. Severity is not looked at,
  // so a mere warning also makes the caller throw.
  if (po_problem.empty()) {
    po_problem = std::string(file ? file : "?") + ":" + std::to_string(line) + ": " + text;
  }
}

// For problems that involve two messages; only the first one's place is kept.
void onPoError2(int severity, po_message_t m, const char* file, size_t line, size_t column,
                int multiline, const char* text, po_message_t, const char*, size_t, size_t, int,
                const char*) {
  onPoError(severity, m, file, line, column, multiline, text);
}

std::string nameOf(const std::string& context, const std::string& id) {
  return context.empty() ? "\"" + id + "\"" : context + " \"" + id + "\"";
}

}  // namespace

std::vector<Language> readLanguages(const json& manifest) {
  std::vector<Language> out;
  for (const auto& entry : manifest.at("languages")) {
    out.push_back({entry.at("code").get<std::string>(), entry.value("po", ""),
                   entry.at("font").get<std::string>(), entry.value("rtl", false),
                   entry.value("text_scale", 1.0), entry.value("floor_scale", 1.0)});
  }
  // The checker takes the first language as the reference for all others, and an empty catalogue
  // name is what selects the manifest's own words.
  if (out.empty() || out.front().code != "en" || !out.front().po.empty()) {
    throw std::runtime_error("languages: English comes first and has no catalogue");
  }
  return out;
}

bool hasWords(const json& look) {
  bool found = false;
  eachWord(look, "", [&](const std::string&, const json&) { found = true; });
  return found;
}

std::vector<Message> collectMessages(const json& manifest) {
  std::vector<Message> out;
  for (const auto& entry : manifest.at("images")) {
    if (!entry.contains("look")) continue;
    const std::string image = entry.at("name").get<std::string>();
    eachWord(entry.at("look"), "", [&](const std::string& path, const json& word) {
      out.push_back(messageOf(image + ":" + path, word));
    });
  }
  for (const auto& [key, word] : manifest.at("words").items()) {
    // The key is passed as context so that an error about a missing note can name the word; it is
    // dropped straight after.
    Message m = messageOf(key, word);
    m.context.clear();  // menus and pages look these up by their English alone
    out.push_back(m);
  }
  // Context and English together are the lookup key. Two pictures may share an English word, but
  // two surrounding words may not, as both have an empty context.
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& m : out) {
    if (!seen.insert({m.context, m.id}).second) {
      throw std::runtime_error("the word " + nameOf(m.context, m.id) + " is there twice");
    }
  }
  return out;
}

Catalogue::Catalogue(const std::string& path, const std::vector<Message>& messages) {
  po_problem.clear();
  po_xerror_handler handler{onPoError, onPoError2};
  po_file_t file = po_file_read(path.c_str(), &handler);
  if (!file) throw std::runtime_error(po_problem.empty() ? "cannot read " + path : po_problem);
  std::set<std::pair<std::string, std::string>> fuzzy;
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  for (po_message_t m = po_next_message(it); m; m = po_next_message(it)) {
    const std::string id = po_message_msgid(m);
    if (id.empty() || po_message_is_obsolete(m)) continue;  // the header, old words
    // An entry without a context gives null; it becomes "", the context collectMessages gives the
    // surrounding words.
    const char* context = po_message_msgctxt(m);
    std::pair<std::string, std::string> key{context ? context : "", id};
    // Fuzzy entries are stored as well as noted, so the check below can call them fuzzy instead of
    // untranslated.
    if (po_message_is_fuzzy(m)) fuzzy.insert(key);
    strings_[key] = po_message_msgstr(m);
  }
  po_message_iterator_free(it);
  po_file_free(file);
  // Thrown only after the file is freed, so a bad catalogue does not leak it; the strings were
  // copied into strings_ before that.
  if (!po_problem.empty()) throw std::runtime_error(po_problem);

  std::set<std::pair<std::string, std::string>> wanted;
  for (const auto& m : messages) {
    const auto key = std::make_pair(m.context, m.id);
    wanted.insert(key);
    auto found = strings_.find(key);
    if (found == strings_.end() || found->second.empty()) {
      throw std::runtime_error(path + ": " + nameOf(m.context, m.id) + " is not translated");
    }
    if (fuzzy.count(key)) {
      throw std::runtime_error(path + ": " + nameOf(m.context, m.id) + " is marked fuzzy");
    }
  }
  // The reverse check: a leftover entry, such as one whose English or field path has since
  // changed, is an error too.
  for (const auto& [key, text] : strings_) {
    if (!wanted.count(key)) {
      throw std::runtime_error(path + ": " + nameOf(key.first, key.second) +
                               " is not in the manifest (run msgmerge with the template)");
    }
  }
}

std::string Catalogue::say(const std::string& context, const std::string& english) const {
  // An empty catalogue means English. Otherwise at() throws for a word that was not among the
  // messages checked on loading.
  if (strings_.empty()) return english;
  return strings_.at({context, english});
}

json localize(const json& look, const std::string& image, const Catalogue& catalogue) {
  // The walk runs over `look` while the copy is edited, because replacing a word's object with a
  // string would change the tree under the iteration.
  json out = look;
  eachWord(look, "", [&](const std::string& path, const json& word) {
    const std::string said = catalogue.say(image + ":" + path, word.at("say").get<std::string>());
    // A JSON pointer starts with a slash, so "cells/0/text" becomes "/cells/0/text".
    out.at(json::json_pointer("/" + path)) = said;
  });
  return out;
}

std::map<std::string, std::string> surroundingWords(const json& manifest,
                                                    const Catalogue& catalogue) {
  std::map<std::string, std::string> out;
  for (const auto& [key, word] : manifest.at("words").items()) {
    out[key] = catalogue.say("", word.at("say").get<std::string>());
  }
  return out;
}

void writeTemplate(const std::vector<Message>& messages, const std::string& path) {
  po_file_t file = po_file_create();
  po_message_iterator_t it = po_message_iterator(file, nullptr);
  po_message_t header = po_message_create();
  // In a PO file the entry with an empty msgid is the header; the Catalogue constructor skips it
  // by that.
  po_message_set_msgid(header, "");
  po_message_set_msgstr(header,
                        "Project-Id-Version: Cradle\n"
                        "Language: \n"
                        "MIME-Version: 1.0\n"
                        "Content-Type: text/plain; charset=UTF-8\n"
                        "Content-Transfer-Encoding: 8bit\n");
  po_message_insert(it, header);
  for (const auto& m : messages) {
    po_message_t message = po_message_create();
    // Left unset when empty, because gettext treats an empty context as different from none.
    if (!m.context.empty()) po_message_set_msgctxt(message, m.context.c_str());
    po_message_set_msgid(message, m.id.c_str());
    po_message_set_msgstr(message, "");
    po_message_set_extracted_comments(message, m.room.c_str());
    // The file owns the message from here on, so it is not freed separately.
    po_message_insert(it, message);
  }
  po_message_iterator_free(it);
  po_problem.clear();
  po_xerror_handler handler{onPoError, onPoError2};
  const bool written = po_file_write(file, path.c_str(), &handler) != nullptr;
  // Freed before the result is examined, so the throw below leaks nothing.
  po_file_free(file);
  if (!written || !po_problem.empty()) throw std::runtime_error("cannot write " + path);
}

}  // namespace art
