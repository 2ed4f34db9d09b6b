// Checks an asset pack against the files the game loads: every image decodes, every particle
// definition parses and has its texture, every sound decodes; and each language's pictures
// (i18n/<code>/) are pictures the game shows, at exactly the common picture's size.
#pragma once

#include <ostream>
#include <string>

namespace cradle {

// Prints one line per problem and a summary line; returns the number of problems.
int checkAssets(const std::string& dir, std::ostream& out);

}  // namespace cradle
