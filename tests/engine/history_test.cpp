// What a long session keeps for dumps: the newest audio calls, log lines and host calls, and
// how many older ones were let go.
#include <gtest/gtest.h>

#include "engine/debug/state_dump.h"
#include "tests/support/engine_fixture.h"

namespace cradle::testing {
namespace {

using namespace engine;

class HistoryTest : public EngineTest {};

TEST_F(HistoryTest, ALongSessionKeepsTheNewestEntriesAndCountsTheRest) {
  const std::size_t extra = 25;
  for (std::size_t i = 0; i < kAudioHistory + extra; ++i) engine().audio().playEffect("tap.mp3");
  for (std::size_t i = 0; i < kLogHistory + extra; ++i) {
    engine().log().warn("line " + std::to_string(i));
  }
  for (std::size_t i = 0; i < kHostCallHistory + extra; ++i) {
    engine().host().findStaticMethod("showAd", "()V");  // no port: recorded as not found
  }
  nlohmann::json dump = dumpState(engine());
  EXPECT_EQ(dump["audio"]["events"].size(), kAudioHistory);
  EXPECT_EQ(dump["audio"]["events_dropped"], extra);
  // The newest stay: the last id handed out is the last one kept.
  EXPECT_EQ(dump["audio"]["events"].back()["id"], kAudioHistory + extra);
  EXPECT_EQ(dump["log"].size(), kLogHistory);
  EXPECT_EQ(dump["log_dropped"], extra);
  EXPECT_EQ(dump["log"].back(), "engine: line " + std::to_string(kLogHistory + extra - 1));
  EXPECT_EQ(dump["log"].front(), "engine: line " + std::to_string(extra));
  EXPECT_EQ(dump["host_calls"].size(), kHostCallHistory);
  EXPECT_EQ(dump["host_calls_dropped"], extra);
}

TEST_F(HistoryTest, AShortSessionDropsNothing) {
  engine().audio().playEffect("tap.mp3");
  engine().log().warn("one line");
  nlohmann::json dump = dumpState(engine());
  EXPECT_EQ(dump["audio"]["events"].size(), 1u);
  EXPECT_EQ(dump["audio"]["events_dropped"], 0);
  EXPECT_EQ(dump["log_dropped"], 0);
  EXPECT_EQ(dump["host_calls_dropped"], 0);
}

}  // namespace
}  // namespace cradle::testing
