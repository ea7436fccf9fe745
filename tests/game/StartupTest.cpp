// The start-up: first and second launch, the two writes of a first start, the globals, and the
// error handler's output.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "DataManager.h"
#include "Game.h"
#include "GameTestUtil.h"
#include "Global.h"
#include "SoundManager.h"
#include "config/Config.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/FrameCache.h"
#include "scenes/MainScene.h"
#include "tests/support/Harness.h"

namespace {

// Starts the game in a temporary save folder and checks what reaches the disk, the globals and the
// log, then tests the error handler, the analytics start and the set-up values on their own. Saves
// are followed in two ways: this log text counts the writes, and decoding data.dat shows what they
// stored. Several cases put the game in an inner scope, because its end is part of what they
// check. Replaced engine services are global, so the tests put them back or clear them.
constexpr const char* kWrite = "GameState.save() - rename successed";

struct StartupFixture : engine::test::HeadlessTest {
    game_test::TempDir dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        // Must come before a Game is made, so that it loads and saves in this test's own folder;
        // dir is a member and outlives TearDown.
        engine::FileSystem::instance().setWritableDir(dir.path());
    }
    void TearDown() override {
        engine::FileSystem::instance().setWritableDir("");
        HeadlessTest::TearDown();
    }
    // Reads the launch count from the file and not from memory. It gives -1 when the file does not
    // decode, which no expected count can match.
    int savedLaunches() const {
        auto j = SignedSaveFile::decode(game_test::slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
        return j ? recordFromJson(*j).gameCount.enterGameTime : -1;
    }
};

}  // namespace

TEST_F(StartupFixture, FirstStartWritesAtOnceAndAgainASecondLater) {
    {
        // The inner scope ends this game before the second one starts, so the globals can be
        // checked as cleared and the second launch has to load the file.
        Game game;
        game.init();
        ASSERT_NE(g_dm, nullptr);
        // g_data points into the data manager, so it cannot outlive g_dm; both are expected to be
        // null after the scope.
        EXPECT_EQ(g_data, &g_dm->_data);
        EXPECT_NE(g_sm, nullptr);
        EXPECT_EQ(&g_sm->table(), &Sound("other"));
        EXPECT_EQ(g_data->gameCount.enterGameTime, 1);
        // No frame has run yet, so this first write happened inside init itself.
        EXPECT_EQ(h().log().count(kWrite), 1);
        EXPECT_EQ(savedLaunches(), 1);
        EXPECT_EQ(g_dm->_runTime.curLevel, 0);  // the menu, not a level
        EXPECT_NE(g_MainScene, nullptr);        // published before it runs
        for (const char* f : {"map/Gold.png", "map/power.png", "map/tool1.png", "map/tool2.png"})
            EXPECT_NE(engine::FrameCache::instance().frame(f), nullptr) << f;
        // The scene is published by init but becomes the running one only once the director has
        // stepped.
        h().step();
        EXPECT_EQ(h().director().runningScene(), g_MainScene);
        // Just past the one-second delay, so the count goes from 1 to 2.
        h().runFor(1.1);
        EXPECT_EQ(h().log().count(kWrite), 2);
    }
    EXPECT_EQ(g_dm, nullptr);
    EXPECT_EQ(g_data, nullptr);

    Game second;
    second.init();
    // The first game stored 1; loading that and adding this launch gives 2.
    EXPECT_EQ(g_data->gameCount.enterGameTime, 2);
    EXPECT_EQ(savedLaunches(), 2);
}

TEST_F(StartupFixture, EndingTheGameWritesThePendingSave) {
    {
        Game game;
        game.init();
        g_data->gold = 4321;
        // No time is run after this call, so the new gold can reach the file only through the end
        // of the game.
        g_dm->saveData();
    }  // the delayed save would come a second later; the end writes it now
    // Read back from disk, since g_data is null once the game has ended.
    auto j = SignedSaveFile::decode(game_test::slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
    ASSERT_TRUE(j);
    EXPECT_EQ(recordFromJson(*j).gold, 4321);
}

TEST(ErrorHandler, WritesFourLinesBetweenDashes) {
    engine::LogCapture log;
    G_TRACKBACK("boom", "frame one\nframe two");
    // Entries are counted, not line breaks: the two-frame trace stays one entry, and the message
    // entry carries its own newline.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0], std::string(40, '-'));
    EXPECT_EQ(log.lines()[1], "GAME ERROR: boom\n");
    EXPECT_EQ(log.lines()[2], "frame one\nframe two");
    EXPECT_EQ(log.lines()[3], std::string(40, '-'));
}

TEST(ErrorHandler, HandsTheErrorToTheCrashReporterWhenPresent) {
    std::vector<std::pair<std::string, std::string>> got;
    engine::setCrashReporter(
        [&](const std::string& e, const std::string& t) { got.emplace_back(e, t); });
    G_TRACKBACK("bad", "trace");
    // Clears the reporter before got goes out of scope, as the lambda holds a reference to it; the
    // next error must then leave got at one pair.
    engine::setCrashReporter({});
    G_TRACKBACK("unseen", "trace");
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"bad", "trace"}}));
}

