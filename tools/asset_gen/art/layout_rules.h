// The rules every language's worded pictures keep, checked from how their texts were laid
// out against the English pictures': labels wrap before they shrink and never shrink below
// English's smallest, every text's ink stays inside its box with its line box centred on its
// point, numbers look the same in every language, and right-to-left pictures mirror English.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "i18n.h"

namespace art {

struct LaidOut {
  std::string image;
  std::vector<TextRecord> texts;
};

// The smallest size a task label of the checklist cards is drawn at, in points.
double smallestLabel(const std::vector<LaidOut>& pictures);

// One line per broken rule, naming the picture and the text; `english` holds the same
// pictures in the same order.
std::vector<std::string> layoutProblems(const Language& lang, const std::vector<LaidOut>& mine,
                                        const std::vector<LaidOut>& english);

}  // namespace art
