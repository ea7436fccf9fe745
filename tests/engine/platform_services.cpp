// Platform name, Android bridge, analytics and the crash-reporter hook.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/Platform.h"

using engine::Analytics;
using engine::BridgeResult;
using engine::LogCapture;
using engine::RecordingAnalytics;
using Kind = Analytics::Kind;
using Record = Analytics::Record;

namespace {

// Exercises four replaceable services: the platform name, the Java bridge, analytics and the crash
// hook. All four are process-wide settings, so a test swaps in a recording or scripted version,
// drives it through the public calls and then puts the earlier state back; leaving its own behind
// would change the tests run after it. LogCapture collects the lines written while it is in scope,
// which is how silence and one line per call are checked.
const std::string kActivity = "com/example/shooter/AppActivity";
const std::string kText = "()Ljava/lang/String;";

TEST(PlatformName, BuiltNameUnlessSet) {
    // The expected name is that of a Linux build; std::nullopt drops the override and brings it
    // back.
    EXPECT_EQ(engine::platformName(), "linux");
    engine::setPlatformName("android");
    EXPECT_EQ(engine::platformName(), "android");
    engine::setPlatformName(std::nullopt);
    EXPECT_EQ(engine::platformName(), "linux");
}

TEST(AndroidBridge, EveryCallFailsOffAndroidWithOneLogLine) {
    auto bridge = engine::createPlatformBridge();
    LogCapture logs;
    BridgeResult key = bridge->callStatic(kActivity, "getKey", {}, kText);
    BridgeResult back = bridge->callStatic(kActivity, "onBackKey", {}, "()Z");
    EXPECT_FALSE(key.ok);
    EXPECT_FALSE(back.ok);
    EXPECT_FALSE(back.asBool()) << "a failed call reads as false";
    ASSERT_EQ(logs.lines().size(), 2u);
    // The second line belongs to the second call, so the log names the method that failed.
    EXPECT_NE(logs.lines()[1].find("onBackKey"), std::string::npos);
}

TEST(AndroidBridge, ScriptedAnswersPerClassAndMethod) {
    engine::ScriptedBridge bridge;
    bridge.answer(kActivity, "getKey", std::string("k-123"));
    bridge.answer(kActivity, "onBackKey", true);
    bridge.answer("other/Class", "onBackKey", false);

    BridgeResult key = bridge.callStatic(kActivity, "getKey", {}, kText);
    EXPECT_TRUE(key.ok);
    EXPECT_EQ(key.asString(), "k-123");
    EXPECT_FALSE(key.asBool(false)) << "a text is not a boolean";
    EXPECT_TRUE(bridge.callStatic(kActivity, "onBackKey", {}, "()Z").asBool());
    // Success and value are separate: this answer is a successful call that returns false, so the
    // true default passed to asBool on the next line must not replace it.
    EXPECT_TRUE(bridge.callStatic("other/Class", "onBackKey", {}, "()Z").ok);
    EXPECT_FALSE(bridge.callStatic("other/Class", "onBackKey", {}, "()Z").asBool(true));
    EXPECT_FALSE(bridge.callStatic(kActivity, "getChannel", {}, kText).ok) << "never answered";

    bridge.fail(kActivity, "getKey");
    // fail overrides the answer given earlier for the same class and method.
    EXPECT_FALSE(bridge.callStatic(kActivity, "getKey", {}, kText).ok);

    bridge.callStatic(kActivity, "show", {1, std::string("x")}, "(ILjava/lang/String;)V");
    // Seven calls, counting the unanswered getChannel and the failed getKey: a call is recorded
    // whatever its result. The three onBackKey calls are counted by method name across both
    // classes.
    ASSERT_EQ(bridge.calls().size(), 7u);
    EXPECT_EQ(bridge.calls().back().args, (std::vector<engine::BridgeValue>{1, std::string("x")}));
    EXPECT_EQ(bridge.calls().back().signature, "(ILjava/lang/String;)V");
    EXPECT_EQ(bridge.count("onBackKey"), 3);
}

TEST(AndroidBridge, TheSlotHoldsTheInstalledBridge) {
    auto scripted = std::make_unique<engine::ScriptedBridge>();
    scripted->answer(kActivity, "isSDKExitShow", true);
    auto previous = engine::setAndroidBridge(std::move(scripted));
    EXPECT_TRUE(engine::androidBridge().callStatic(kActivity, "isSDKExitShow", {}, "()Z").ok);
    // The slot is global, so the old bridge goes back for later tests; the scripted one is
    // returned here and destroyed.
    engine::setAndroidBridge(std::move(previous));
    LogCapture logs;
    EXPECT_FALSE(engine::androidBridge().callStatic(kActivity, "isSDKExitShow", {}, "()Z").ok);
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST(Analytics, EmptyKeyDoesNothingButSaySo) {
    RecordingAnalytics a;
    LogCapture logs;
    a.start("", "channel");
    a.event("get_bisha");
    a.levelStart("level1");
    EXPECT_FALSE(a.started());
    EXPECT_TRUE(a.records().empty()) << "nothing reaches a service that never started";
    // start writes the one line; the event and level calls after it add none.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("must not be empty"), std::string::npos);
}

TEST(Analytics, StartedServiceGetsEveryCallWithALogLineEach) {
    RecordingAnalytics a;
    LogCapture logs;
    a.start("secret-key", "store");
    a.event("get_bisha");
    a.event("shengji_40006", "3");
    a.event("package_5", "chufa");
    a.levelStart("level1");
    a.levelFinish("level1");
    a.levelFail("level2");
    a.currencyGranted(1500, 2);
    const std::vector<Record> expected = {
        {Kind::Start, "secret-key", "store"}, {Kind::Event, "get_bisha", ""},
        {Kind::Event, "shengji_40006", "3"},  {Kind::Event, "package_5", "chufa"},
        {Kind::LevelStart, "level1", ""},     {Kind::LevelFinish, "level1", ""},
        {Kind::LevelFail, "level2", ""},      {Kind::CurrencyGranted, "", "", 1500, 2},
    };
    EXPECT_EQ(a.records(), expected);
    EXPECT_EQ(a.count(Kind::Event), 3);
    EXPECT_EQ(a.count(Kind::Event, "package_5"), 1);
    EXPECT_EQ(logs.lines().size(), expected.size());
    EXPECT_FALSE(logs.contains("secret-key")) << "the key stays out of the log";
    EXPECT_TRUE(logs.contains("[Analytics] currencyGranted\t1500\t2"));
}

TEST(Analytics, TheSlotIsSilentUntilSet) {
    LogCapture logs;
    engine::analytics().event("x");
    EXPECT_TRUE(logs.lines().empty());
    auto rec = std::make_unique<RecordingAnalytics>();
    // Taken before the move, because rec is null afterwards. It is valid only while the slot owns
    // the object, so the count is read before the last line puts the previous service back.
    RecordingAnalytics* r = rec.get();
    auto previous = engine::setAnalytics(std::move(rec));
    engine::analytics().start("k", "c");
    engine::analytics().event("x");
    EXPECT_EQ(r->count(Kind::Event, "x"), 1);
    engine::setAnalytics(std::move(previous));
}

TEST(CrashReporter, CalledOnlyWhenPresent) {
    EXPECT_FALSE(engine::hasCrashReporter());
    EXPECT_FALSE(engine::reportCrash("boom", "trace"));

    std::vector<std::pair<std::string, std::string>> reports;
    // The hook is replaced during its own call, so reportCrash must keep the running callable
    // alive until it returns. The removal also means that no later report can write to the local
    // reports once it is gone.
    engine::setCrashReporter([&](const std::string& e, const std::string& t) {
        reports.emplace_back(e, t);
        engine::setCrashReporter({});  // a hook may remove itself while it runs
    });
    EXPECT_TRUE(engine::hasCrashReporter());
    EXPECT_TRUE(engine::reportCrash("attempt to index nil", "#0 main\n#1 start"));
    // The first report removed the hook, so this one finds none and the list stays at one entry.
    EXPECT_FALSE(engine::reportCrash("again", ""));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "attempt to index nil");
    EXPECT_EQ(reports[0].second, "#0 main\n#1 start");
}

}  // namespace
