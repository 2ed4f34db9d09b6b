// The ad bridge against Java host classes in a real JVM: lookups, calls, the exceptions a
// missing class, a missing method or a throwing method raise, and the class references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/log/log.h"
#include "game/shared/ad_call_jni.h"
#include "host/android/jni_host.h"
#include "tests/jni/counting_env.h"
#include "tests/jni/jvm.h"

namespace cradle::jvm {
namespace {

using engine::HostBridge;
using engine::Log;

// These are also the stems of the Java counter fields: hostCalls() appends "Calls", so
// showInterstitial is counted in showInterstitialCalls.
constexpr const char* kMethods[] = {"isInterstitialAvailable", "showInterstitial",
                                    "showTopBanner",           "showBottomBanner",
                                    "bannerEnabled",           "BackButtonClicked"};
// SetUp() resets each of these, so a new host class with counters belongs in this list and needs a
// static reset() method.
constexpr const char* kHostClasses[] = {"FullHost", "PartialHost", "ThrowingHost"};

const std::vector<std::string> kLoadedLines = {" Befor ..... AdCall-jni Method Called on .....",
                                               "AdCall-jni Method Called on .....",
                                               " Full Page is Loaded "};
// Differs from kMissingLines in the second line: here the method was found and its answer was
// false, there the lookup itself failed.
const std::vector<std::string> kNotLoadedLines = {" Befor ..... AdCall-jni Method Called on .....",
                                                  "AdCall-jni Method Called on ....."};
const std::vector<std::string> kMissingLines = {
    " Befor ..... AdCall-jni Method Called on .....",
    "Static Method Not Available in Java Class.. Plz Define "};

// A void ad call and the Java method that must receive it. No two rows share a host method, so
// after one pass over the table each count is exactly 1.
struct VoidOp {
  void (*op)(HostBridge&, Log&);
  const char* host_method;
};

const VoidOp kVoidOps[] = {
    {AdCall_Jni::showFullScreenAd, "showInterstitial"},
    {AdCall_Jni::showTopBanner, "showTopBanner"},
    {AdCall_Jni::showBottomBanner, "showBottomBanner"},
    {AdCall_Jni::showSmallBanner, "bannerEnabled"},
    {AdCall_Jni::BackButtonClicked, "BackButtonClicked"},
};

// Gives the slash form that FindClass expects: "FullHost" becomes "org/cradle/test/FullHost".
std::string classPath(const char* host_class) {
  return std::string("org/cradle/test/") + host_class;
}

// Works with two envs on one thread. The test inspects the Java classes through the JVM's own env,
// while the bridge goes through the counting env, so the fixture's own references and calls never
// enter the bridge's counts.
class AdCallJvmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here skips the test body, but TearDown() still runs, which is why it
    // checks env for null again.
    ASSERT_NE(env, nullptr) << "no JVM";
    // The test's own references live in this frame; the bridge's are counted separately.
    ASSERT_EQ(env->PushLocalFrame(32), JNI_OK);
    // The counters are static Java fields and outlive a test, since all tests share one JVM.
    // Without the reset, the exact counts below would depend on which tests ran before.
    for (const char* host_class : kHostClasses) {
      jclass cls = hostClass(host_class);
      env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "reset", "()V"));
      ASSERT_FALSE(env->ExceptionCheck()) << host_class;
      env->DeleteLocalRef(cls);
    }
    bridge.setPort(std::make_unique<JniHost>(counting.env()));
  }
  void TearDown() override {
    if (env) env->PopLocalFrame(nullptr);
  }

  // Returns a local reference that the caller deletes. It uses the JVM's own env, so it does not
  // show in counting.liveLocalRefs().
  jclass hostClass(const char* host_class) {
    jclass cls = env->FindClass(classPath(host_class).c_str());
    EXPECT_NE(cls, nullptr) << host_class;
    return cls;
  }
  void useHost(const char* host_class) { bridge.setActivityClass(classPath(host_class)); }

  // The host's own count of calls to `method`; 0 for a method the class does not have.
  int hostCalls(const char* host_class, const char* method) {
    jclass cls = hostClass(host_class);
    // A missing field gives null and raises a Java exception. It is cleared below, or
    // expectClean() would blame the bridge for it and later JNI calls would run over it.
    jfieldID field = env->GetStaticFieldID(cls, (std::string(method) + "Calls").c_str(), "I");
    int calls = 0;
    if (field) {
      calls = env->GetStaticIntField(cls, field);
    } else {
      env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
    return calls;
  }
  // Methods the class lacks add 0, so the sum also works for PartialHost.
  int allHostCalls(const char* host_class) {
    int total = 0;
    for (const char* m : kMethods) total += hostCalls(host_class, m);
    return total;
  }
  // Sets the static field on FullHost alone; the other hosts are not affected.
  void setInterstitialAvailable(bool available) {
    jclass cls = hostClass("FullHost");
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, "interstitialAvailable", "Z"),
                               available ? JNI_TRUE : JNI_FALSE);
    env->DeleteLocalRef(cls);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& line : log.lines()) out.push_back(line.text);
    return out;
  }
  // Nothing pending, every class reference deleted, no JNI call made over a pending error.
  void expectClean() {
    // A pending exception belongs to the thread, not to the env object, so the JVM's own env sees
    // what the bridge left behind.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(counting.liveLocalRefs(), 0);
    EXPECT_EQ(counting.callsWithExceptionPending(), 0);
  }

  // The order matters: counting is built from env, and the bridge, declared last, is destroyed
  // first, so its port goes before the counting env it uses. With no JVM, counting merely stores
  // the null pointer and SetUp() stops the test.
  JNIEnv* env = testEnv();
  CountingEnv counting{env};
  Log log;
  HostBridge bridge{classPath("FullHost"), [] { return 0.0; }};
};

