// The result popup on its own: the stars, goal rows and gold of a result, what it writes into
// the record (best stars, unlock, mail, gold), and its two buttons with the continue checks and
// the rating question.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "config/PlayerRecord.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/GoldPop.h"
#include "ui/UIRoleLayer.h"
#include "ui/UIShopLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/Victory.h"

namespace battle_test {
namespace {

using Kind = engine::Analytics::Kind;

class VictoryTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The menu's power recovery stands still: the clock is pinned at the last step.
        engine::setWallSeconds(kNow);
        g_data->oldTime = kNow;
        scene = h().runScene();
        analytics->clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::clearWallSeconds();
    }
    static constexpr std::int64_t kNow = 1'700'000'000;

    // The popup of a result, shown on the running scene as the director shows it.
    Victory* result(bool success, int level, int kills, double seconds) {
        g_dm->_runTime.curLevel = level;
        g_dm->_runTime.enemy = kills;
        g_dm->_runTime.time = seconds;
        auto popup = Victory::create(engine::Json{{"success", success}});
        h().director().runningScene()->addChild(popup, 100);
        popup->showModal(true, true);
        return popup.get();
    }
    // The same, once its panel has popped in.
    Victory* shown(bool success, int level, int kills, double seconds) {
        Victory* v = result(success, level, kills, seconds);
        h().runFor(0.45);
        return v;
    }

    static std::string frameOf(const engine::Picture* p) {
        return p && !p->picture().empty() ? p->picture().name : std::string();
    }

    // The question on the running scene, or nullptr.
    GoldPop* question() {
        for (const auto& c : h().director().runningScene()->children())
            if (auto* box = dynamic_cast<GoldPop*>(c.get())) return box;
        return nullptr;
    }

    template <typename T>
    T* runningAfterAFrame() {
        h().step();
        return dynamic_cast<T*>(h().director().runningScene());
    }

    engine::RefPtr<engine::Scene> scene;
};