namespace {

// The platform seams of the analytics start, restored after each case.
struct AnalyticsStart : ::testing::Test {
    // Plain pointers to the scripted bridge and the recorder, which the engine owns once
    // installed; they are valid until TearDown swaps them out.
    engine::ScriptedBridge* bridge = nullptr;
    engine::RecordingAnalytics* rec = nullptr;
    std::unique_ptr<engine::AndroidBridge> oldBridge;
    std::unique_ptr<engine::Analytics> oldAnalytics;
    const std::string activity = "com/qov/muraxsmall/AppActivity";

    void SetUp() override {
        auto b = std::make_unique<engine::ScriptedBridge>();
        bridge = b.get();
        oldBridge = engine::setAndroidBridge(std::move(b));
        auto a = std::make_unique<engine::RecordingAnalytics>();
        rec = a.get();
        oldAnalytics = engine::setAnalytics(std::move(a));
    }
    void TearDown() override {
        // The cases set the platform name themselves, so the override is dropped here for
        // whichever test runs next.
        engine::setPlatformName(std::nullopt);
        engine::setAndroidBridge(std::move(oldBridge));
        engine::setAnalytics(std::move(oldAnalytics));
    }
};

}  // namespace

TEST_F(AnalyticsStart, OnAndroidBothAnswersStartAnalytics) {
    engine::setPlatformName("android");
    bridge->answer(activity, "getAnalyticsKey", std::string("K123"));
    bridge->answer(activity, "getAnalyticsChannel", std::string("store"));
    engine::LogCapture log;
    Game::startAnalytics();
    EXPECT_TRUE(engine::analytics().started());
    // Asserted, not just expected, because the next lines index the first record. The key arrives
    // as its name and the channel as its label.
    ASSERT_EQ(rec->count(engine::Analytics::Kind::Start), 1);
    EXPECT_EQ(rec->records()[0].name, "K123");
    EXPECT_EQ(rec->records()[0].label, "store");
    EXPECT_TRUE(log.contains("[Game:startAnalytics]: channel\tstore"));
    ASSERT_EQ(bridge->calls().size(), 2u);
    // The JNI form of a method that takes no arguments and returns a Java string.
    EXPECT_EQ(bridge->calls()[0].signature, "()Ljava/lang/String;");
}

TEST_F(AnalyticsStart, AFailedChannelCallOrAnotherPlatformStartsNothing) {
    engine::setPlatformName("android");
    bridge->answer(activity, "getAnalyticsKey", std::string("K123"));
    // Only the key has an answer, so the channel call fails; both calls are still made, and
    // analytics must not start on the key alone.
    Game::startAnalytics();
    EXPECT_FALSE(engine::analytics().started());
    EXPECT_EQ(bridge->calls().size(), 2u);

    engine::setPlatformName("linux");
    // Now both answers are scripted, so the platform name alone keeps analytics from starting, and
    // the call count stays at 2.
    bridge->answer(activity, "getAnalyticsChannel", std::string("store"));
    Game::startAnalytics();
    EXPECT_FALSE(engine::analytics().started());
    EXPECT_EQ(bridge->calls().size(), 2u);  // no bridge call off Android
}

// The folders and the window the game hands the engine; SHOOTER_RES and SHOOTER_DATA_DIR are
// read when the set-up is made.
TEST(GameSetUp, FoldersFromTheEnvironmentAndTheGamesWindow) {
    const std::vector<std::string> build = {SHOOTER_GEN_RES_DIR, SHOOTER_SOURCE_RES_DIR};
    ::setenv("SHOOTER_RES", "/extra/res", 1);
    ::setenv("SHOOTER_DATA_DIR", "/save/here", 1);
    engine::FileSystemSetup set = Game::fileSystemSetup();
    ::unsetenv("SHOOTER_RES");
    ::unsetenv("SHOOTER_DATA_DIR");
    // The extra folder goes ahead of the two build folders, which keep their order.
    EXPECT_EQ(set.resourceRoots, (std::vector<std::string>{"/extra/res", build[0], build[1]}));
    EXPECT_EQ(set.writableDir, "/save/here");

    // Made again with both variables unset, to show that the earlier values were not kept.
    set = Game::fileSystemSetup();
    EXPECT_EQ(set.resourceRoots, build);
    EXPECT_EQ(set.writableDir, "");
    EXPECT_EQ(set.organisation, "shooter");
    EXPECT_EQ(set.application, "shooter");

    engine::AppOptions run;
    run.headless = true;
    // The caller's headless choice is carried through while the game fills in its title and a 960
    // by 640 window.
    engine::AppOptions options = Game::appOptions(run);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.title, "shooter");
    EXPECT_EQ(options.width, 960);
    EXPECT_EQ(options.height, 640);
}
