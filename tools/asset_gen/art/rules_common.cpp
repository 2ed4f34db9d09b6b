/*
 * Holds the state the checks share: the pack's root folder and a running count of broken rules.
 * setRoot has to run before the first need, which joins the root and the file name; failures()
 * then decides the program's exit code.
 */
#include <cstdio>

#include "rules.h"

namespace rules {

namespace {
std::string g_root;
int g_failures = 0;
}  // namespace

void setRoot(const std::string& root) {
  g_root = root;
}

void fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++g_failures;
}

int failures() {
  return g_failures;
}

// Failure is reported here but the picture is still returned, so callers test `ok` before trusting
// its size. Nothing is cached: asking twice for an unreadable file counts two failures.
Png need(const std::string& name) {
  Png png;
  png.ok = art::readPng(g_root + "/" + name, &png);
  if (!png.ok) fail(name + " cannot be read");
  return png;
}

const std::vector<FaceSet>& faceSets() {
  static const std::vector<FaceSet> sets = {
      {"L1_face.png",
       {"L1_eye_1.png", "L1_eye_2.png", "L1_eye_3.png", "L1_eye_4.png", "L1_eye_5.png",
        "L1_eye_brow_01.png", "L1_eye_brow_02.png", "L1_lips_01.png", "L1_lips_02.png"}},
      {"L2_face.png",
       {"L2_eye_1.png", "L2_eye_2.png", "L2_eye_3.png", "L2_eye_4.png", "L2_eye_5.png",
        "L2_eye_brow_01.png", "L2_eye_brow_02.png", "L2_lips_01.png", "L2_lips_02.png",
        "L2_lips_04.png"}},
      {"L4_face.png",
       {"L4_eye_1.png", "L4_eye_2.png", "L4_eye_3.png", "L4_eye_4.png", "L4_eye_5.png",
        "L4_eye_brow_01.png", "L4_lips_01.png"}},
      {"mainscreen_charector.png",
       {"mainscreen_eye_1.png", "mainscreen_eye_2.png", "mainscreen_eye_3.png",
        "mainscreen_eye_4.png", "mainscreen_eye_5.png", "mainscreen_eyebrow.png"}},
  };
  return sets;
}

}  // namespace rules
