// Shared by the checks of art_rules_check: reading the pack and reporting broken rules.
#pragma once

#include <string>
#include <vector>

#include "pixels.h"

namespace rules {

struct Png : art::Pixels {
  bool ok = false;
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

void setRoot(const std::string& root);
Png need(const std::string& name);  // reports a picture that cannot be read
void fail(const std::string& what);
int failures();

// A face and the overlays the game puts at its point, on its canvas.
struct FaceSet {
  std::string face;
  std::vector<std::string> overlays;
};
const std::vector<FaceSet>& faceSets();

void checkSeams();     // rules_seams.cpp
void checkHitBoxes();  // rules_targets.cpp
// Where the levels' folders are, each with its level.json (default: the project's game/levels).
void setLevelsFolder(const std::string& folder);  // rules_targets.cpp
void checkContrast();                             // rules_contrast.cpp

}  // namespace rules