TEST_F(VictoryTest, StarsRowsAndGoldOfLevelOne) {
    const struct {
        bool success;
        int kills;
        double seconds;
        int stars;
        int gold;
        bool killMet, timeMet;
        const char* killText;
        const char* timeText;
    } cases[] = {
        {true, 30, 60.9, 3, 430, true, true, "消灭30/30台敌机", "60/60秒内通关"},
        {true, 29, 61, 1, 229, false, false, "消灭29/30台敌机", "61/60秒内通关"},
        {false, 35, 40, 0, 35, true, false, "消灭35/30台敌机", "40/60秒内通关"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        g_data->MapStarLevel.clear();
        const std::int64_t gold = g_data->gold;
        analytics->clear();
        Victory* v = result(c.success, 1, c.kills, c.seconds);
        if (c.success) {
            EXPECT_EQ(v->starNum, c.stars);  // a loss lights and keeps none
        }
        EXPECT_EQ(v->rewardGold, c.gold);
        EXPECT_EQ(v->Label_gold->string(), std::to_string(c.gold));
        ASSERT_NE(v->Label_num, nullptr);
        ASSERT_NE(v->Label_time, nullptr);
        EXPECT_EQ(v->Label_num->string(), c.killText);
        EXPECT_EQ(v->Label_time->string(), c.timeText);
        // A met goal's row is a copy of the first template, a missed one of the second.
        EXPECT_EQ(v->Panel_num->parent(), v->Panel_frame);
        EXPECT_EQ(frameOf(engine::findWidget<engine::Picture>(v->Panel_num, "Image_mark")),
                  c.killMet ? "frame/taskDone.png" : "frame/taskMiss.png");
        EXPECT_EQ(frameOf(engine::findWidget<engine::Picture>(v->Panel_time, "Image_mark")),
                  c.timeMet ? "frame/taskDone.png" : "frame/taskMiss.png");
        EXPECT_FALSE(v->Panel_task1->isVisible());
        EXPECT_FALSE(v->Panel_task2->isVisible());
        const char* lit = "frame/star02.png";
        EXPECT_EQ(frameOf(v->Image_star1) == lit, c.stars >= 1);
        EXPECT_EQ(frameOf(v->Image_star2) == lit, c.stars >= 2);
        EXPECT_EQ(frameOf(v->Image_star3) == lit, c.stars >= 3);
        EXPECT_EQ(frameOf(v->Image_title),
                  c.success ? "frame/victoryTitle.png" : "frame/failedTitle.png");
        EXPECT_EQ(frameOf(v->Image_25), c.success ? "frame/nextLevel.png" : "frame/restart.png");
        EXPECT_EQ(g_data->gold, gold + c.gold);
        EXPECT_EQ(analytics->count(c.success ? Kind::LevelFinish : Kind::LevelFail, "level1"), 1);
        ASSERT_EQ(analytics->count(Kind::CurrencyGranted), 1);
        EXPECT_EQ(analytics->records().back().amount, c.gold);
        EXPECT_EQ(analytics->records().back().source, 2);
        if (c.success)
            EXPECT_EQ(g_data->MapStarLevel.at("1"), c.stars);
        else
            EXPECT_EQ(g_data->MapStarLevel.count("1"), 0u);
        // Shown modal over a dim mask that ignores taps, its panel popping in.
        EXPECT_EQ(v->_mask->backgroundColorOpacity(), 100);
        EXPECT_FLOAT_EQ(v->Panel_1->scaleX(), 0.1f);
        h().runFor(0.5);
        EXPECT_FLOAT_EQ(v->Panel_1->scaleX(), 1.0f);
        h().tap({10, 10});
        EXPECT_NE(v->parent(), nullptr);
        h().runFor(0.3);
        // The offer to turn a loss into a win, 0.8 s after it opened.
        EXPECT_EQ(offers_test::shownPack(h().director().runningScene()), c.success ? 0 : 17);
        offers_test::closeOffer(h().director().runningScene());
        v->Close();
    }
    EXPECT_TRUE(h().errors().empty());
}

TEST_F(VictoryTest, UnlockMailAndBestStarsAreKeptAndSaved) {
    g_data->unlockLevel = 1;
    result(true, 1, 30, 30)->Close();
    EXPECT_EQ(g_data->unlockLevel, 2);
    EXPECT_EQ(g_data->MapStarLevel.at("1"), 3);
    ASSERT_EQ(g_data->emailNum, 1);
    ASSERT_EQ(g_data->emailRewardList.size(), 1u);
    EXPECT_GE(g_data->emailRewardList[0], 100001);
    EXPECT_LE(g_data->emailRewardList[0], 100005);
    // A worse replay of level 1: nothing unlocked again, the three stars kept.
    result(true, 1, 3, 300)->Close();
    EXPECT_EQ(g_data->unlockLevel, 2);
    EXPECT_EQ(g_data->MapStarLevel.at("1"), 3);
    // A loss unlocks and mails nothing.
    result(false, 2, 80, 10)->Close();
    EXPECT_EQ(g_data->unlockLevel, 2);
    EXPECT_EQ(g_data->emailNum, 2);  // the replay's mail
    // Three mails waiting: a win adds none. The last level unlocks nothing.
    g_data->unlockLevel = 21;
    result(true, 21, 1, 1)->Close();
    EXPECT_EQ(g_data->unlockLevel, 21);
    EXPECT_EQ(g_data->emailNum, 3);
    result(true, 21, 1, 1)->Close();
    EXPECT_EQ(g_data->emailNum, 3);
    EXPECT_EQ(g_data->emailRewardList.size(), 3u);

    // Everything went through the delayed save.
    EXPECT_TRUE(g_dm->savePending());
    h().runFor(1.1);
    EXPECT_FALSE(g_dm->savePending());
    DataManager reread(dir.path(), h().director().scheduler());
    reread.loadData();
    EXPECT_EQ(reread._data.unlockLevel, 21);
    EXPECT_EQ(reread._data.MapStarLevel, g_data->MapStarLevel);
    EXPECT_EQ(reread._data.gold, g_data->gold);
    EXPECT_EQ(reread._data.emailRewardList, g_data->emailRewardList);
}

TEST_F(VictoryTest, ChangeSuccessTurnsALossIntoAThreeStarWin) {
    g_data->unlockLevel = 1;
    const std::int64_t gold = g_data->gold;
    Victory* v = result(false, 1, 35, 40);
    analytics->clear();
    v->changeSuccess();
    EXPECT_TRUE(v->success);
    EXPECT_EQ(v->starNum, 3);
    EXPECT_EQ(v->rewardGold, 430);
    EXPECT_EQ(v->Label_num->string(), "消灭30/30台敌机");
    EXPECT_EQ(v->Label_time->string(), "0/60秒内通关");
    EXPECT_EQ(frameOf(v->Image_title), "frame/victoryTitle.png");
    EXPECT_EQ(frameOf(v->Image_star3), "frame/star02.png");
    // Exactly one row of each goal: the loss's rows are gone.
    int rows = 0;
    for (const auto& c : v->Panel_frame->children())
        if (c->isVisible() && engine::findWidget<engine::Text>(c.get(), "Label_task")) ++rows;
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(g_data->gold, gold + 35 + 430);
    EXPECT_EQ(g_data->MapStarLevel.at("1"), 3);
    EXPECT_EQ(g_data->unlockLevel, 2);
    EXPECT_EQ(g_data->emailNum, 1);
    EXPECT_EQ(analytics->count(Kind::LevelFinish), 0);
}

TEST_F(VictoryTest, HomeGoesToTheMenu) {
    Victory* v = shown(true, 1, 30, 30);
    h().tap(engine::test::Harness::centreOf(*v->Panel_home));
    EXPECT_NE(runningAfterAFrame<MainScene>(), nullptr);
}

TEST_F(VictoryTest, ContinueChecksTheTargetLevelAndThePower) {
    const struct {
        bool success;
        int level, unlock, power;
        bool unPower;
        bool plays;  // else home
        int target;
        int powerAfter;
    } cases[] = {
        {true, 1, 1, 30, false, true, 2, 27},      // the next level, just unlocked
        {false, 3, 5, 30, false, true, 3, 27},     // a loss plays the same level again
        {true, 4, 9, 30, false, true, 5, 27},      // an earlier level: the next one
        {true, 5, 3, 30, false, false, 6, 30},     // past the highest unlocked level: home
        {true, 20, 21, 30, false, false, 21, 30},  // the last level starts only from the map
        {false, 21, 21, 30, false, false, 21, 30},
        {true, 1, 1, 30, true, true, 2, 30},  // unlimited power costs nothing
    };
    // A rating above what these levels ask.
    g_data->roleOwnedList["40009"] = OwnedLevel{10};
    g_data->curRole = "40009";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        h().runScene();
        g_data->unlockLevel = c.unlock;
        g_data->power = c.power;
        g_data->UnPower = c.unPower;
        Victory* v = shown(c.success, c.level, 10, 10);
        h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
        EXPECT_EQ(question(), nullptr);
        EXPECT_EQ(g_dm->_runTime.curLevel, c.target);
        EXPECT_EQ(g_data->power, c.powerAfter);
        if (c.plays)
            EXPECT_NE(runningAfterAFrame<LoadingScene>(), nullptr);
        else
            EXPECT_NE(runningAfterAFrame<MainScene>(), nullptr);
    }
}

