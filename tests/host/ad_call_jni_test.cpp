// The ad bridge against the desktop host, reached through the JNI host: the same JNI calls the
// game makes on Android.
#include "game/shared/ad_call_jni.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/android/jni_host.h"
#include "host/desktop/desktop_host.h"

namespace cradle {
namespace {

using engine::HostBridge;
using engine::Log;

// totalHostCalls() sums exactly these names, so a host method left out here could be called by
// mistake without any total changing.
constexpr const char* kHostMethods[] = {"isInterstitialAvailable", "showInterstitial",
                                        "showTopBanner",           "showBottomBanner",
                                        "bannerEnabled",           "BackButtonClicked"};

// The three expected logs of the availability query, in order. They share the first line. The
// second tells whether the method was found, and the third appears only when the host answers
// true.
const std::vector<std::string> kAvailableLines = {" Befor ..... AdCall-jni Method Called on .....",
                                                  "AdCall-jni Method Called on .....",
                                                  " Full Page is Loaded "};
const std::vector<std::string> kNotLoadedLines = {" Befor ..... AdCall-jni Method Called on .....",
                                                  "AdCall-jni Method Called on ....."};
const std::vector<std::string> kMissingLines = {
    " Befor ..... AdCall-jni Method Called on .....",
    "Static Method Not Available in Java Class.. Plz Define "};

// One fire-and-forget ad call and the host method it must end in. The two names differ in two
// rows: showFullScreenAd reaches showInterstitial, and showSmallBanner reaches bannerEnabled.
struct VoidOp {
  const char* name;
  void (*op)(HostBridge&, Log&);
  const char* host_method;
};

const VoidOp kVoidOps[] = {
    {"showFullScreenAd", AdCall_Jni::showFullScreenAd, "showInterstitial"},
    {"showTopBanner", AdCall_Jni::showTopBanner, "showTopBanner"},
    {"showBottomBanner", AdCall_Jni::showBottomBanner, "showBottomBanner"},
    {"showSmallBanner", AdCall_Jni::showSmallBanner, "bannerEnabled"},
    {"BackButtonClicked", AdCall_Jni::BackButtonClicked, "BackButtonClicked"},
};

class AdCallTest : public ::testing::Test {
 protected:
  // The port is built on the desktop host's env in the constructor body, when all members already
  // exist.
  AdCallTest() { bridge.setPort(std::make_unique<JniHost>(desktop.env())); }

  // Keeps one tag's lines, in order. The desktop host writes to the same log as the ad calls in
  // some tests, so the tag is what tells them apart.
  std::vector<std::string> lines(const std::string& tag) const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) {
      if (line.tag == tag) out.push_back(line.text);
    }
    return out;
  }
  int totalHostCalls() const {
    int total = 0;
    for (const char* m : kHostMethods) total += desktop.calls(m);
    return total;
  }

  // The bridge reads this through its clock function at each lookup, so a test sets it before the
  // call whose time it checks.
  double now = 0;
  Log log;
  // Declared before the bridge, so it is destroyed after it: the port inside the bridge never
  // outlives the env it was given.
  DesktopHost desktop{log};
  HostBridge bridge{"org/cradle/game/AppActivity", [this] { return now; }};
};

TEST_F(AdCallTest, EachVoidOperationCallsOnlyItsHostMethodOnceAndLogsNothing) {
  for (const VoidOp& op : kVoidOps) {
    SCOPED_TRACE(op.name);
    // The desktop host logs to the fixture's log, so this separate one holds just what the
    // operation itself writes.
    Log op_log;
    int before = totalHostCalls();
    int own_before = desktop.calls(op.host_method);

    op.op(bridge, op_log);

    EXPECT_EQ(desktop.calls(op.host_method), own_before + 1);
    // Own count up by one and total up by one together mean that no other listed method was
    // called.
    EXPECT_EQ(totalHostCalls(), before + 1);
    EXPECT_TRUE(op_log.lines().empty());
    EXPECT_EQ(desktop.liveLocalRefs(), 0) << "class reference not deleted";
    ASSERT_FALSE(bridge.calls().empty());
    EXPECT_EQ(bridge.calls().back().method, op.host_method);
    EXPECT_TRUE(bridge.calls().back().found);
  }
  EXPECT_TRUE(lines("AdCall_Jni").empty());
}

