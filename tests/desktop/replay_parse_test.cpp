// Replay scripts as text: what every command reads, and the lines that must be refused with
// the number of the line at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/desktop/replay.h"
#include "tests/desktop/desktop_support.h"

namespace cradle {
namespace {

using Op = ReplayCommand::Op;

// Each row is parsed as a script of its own and every field of the command is compared, including
// those the command does not use. So "tap 384 512" must also leave the path empty and the key code
// 0, and a value that strays into the wrong field fails.
TEST(ReplayParseTest, EveryCommandReadsItsArguments) {
  struct Case {
    const char* line;
    Op op;
    // Compared exactly, with no tolerance: values such as 0.5, 1.25 and 1000 have an exact float
    // form. "overlay" has its word read as a number, 1 for on and 0 for off.
    std::vector<float> numbers;
    std::string path;
    // Stays 0 for commands other than "key"; the word "back" stands for code 6.
    int key_code;
  };
  const Case cases[] = {
      {"wait 0.5", Op::kWait, {0.5f}, "", 0},
      {"wait 0", Op::kWait, {0}, "", 0},
      {"down 10 20", Op::kDown, {10, 20}, "", 0},
      {"move -5 1e3", Op::kMove, {-5, 1000}, "", 0},
      {"up 1.25 +2", Op::kUp, {1.25f, 2}, "", 0},
      {"tap 384 512", Op::kTap, {384, 512}, "", 0},
      {"drag 1 2 3 4", Op::kDrag, {1, 2, 3, 4}, "", 0},
      {"drag 1 2 3 4 7", Op::kDrag, {1, 2, 3, 4, 7}, "", 0},
      {"rub 100 200 0", Op::kRub, {100, 200, 0}, "", 0},
      {"rub 100 200 12", Op::kRub, {100, 200, 12}, "", 0},
      {"key back", Op::kKey, {}, "", 6},
      {"key 82", Op::kKey, {}, "", 82},
      {"background", Op::kBackground, {}, "", 0},
      {"foreground", Op::kForeground, {}, "", 0},
      {"shot out/a.png", Op::kShot, {}, "out/a.png", 0},
      {"dump state.json", Op::kDump, {}, "state.json", 0},
      {"overlay on", Op::kOverlay, {1}, "", 0},
      {"overlay off", Op::kOverlay, {0}, "", 0},
      // Names may hold spaces; the space before a comment or a Windows line end does not count.
      {"shot my shot.png", Op::kShot, {}, "my shot.png", 0},
      {"dump end.json   # the last one", Op::kDump, {}, "end.json", 0},
      {"shot crlf.png\r", Op::kShot, {}, "crlf.png", 0},
      {"\t tap  1\t2  # indented, tabs", Op::kTap, {1, 2}, "", 0},
      {"wait 1\r", Op::kWait, {1}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;

    auto script = parseReplay(c.line, &error);

    ASSERT_TRUE(script) << error;
    // Must stop the test here, since the next line takes element 0.
    ASSERT_EQ(script->commands.size(), 1u);
    const ReplayCommand& cmd = script->commands[0];
    EXPECT_EQ(cmd.op, c.op);
    EXPECT_EQ(cmd.line, 1);
    EXPECT_EQ(cmd.numbers, c.numbers);
    EXPECT_EQ(cmd.path, c.path);
    EXPECT_EQ(cmd.key_code, c.key_code);
  }
}

// The tap is on the fourth line and the key on the seventh. A parser that counted only commands
// would report 1 and 2, and its error messages would then point at the wrong place in a commented
// script. The last line has no line end and must still be read.
TEST(ReplayParseTest, CommentsAndBlankLinesAreSkippedButCountAsLines) {
  std::string error;

  auto script = parseReplay(
      "# the demo\n"
      "\n"
      "   \n"
      "tap 1 2 # after a command\n"
      "#wait 5\n"
      "\t\n"
      "key back",
      &error);

  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands.size(), 2u);
  EXPECT_EQ(script->commands[0].op, Op::kTap);
  EXPECT_EQ(script->commands[0].line, 4);
  EXPECT_EQ(script->commands[1].op, Op::kKey);
  EXPECT_EQ(script->commands[1].line, 7);
  // An empty text is a valid script with no commands, not a failure: the result is dereferenced,
  // so it has to hold a value.
  EXPECT_TRUE(parseReplay("", &error)->commands.empty());
}

// The rows sit close to the limits where they can: 3600.5 seconds against 3600, -100001 against
// 100000, and key 2147483648, one more than a 32-bit int holds. The counts differ by command: a
// drag needs at least 1 move, while a rub may have 0, as the table of good lines shows. Numbers
// are plain decimals, so nan, inf, hex and a decimal comma are refused.
TEST(ReplayParseTest, MalformedLinesAreRefusedNamingTheLine) {
  struct Case {
    const char* line;
    const char* says;  // part of the reason
  };
  const Case cases[] = {
      {"jump 1 2", "unknown command 'jump'"},
      {"Tap 1 2", "unknown command 'Tap'"},
      {"tap 1", "expects 2 numbers, got 1"},
      {"tap 1 2 3", "expects 2 numbers, got 3"},
      {"tap 1 two", "'two' is not a number"},
      {"tap 1 2x", "'2x' is not a number"},
      {"tap nan 2", "'nan' is not a number"},
      {"tap inf 2", "'inf' is not a number"},
      {"wait", "expects 1 numbers, got 0"},
      {"wait 1 2", "expects 1 numbers, got 2"},
      {"wait -0.5", "wait needs 0 to 3600 seconds"},
      {"wait 1e9", "wait needs 0 to 3600 seconds"},
      {"wait 3600.5", "wait needs 0 to 3600 seconds"},
      {"tap 1e36 2", "coordinate 1e+36 is past the limit of +-100000"},
      {"move 5 -100001", "past the limit of +-100000"},
      {"drag 1 2 3 1e6", "past the limit"},
      {"rub 1e7 2 3", "past the limit"},
      {"drag 1 2 3 4 1e6", "whole number of moves 1..100000"},
      {"rub 1 2 1e9", "whole count 0..100000"},
      {"tap 1e400 2", "'1e400' is not a number"},
      {"tap 0x10 2", "'0x10' is not a number"},
      {"tap 1,5 2", "'1,5' is not a number"},
      {"key 6e0", "not '6e0'"},
      {"key 0x06", "not '0x06'"},
      {"key 2147483648", "not '2147483648'"},
      {"down 1", "got 1"},
      {"move", "got 0"},
      {"up 1 2 3", "got 3"},
      {"drag 1 2 3", "expects 4 to 5 numbers, got 3"},
      {"drag 1 2 3 4 5 6", "expects 4 to 5 numbers, got 6"},
      {"drag 1 2 3 4 0", "whole number of moves 1..100000"},
      {"drag 1 2 3 4 2.5", "whole number of moves"},
      {"rub 1 2", "expects 3 numbers, got 2"},
      {"rub 1 2 -1", "whole count"},
      {"rub 1 2 1.5", "whole count"},
      {"key", "'back' or a key code"},
      {"key forward", "not 'forward'"},
      {"key -1", "not '-1'"},
      {"key 6.5", "not '6.5'"},
      {"key 1e12", "not '1e12'"},
      {"key back now", "unexpected 'now'"},
      {"key 6 7", "unexpected '7'"},
      {"background 1", "expects 0 numbers, got 1"},
      {"foreground now", "'now' is not a number"},
      {"overlay", "needs 'on' or 'off'"},
      {"overlay 1", "needs 'on' or 'off'"},
      {"overlay on off", "needs 'on' or 'off'"},
      {"shot", "needs a file name"},
      {"dump   # nothing", "needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Good lines around the bad one: the error must point at line 3.
    std::string text = "# start\nwait 1\n" + std::string(c.line) + "\ntap 1 2\n";
    std::string error;

    auto script = parseReplay(text, &error);

    // One bad line refuses the whole script; the good lines around it are not handed back.
    EXPECT_FALSE(script);
    // A search backwards from position 0 can match only at the start, so this tests that the
    // message begins with the line number.
    EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The word is tried as a command, as a number and as a key, because each has its own message that
// quotes it. The message must stay under 200 characters however long the word is, and give the
// full length in place of the rest.
TEST(ReplayParseTest, AHugeBadWordIsEchoedOnlyInPart) {
  const std::string word(100000, 'z');
  for (const std::string& line : {word, "tap " + word + " 1", "key " + word}) {
    std::string error;
    EXPECT_FALSE(parseReplay(line, &error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    EXPECT_NE(error.find("zzzz... (100000 characters)"), std::string::npos) << error.substr(0, 200);
  }
}

TEST(ReplayParseTest, AByteOrderMarkIsSkippedAndKeyCodesAreWholeNumbers) {
  std::string error;
  // The last hex escape ends at the "t" of "tap" because t is no hex digit. A command starting
  // with a to f, such as "down", would be swallowed into the escape and needs a split literal.
  auto script = parseReplay("\xEF\xBB\xBFtap 1 2\nkey 2147483647\nkey +4\n", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->commands.size(), 3u);
  EXPECT_EQ(script->commands[0].op, Op::kTap);
  // The largest code a 32-bit int holds is accepted; the table of malformed lines refuses the next
  // one up.
  EXPECT_EQ(script->commands[1].key_code, 2147483647);
  // A mark anywhere else is not skipped.
  EXPECT_FALSE(parseReplay("tap 1 2\n\xEF\xBB\xBFtap 1 2\n", &error));
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}

TEST(ReplayParseTest, LoadingStopsAtTheSizeLimit) {
  testing::ScratchDir dir;
  std::string error;
  // An endless device reads no further than the limit.
  EXPECT_FALSE(loadReplay("/dev/zero", &error));
  EXPECT_NE(error.find("larger than the limit of 16 MB"), std::string::npos) << error;
  // One byte too many, and nothing but line ends: blank lines parse well, so only the size can be
  // the reason for refusal.
  std::string big(kMaxReplayBytes + 1, '\n');
  testing::writeText(dir / "big.txt", big);
  EXPECT_FALSE(loadReplay((dir / "big.txt").string(), &error));
  big.pop_back();
  // Eight characters take the place of eight line ends, so the length stays exactly at the limit
  // after the pop above. The one command shows that the file was really read and parsed.
  big.replace(0, 8, "tap 1 2\n");
  testing::writeText(dir / "at_limit.txt", big);
  auto script = loadReplay((dir / "at_limit.txt").string(), &error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->commands.size(), 1u);
}

TEST(ReplayParseTest, LoadingNeedsAReadableFile) {
  testing::ScratchDir dir;
  testing::writeText(dir / "good.txt", "wait 1\ntap 2 3\n");
  std::string error;

  EXPECT_EQ(loadReplay((dir / "good.txt").string(), &error)->commands.size(), 2u);
  // A folder is a case apart from an absent file: on Linux it can be opened for reading and fails
  // only when it is read.
  for (const auto& path : {dir / "absent.txt", dir.path()}) {
    SCOPED_TRACE(path.string());
    // Without this, the message of the first path would still be there if the second load failed
    // silently.
    error.clear();
    EXPECT_FALSE(loadReplay(path.string(), &error));
    EXPECT_NE(error.find("cannot read replay script " + path.string()), std::string::npos);
  }
}

}  // namespace
}  // namespace cradle
