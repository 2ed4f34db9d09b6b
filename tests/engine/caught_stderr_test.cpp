// What libraries print on stderr while the sound device opens is caught line by line, and
// stderr is the terminal's again afterwards.
#include "engine/log/caught_stderr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

ino_t stderrFile() {
  struct stat st {};
  fstat(STDERR_FILENO, &st);
  return st.st_ino;
}

TEST(CaughtStderrTest, CatchesEveryWayOfWritingAndGivesStderrBack) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's console is left as it is";
#endif
  const ino_t before = stderrFile();
  engine::CaughtStderr caught;
  EXPECT_NE(stderrFile(), before);
  std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
  std::cerr << "from the C++ stream\n";
  const char raw[] = "straight to the descriptor, no newline";
  ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), ssize_t(sizeof raw - 1));
  const std::vector<std::string> lines = caught.release();
  EXPECT_EQ(stderrFile(), before);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'");
  EXPECT_EQ(lines[1], "from the C++ stream");
  EXPECT_EQ(lines[2], raw);
  EXPECT_TRUE(caught.release().empty());  // once given back, a second release catches nothing
}

TEST(CaughtStderrTest, GivesStderrBackWhenItEndsUnreleased) {
  const ino_t before = stderrFile();
  { engine::CaughtStderr caught; }
  EXPECT_EQ(stderrFile(), before);
}

}  // namespace
