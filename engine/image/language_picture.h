// A language's own pictures (the pack's i18n/<code>/ folder) stand in for the English ones
// under the pack's rules: from inside the pack only, and at exactly the English picture's
// size, so that every box, touch area and replay is the same in every language.
#pragma once

#include <string>

namespace engine {

// "" when the language folder `folder` lies inside the pack `root` (a link to it included),
// else why it is refused.
std::string languageFolderProblem(const std::string& root, const std::string& folder);

// "" when the language's picture at `own` may stand in for the English one at `english`: it
// opens under the pack's rules (a regular file, within the limits, behind no link out of its
// folder) and declares the English picture's size; else why not. An English picture whose
// size cannot be read holds it to nothing.
std::string languagePictureProblem(const std::string& own, const std::string& english);

}  // namespace engine