TEST_F(AdCallJvmTest, EveryFullScreenAdCallsShowInterstitialOnce) {
  for (int i = 1; i <= 3; ++i) {
    AdCall_Jni::showFullScreenAd(bridge, log);
    EXPECT_EQ(hostCalls("FullHost", "showInterstitial"), i);
  }
  // The total equals the showInterstitial count, so no other listed method was called along the
  // way.
  EXPECT_EQ(allHostCalls("FullHost"), 3);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(bridge.calls().size(), 3u);
  EXPECT_TRUE(bridge.calls().back().found);
  expectClean();
}

TEST_F(AdCallJvmTest, EachVoidOperationReachesItsOwnHostMethod) {
  for (const VoidOp& op : kVoidOps) {
    SCOPED_TRACE(op.host_method);
    int before = allHostCalls("FullHost");

    op.op(bridge, log);

    EXPECT_EQ(hostCalls("FullHost", op.host_method), 1);
    // The counts add up over the loop: the total goes from 0 to 5, one per row, while each
    // method's own count stays at 1.
    EXPECT_EQ(allHostCalls("FullHost"), before + 1);
    expectClean();
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdCallJvmTest, FullPageAdAnswersWhatTheHostAnswers) {
  for (bool available : {true, false}) {
    SCOPED_TRACE(available);
    Log case_log;
    setInterstitialAvailable(available);

    EXPECT_EQ(AdCall_Jni::isFull_PageAdAvailable(bridge, case_log), available);

    std::vector<std::string> lines;
    for (const auto& line : case_log.lines()) lines.push_back(line.text);
    // Read from the case's own log, so the true case's third line cannot leak into the false case.
    EXPECT_EQ(lines, available ? kLoadedLines : kNotLoadedLines);
    expectClean();
  }
  EXPECT_EQ(hostCalls("FullHost", "isInterstitialAvailable"), 2);
}

TEST_F(AdCallJvmTest, AHostWithoutShowInterstitialIsSkippedSilently) {
  useHost("PartialHost");

  AdCall_Jni::showFullScreenAd(bridge, log);

  // PartialHost has no showInterstitial. The failed lookup is seen only in the bridge's record,
  // since a void operation logs nothing when its method is missing.
  EXPECT_EQ(allHostCalls("PartialHost"), 0);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(bridge.calls().size(), 1u);
  EXPECT_FALSE(bridge.calls()[0].found);
  expectClean();

  // The class itself was found: its other methods still answer.
  AdCall_Jni::showTopBanner(bridge, log);
  EXPECT_EQ(hostCalls("PartialHost", "showTopBanner"), 1);
  expectClean();
}

TEST_F(AdCallJvmTest, AHostWithoutTheAvailabilityMethodAnswersFalse) {
  useHost("PartialHost");

  EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(bridge, log));

  // Unlike the void operations, the query does log a failed lookup.
  EXPECT_EQ(texts(), kMissingLines);
  EXPECT_EQ(allHostCalls("PartialHost"), 0);
  expectClean();
}

// Switches the class between calls on one bridge. A method kept from the first call would make the
// second one count as found and bring FullHost to 3; the expected result is found, not found,
// found, with 2 calls on FullHost.
TEST_F(AdCallJvmTest, EachCallLooksTheCurrentHostClassUpAfresh) {
  AdCall_Jni::showFullScreenAd(bridge, log);
  useHost("PartialHost");
  AdCall_Jni::showFullScreenAd(bridge, log);
  useHost("FullHost");
  AdCall_Jni::showFullScreenAd(bridge, log);

  EXPECT_EQ(hostCalls("FullHost", "showInterstitial"), 2);
  ASSERT_EQ(bridge.calls().size(), 3u);
  EXPECT_TRUE(bridge.calls()[0].found);
  EXPECT_FALSE(bridge.calls()[1].found);
  EXPECT_TRUE(bridge.calls()[2].found);
  expectClean();
}

TEST_F(AdCallJvmTest, AMissingHostClassFailsEveryLookupQuietly) {
  useHost("NoSuchHost");

  for (const VoidOp& op : kVoidOps) {
    op.op(bridge, log);
    // Checked after each operation, so an exception left by one failed class lookup is reported at
    // that operation and not at a later one.
    expectClean();
  }
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(bridge, log));

  // Five void operations and one query make six failed lookups, but only the query writes to the
  // log.
  EXPECT_EQ(texts(), kMissingLines);
  ASSERT_EQ(bridge.calls().size(), 6u);
  for (const auto& call : bridge.calls()) EXPECT_FALSE(call.found) << call.method;
  expectClean();
}

TEST_F(AdCallJvmTest, AThrowingHostLeavesNoExceptionPending) {
  useHost("ThrowingHost");

  for (const VoidOp& op : kVoidOps) {
    SCOPED_TRACE(op.host_method);
    op.op(bridge, log);
    // The count shows that the Java method was really entered before it threw, and that the call
    // was not tried again.
    EXPECT_EQ(hostCalls("ThrowingHost", op.host_method), 1);
    expectClean();
  }
  EXPECT_FALSE(AdCall_Jni::isFull_PageAdAvailable(bridge, log));

  EXPECT_EQ(hostCalls("ThrowingHost", "isInterstitialAvailable"), 1);
  // The method exists, so a throw ends in the same log as a plain false answer, without the "not
  // available" line.
  EXPECT_EQ(texts(), kNotLoadedLines);
  expectClean();
}

}  // namespace
}  // namespace cradle::jvm
