// The road through tasks and mail as a player takes it: a record with one win and one mail,
// the game started, the mail opened and claimed, the tasks opened and claimed, and the record
// on disk. The frames along the way are drawn; with SHOOTER_SCREENSHOT_DIR set they are kept
// there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "DataManager.h"
#include "Game.h"
#include "Global.h"
#include "TaskManager.h"
#include "config/Config.h"
#include "engine/platform/FileSystem.h"
#include "scenes/MainScene.h"
#include "tests/game/GameTestUtil.h"
#include "tests/support/Harness.h"
#include "ui/EmailPop.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UITaskLayer.h"

namespace {

struct RoadFixture : engine::test::HeadlessTest {
    game_test::TempDir dir;
    engine::AppOptions harnessOptions() const override {
        engine::AppOptions o = engine::test::Harness::headlessOptions();
        o.screenshot = dir.file("unused.png");  // an offscreen renderer to draw with
        return o;
    }
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::FileSystem::instance().setWritableDir(dir.path());
    }
    void TearDown() override {
        engine::FileSystem::instance().setWritableDir("");
        HeadlessTest::TearDown();
    }
    void shot(const std::string& name) {
        const char* keep = std::getenv("SHOOTER_SCREENSHOT_DIR");
        std::string path = keep ? std::string(keep) + "/" + name : dir.file(name);
        EXPECT_TRUE(h().app().saveScreenshot(path)) << path;
    }
    PlayerRecord onDisk() const {
        auto j = SignedSaveFile::decode(game_test::slurp(dir.file("data.dat")), SAVE_DIGEST_KEY);
        return j ? recordFromJson(*j) : PlayerRecord{};
    }
    static engine::Vec2 centre(const engine::Node* n) {
        return engine::test::Harness::centreOf(*n);
    }
};

}  // namespace

TEST_F(RoadFixture, OneWinAMailThenTheTasksAndTheRecordOnDisk) {
    PlayerRecord start;
    {
        DataManager dm(dir.path(), engine::Director::get().scheduler());
        dm.loadData();
        dm._data.unlockLevel = 2;
        dm._data.MapStarLevel = {{"1", 3}};
        dm._data.emailNum = 1;
        dm._data.emailRewardList = {100003};
        dm.saveData(true);
        start = dm._data;
    }
    h().runFor(1.1);

    Game game;
    game.init();
    ASSERT_NE(g_tm, nullptr);
    EXPECT_EQ(g_tm->curTasklist.size(), 4u);
    h().step();
    MainScene* menu = g_MainScene;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->MapLayer->tasktitle->isVisible());  // the win's task waits
    h().runFor(0.5);
    shot("menu.png");

    // The mail: 50 gold and 1 power.
    h().tap(centre(menu->MainLayer->letterBtn));
    h().runFor(0.3);
    shot("mail.png");
    EmailPop* pop = nullptr;
    for (const auto& c : menu->children())
        if (auto* p = dynamic_cast<EmailPop*>(c.get())) pop = p;
    ASSERT_NE(pop, nullptr);
    h().tap(centre(pop->Panel_receive));
    h().runFor(0.15);
    shot("mail_claimed.png");
    h().runFor(0.5);

    // The tasks: chain 1's "pass level 1" pays a shield and a kill bomb.
    h().tap(centre(menu->MapLayer->taskBtn));
    h().runFor(0.3);
    shot("tasks.png");
    UITaskLayer* tasks = menu->TaskLayer;
    ASSERT_TRUE(tasks->isVisible());
    auto* claim = engine::findWidget(tasks->ListView_task->item(0), "Panel_goto");
    ASSERT_NE(claim, nullptr);
    h().tap(centre(claim));
    h().runFor(0.3);
    shot("tasks_claimed.png");
    h().runFor(1.2);

    PlayerRecord saved = onDisk();
    EXPECT_EQ(saved.gold, start.gold + 50);
    EXPECT_EQ(saved.power, start.power + 1);
    EXPECT_EQ(saved.emailNum, 0);
    EXPECT_TRUE(saved.emailRewardList.empty());
    EXPECT_EQ(saved.CurTask, (std::vector<int>{2, 101, 201, 301}));
    EXPECT_EQ(saved.TaskStuta, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(saved.toolOwnedList.at("kill").num, start.toolOwnedList.at("kill").num + 1);
    EXPECT_EQ(saved.toolOwnedList.at("protect").num, start.toolOwnedList.at("protect").num + 1);
    EXPECT_FALSE(menu->MapLayer->tasktitle->isVisible());
}