TEST_F(AdCallTest, EveryFullScreenAdReachesTheHostOnce) {
  for (int i = 1; i <= 3; ++i) {
    AdCall_Jni::showFullScreenAd(bridge, log);
    EXPECT_EQ(desktop.calls("showInterstitial"), i);
  }
  // These lines come from the host, one for each call it receives, and not from the ad call.
  EXPECT_EQ(lines("DesktopHost"), std::vector<std::string>(3, "showInterstitial()"));
}

TEST_F(AdCallTest, FullPageAdAnswerAndLogLinesFollowTheHost) {
  struct Case {
    bool available;
    std::vector<std::string> lines;
  };
  // Both cases use the same host and bridge but a fresh log, so the second case's two lines are
  // not mixed with the first case's three.
  const Case cases[] = {{true, kAvailableLines}, {false, kNotLoadedLines}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    Log case_log;
    desktop.setInterstitialAvailable(c.available);

    EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(bridge, case_log), c.available);

    std::vector<std::string> texts;
    for (const auto& line : case_log.lines()) {
      EXPECT_EQ(line.tag, "AdCall_Jni");
      EXPECT_EQ(line.priority, engine::LogPriority::kDebug);
      texts.push_back(line.text);
    }
    EXPECT_EQ(texts, c.lines);
    EXPECT_EQ(desktop.liveLocalRefs(), 0);
  }
  EXPECT_EQ(desktop.calls("isInterstitialAvailable"), 2);
}

// Three lookups at 1.5, 2.25 and 3. The port is removed before the last one, which must still be
// recorded, with its time and name but with found false.
TEST_F(AdCallTest, LookupsAreRecordedWithTheClockAndFoundFlag) {
  now = 1.5;
  AdCall_Jni::showFullScreenAd(bridge, log);
  now = 2.25;
  AdCall_Jni::isFull_PageAdAvailable(bridge, log);
  bridge.setPort(nullptr);
  now = 3;
  AdCall_Jni::BackButtonClicked(bridge, log);

  const auto& calls = bridge.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].t, 1.5);
  EXPECT_EQ(calls[0].method, "showInterstitial");
  EXPECT_TRUE(calls[0].found);
  EXPECT_EQ(calls[1].t, 2.25);
  EXPECT_EQ(calls[1].method, "isInterstitialAvailable");
  EXPECT_TRUE(calls[1].found);
  EXPECT_EQ(calls[2].t, 3);
  EXPECT_EQ(calls[2].method, "BackButtonClicked");
  EXPECT_FALSE(calls[2].found);
}

TEST_F(AdCallTest, WithoutAPortNothingReachesTheHost) {
  bridge.setPort(nullptr);
  // The host would answer true if it were reached, so the false below can come only from the
  // failed lookup.
  desktop.setInterstitialAvailable(true);
  for (const VoidOp& op : kVoidOps) op.op(bridge, log);

  EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(bridge, log));

  EXPECT_EQ(totalHostCalls(), 0);
  // These two lines are the query's alone: the five void operations failed their lookups too and
  // wrote nothing. Together they make the six records checked next.
  EXPECT_EQ(lines("AdCall_Jni"), kMissingLines);
  ASSERT_EQ(bridge.calls().size(), 6u);
  for (const auto& call : bridge.calls()) EXPECT_FALSE(call.found) << call.method;
}

TEST_F(AdCallTest, AHostThatThrowsLeavesNothingPending) {
  desktop.setThrowing(true);
  // With the host set to answer true, a false answer shows that the exception decided the result.
  desktop.setInterstitialAvailable(true);
  for (const VoidOp& op : kVoidOps) {
    SCOPED_TRACE(op.name);
    op.op(bridge, log);
    EXPECT_EQ(desktop.calls(op.host_method), 1);
    EXPECT_FALSE(desktop.exceptionPending());
  }

  EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(bridge, log));
  EXPECT_FALSE(desktop.exceptionPending());
  // The method was found and called, so the log is the "not loaded" one and not the "not
  // available" one.
  EXPECT_EQ(lines("AdCall_Jni"), kNotLoadedLines);
  EXPECT_EQ(desktop.liveLocalRefs(), 0);
}

}  // namespace
}  // namespace cradle