TEST_F(VictoryTest, ContinueWithoutPowerAsksToBuySome) {
    g_data->power = 2;
    Victory* v = shown(true, 1, 30, 30);
    h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
    GoldPop* box = question();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->localZOrder(), 100);
    // "取消" keeps the result popup; asked again, "确定" opens the shop's power page.
    h().tap(engine::test::Harness::centreOf(*box->leftButton()));
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(g_data->power, 2);
    h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
    ASSERT_NE(question(), nullptr);
    h().tap(engine::test::Harness::centreOf(*question()->rightButton()));
    auto* menu = runningAfterAFrame<MainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->ShopLayer);
    EXPECT_EQ(menu->ShopLayer->curType, 2);
    EXPECT_EQ(g_data->power, 2);
}

TEST_F(VictoryTest, TheRatingQuestionAnsweredOrDismissed) {
    // Nothing equipped, no rating: every level asks more.
    g_data->curRole = g_data->curWeapon = g_data->curProtect = "none";
    g_data->power = 30;
    g_data->unlockLevel = 2;

    // Dismissed by a tap on its dim area: the result popup comes back, nothing is spent.
    Victory* v = shown(false, 2, 10, 10);
    h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(v->isVisible());
    EXPECT_GT(v->adviceEvaluate, v->evaluate);
    h().tap({10, 10});
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(g_data->power, 30);

    // "取消" plays anyway.
    h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
    h().tap(engine::test::Harness::centreOf(*question()->leftButton()));
    EXPECT_NE(runningAfterAFrame<LoadingScene>(), nullptr);
    EXPECT_EQ(g_data->power, 27);

    // "确定" opens the hangar.
    h().runScene();
    v = shown(false, 2, 10, 10);
    h().tap(engine::test::Harness::centreOf(*v->Panel_continue));
    h().tap(engine::test::Harness::centreOf(*question()->rightButton()));
    auto* menu = runningAfterAFrame<MainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->RoleLayer);
    EXPECT_TRUE(menu->RoleLayer->isVisible());
    EXPECT_EQ(g_data->power, 27);
}

}  // namespace
}  // namespace battle_test
