/*
 * Compares one language's laid-out texts with English's and collects a sentence for each broken
 * rule, so one run can report many. layoutProblems pairs pictures and texts by position, which
 * needs both lists in the same order, and hands each pair to checkText. The shrinking limit comes
 * from smallestShare, computed once over all the English pictures. smallestLabel stands apart and
 * yields a figure for the summary.
 */
#include "layout_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace art {

namespace {

// ASCII digits only: "12" counts, while "", "1.5" and digits of other scripts do not.
bool isNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

std::string fixed(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// English's smallest share of each full size: how far any label of that kind may shrink.
std::map<double, double> smallestShare(const std::vector<LaidOut>& english) {
  // Keyed by the exact full size. English texts of full size 24 drawn at 24 and 18 have shares 1
  // and 0.75, and 0.75 is kept.
  std::map<double, double> out;
  for (const auto& picture : english) {
    for (const auto& t : picture.texts) {
      auto [it, added] = out.emplace(t.full, t.size / t.full);
      if (!added) it->second = std::min(it->second, t.size / t.full);
    }
  }
  return out;
}

void checkText(const Language& lang, const TextRecord& t, const TextRecord& en, double share,
               const std::string& name, std::vector<std::string>& out) {
  const double eps = 1e-6;
  if (t.size < t.full - eps && t.two_lines_fit_full) {
    out.push_back(name + " is drawn at " + fixed(t.size) + " though two lines fit at " +
                  fixed(t.full));
  }
  const double floor_scale = t.family == en.family ? 1 : lang.floor_scale;
  // With English's full size 24 and share 0.75 the limit is 18. A full size of 20 lowers it to 15,
  // but 28.8 leaves it at 18 because the ratio is capped at 1. The language's floor_scale applies
  // only to texts in a typeface other than English's.
  const double least = share * en.full * std::min(1.0, t.full / en.full) * floor_scale;
  if (t.size < least - eps) {
    out.push_back(name + " is drawn at " + fixed(t.size) + " points, below English's smallest, " +
                  fixed(least));
  }
  // Half the outline's width lies outside the ink: in a box 100 wide with an outline of 4, ink may
  // reach from -48 to 48.
  const double pad = t.outline_width / 2;
  const double* i = t.ink;
  if (i[0] - pad < -t.box.x / 2 - eps || i[0] + i[2] + pad > t.box.x / 2 + eps ||
      i[1] - pad < -t.box.y / 2 - eps || i[1] + i[3] + pad > t.box.y / 2 + eps) {
    out.push_back(name + " goes outside its box");
  }
  // Off its line box's centre only where the ink would leave the box, and then to its edge.
  const double* b = t.line_box;
  // The line box is measured from the text's point, so its centre is also its offset: x = -30 and
  // w = 60 give 0.
  const double off_x = b[0] + b[2] / 2, off_y = b[1] + b[3] / 2;
  const bool at_edge_x =
      std::abs(i[0] - pad + t.box.x / 2) < 0.01 || std::abs(i[0] + i[2] + pad - t.box.x / 2) < 0.01;
  const bool at_edge_y =
      std::abs(i[1] - pad + t.box.y / 2) < 0.01 || std::abs(i[1] + i[3] + pad - t.box.y / 2) < 0.01;
  if ((std::abs(off_x) > 0.01 && !at_edge_x) || (std::abs(off_y) > 0.01 && !at_edge_y)) {
    out.push_back(name + " is not centred on its line box");
  }
  if (isNumber(t.text) && (t.family != en.family || std::abs(t.size - en.size) > eps)) {
    out.push_back(name + " is a number drawn in " + t.family + " at " + fixed(t.size) +
                  ", not as in English (" + en.family + " at " + fixed(en.size) + ")");
  }
  // Mirroring flips x about 0 and keeps y: English at 120 must be at -120.
  const double x = lang.rtl ? -en.at.x : en.at.x;
  if (std::abs(t.at.x - x) > eps || std::abs(t.at.y - en.at.y) > eps) {
    out.push_back(name + (lang.rtl ? " does not mirror" : " is not where") +
                  " the English text's place");
  }
}

}  // namespace

double smallestLabel(const std::vector<LaidOut>& pictures) {
  // Zero stands for "none found yet" and is also the result when no picture has such a label.
  double least = 0;
  for (const auto& picture : pictures) {
    if (picture.image.find("_notes.png") == std::string::npos) continue;
    for (std::size_t k = 1; k < picture.texts.size(); ++k) {  // the card's title first
      const double size = picture.texts[k].size;
      least = least == 0 ? size : std::min(least, size);
    }
  }
  return least;
}

std::vector<std::string> layoutProblems(const Language& lang, const std::vector<LaidOut>& mine,
                                        const std::vector<LaidOut>& english) {
  std::vector<std::string> out;
  const auto share = smallestShare(english);
  for (std::size_t p = 0; p < mine.size() && p < english.size(); ++p) {
    const auto& texts = mine[p].texts;
    const auto& theirs = english[p].texts;
    if (texts.size() != theirs.size()) {
      out.push_back(mine[p].image + ": " + std::to_string(texts.size()) + " texts, English has " +
                    std::to_string(theirs.size()));
      // Without equal counts the texts cannot be paired by index, so the rest of this picture is
      // skipped.
      continue;
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const std::string name = mine[p].image + ": \"" + texts[k].text + "\"";
      // The lookup cannot miss: `share` was built from these same English texts.
      checkText(lang, texts[k], theirs[k], share.at(theirs[k].full), name, out);
    }
  }
  return out;
}

}  // namespace art
