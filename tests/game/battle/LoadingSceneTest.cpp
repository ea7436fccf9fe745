// The loading scene: what a level loads, the chain to the battle with one refresh per loaded
// image and file, the progress figures, and the start-up reaching a battle headless.
#include <gtest/gtest.h>

#include "DataManager.h"
#include "Game.h"
#include "GameFixture.h"
#include "Global.h"
#include "ResourcePool.h"
#include "SoundManager.h"
#include "data/BattleAnimationSet.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Audio.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Animation.h"
#include "engine/skeleton/SkeletonStore.h"
#include "layers/GameLayer.h"
#include "scenes/LoadingScene.h"
#include "scenes/RunningScene.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/Harness.h"

namespace {

using LoadingSceneTest = battle_test::GameFixture;
using battle_test::inBattle;

// The scene is only constructed here, never run: the lists, the analytics event and the log line
// come from the constructor, while the resource pool has to wait until the scene is entered.
TEST_F(LoadingSceneTest, ListsTheLevelsImagesAndFilesAndReportsTheStartAtOnce) {
    auto scene = engine::makeRef<LoadingScene>();
    EXPECT_EQ(analytics->count(engine::Analytics::Kind::LevelStart, "level1"), 1);
    // Guards the index 5 used below, where the level's own map image stands.
    ASSERT_GE(scene->_res.size(), 6u);
    EXPECT_EQ(scene->_res[0], "res/image/bullet.png");
    EXPECT_EQ(scene->_res[5], "res/image/map/1.png");
    // The two lists run in parallel: the entry at the same index is the image path without its
    // extension.
    EXPECT_EQ(scene->_resToFrame[5], "res/image/map/1");
    EXPECT_EQ(scene->_res.size(), scene->_resToFrame.size());
    ASSERT_GT(scene->_armatures.size(), 8u);
    EXPECT_EQ(scene->_armatures[0], "res/effect/violent/violent.ExportJson");
    EXPECT_EQ(scene->_armatures[7], "res/effect/Shockwave/Shockwave.ExportJson");
    // Each fighter file once, however many entries use it.
    std::set<std::string> files(scene->_armatures.begin(), scene->_armatures.end());
    // A set drops duplicates, so equal sizes mean that no file is listed twice.
    EXPECT_EQ(files.size(), scene->_armatures.size());
    EXPECT_TRUE(h().log().contains("正在进入关卡..."));
    EXPECT_EQ(g_resourcePool, nullptr);  // made on entering
}

TEST_F(LoadingSceneTest, LoadsOneByOneThenReplacesItselfWithTheBattle) {
    auto scene = engine::makeRef<LoadingScene>();
    // Each image and each skeleton file counts as one loading step, and the number of refreshes is
    // later compared with this sum.
    const size_t total = scene->_res.size() + scene->_armatures.size();
    h().runScene(scene);
    ASSERT_NE(g_resourcePool, nullptr);
    h().runFor(0.45);
    EXPECT_TRUE(refreshes().empty());  // the chain starts 0.5 s after entering
    ASSERT_TRUE(h().runUntil(inBattle, 30));
    const auto shown = refreshes();
    // Fewer refreshes would mean a skipped step, more a repeated one. The figures may repeat but
    // must not fall, and the last one is 100.
    ASSERT_EQ(shown.size(), total);
    EXPECT_EQ(shown.back(), "100");
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    EXPECT_EQ(h().log().count("[LoadingScene:onArmatureFinished]: enter running scene"), 1);
    EXPECT_EQ(h().log().count("[TestScene:init]:---------------------"), 1);
    EXPECT_NE(g_gameLayer, nullptr);
    EXPECT_NE(g_resourcePool, nullptr);
    // The battle sounds, preloaded in order after the switch was asked for.
    auto preloads = rec->files(engine::RecordingAudio::Op::PreloadEffect);
    // Makes sure there is something to look at before front and back are used.
    ASSERT_GE(preloads.size(), 12u);
    EXPECT_EQ(preloads.front(), sm->table().at("bomb").file);
    EXPECT_EQ(preloads.back(), sm->table().at("star").file);
    // The shared frame animations are in the cache.
    for (const BattleAnimation& a : BattleAnimationSet::all()) {
        auto animation = engine::AnimationStore::instance().get(a.name);
        // Has to stop the test on a missing animation, since the next lines read through the
        // pointer.
        ASSERT_NE(animation, nullptr) << a.name;
        EXPECT_EQ(static_cast<int>(animation->frames().size()), a.count) << a.name;
        EXPECT_NEAR(animation->duration(), a.seconds, 1e-5) << a.name;
    }
    h().runFor(1);
    // One more second in the battle must not bring a late refresh from the finished chain.
    EXPECT_EQ(refreshes().size(), total);  // nothing came twice
    h().runScene();
    EXPECT_EQ(g_resourcePool, nullptr);  // the director's exit empties it
}

TEST(LoadingProgress, BarAndDigitsFollowTheCounters) {
    struct Case {
        int image, armature, images, armatures, percent;
    };
    // The percentage is the share of finished steps, rounded down: 1 of 19 is 5.26 and gives 5, 7
    // of 19 is 36.8 and gives 36, 8 of 19 gives 42. With nothing to load it is 100, which avoids a
    // division by zero.
    for (Case c : {Case{1, 0, 7, 12, 5}, Case{7, 0, 7, 12, 36}, Case{7, 1, 7, 12, 42},
                   Case{7, 12, 7, 12, 100}, Case{0, 0, 0, 0, 100}})
        EXPECT_EQ(LoadingScene::loadPercent(c.image, c.armature, c.images, c.armatures), c.percent)
            << c.image << "+" << c.armature;
}

// Starts the game without the battle fixture, so Game itself has to set up what the battle needs.
// Files are written to a temporary directory, set only after the base class has done its own
// set-up.
struct BattleStartup : engine::test::HeadlessTest {
    game_test::TempDir dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::FileSystem::instance().setWritableDir(dir.path());
    }
    void TearDown() override {
        // The running scene ends first, while the temporary directory is still the writable one;
        // then the setting is reset, and the base class finishes last.
        h().runScene();
        engine::FileSystem::instance().setWritableDir("");
        HeadlessTest::TearDown();
    }
};

TEST_F(BattleStartup, TheStartReachesLevelOneAndPlaysIt) {
    Game game;
    // Has to come before init, which starts the game; the start then reaches level 1 without any
    // input from the test.
    game.setEnterMain(false);
    game.init();
    ASSERT_TRUE(h().runUntil(inBattle, 30));
    EXPECT_EQ(g_dm->_runTime.curLevel, 1);
    ASSERT_NE(g_gameLayer, nullptr);
    ASSERT_TRUE(h().runUntil([&] { return g_gameLayer->_curWave >= 1; }, 15));
    // Nobody steers the hero in these 20 s, so the test asks only that at least wave 1 was reached
    // and no error was logged.
    h().runFor(20);
    EXPECT_GE(g_gameLayer->_curWave, 1);
    EXPECT_TRUE(h().errors().empty());
}

}  // namespace
