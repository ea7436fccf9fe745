// The game's main road played headless as a player plays it: the menu, level 1's button, the
// level-start popup, the loading, the battle flown with one finger (the hero's own bullets do
// the killing), the result popup and its buttons; then the record as it lies on the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/DefaultValue.h"
#include "engine/scene/Director.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "objects/Enemy.h"
#include "objects/Hero.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/FightPop.h"
#include "ui/GoldPop.h"
#include "ui/UIMapLayer.h"
#include "ui/Victory.h"

namespace battle_test {
namespace {

using engine::Vec2;
using engine::test::Harness;

constexpr double kStep = 10;  // the finger's longest move in one frame

class PlayThrough : public GameFixture {
protected:
    template <typename T>
    T* running() {
        return dynamic_cast<T*>(h().director().runningScene());
    }

    template <typename T>
    T* onScene() {
        engine::Scene* scene = h().director().runningScene();
        if (!scene) return nullptr;
        for (const auto& c : scene->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // From the menu into the battle of level 1, by taps only.
    GameLayer* startLevelOne() {
        h().runScene(MainScene::create());
        h().runFor(0.5);
        UIMapLayer* map = g_MainScene->MapLayer;
        h().tap(Harness::centreOf(*map->Buttonlevel.at(1)));
        h().runFor(0.3);  // the popup's pop-in
        FightPop* pop = onScene<FightPop>();
        EXPECT_NE(pop, nullptr);
        if (!pop) return nullptr;
        h().tap(Harness::centreOf(*pop->startBtn));
        EXPECT_TRUE(h().runUntil(inBattle, 30));
        return g_gameLayer;
    }

    // Flies the battle with one finger until the battle is over or `limit` seconds have gone:
    // the finger holds the hero a little right of the left edge and follows the nearest
    // enemy's height, or (ram) flies the hero at it. False when the limit came first.
    bool fly(GameLayer* gl, bool ram, double limit) {
        if (!h().runUntil([&] { return g_controlLayer->_touchable; }, 10)) return false;
        Hero* hero = gl->_hero;
        Vec2 finger{static_cast<float>(hero->_x), static_cast<float>(hero->_y)};
        h().touchBegin(0, finger);
        const int frames = static_cast<int>(limit * 60);
        for (int i = 0; i < frames && !gl->_gameOver && !gl->_pause; ++i) {
            const Object* target = nearestEnemy(gl);
            double tx = ram && target ? target->_x : 180, ty = target ? target->_y : 320;
            ty = std::clamp(ty, 60.0, 580.0);
            const double dx = std::clamp(tx - hero->_x, -kStep, kStep);
            const double dy = std::clamp(ty - hero->_y, -kStep, kStep);
            finger = {finger.x + static_cast<float>(dx), finger.y + static_cast<float>(dy)};
            h().touchMove(0, finger);
        }
        h().touchEnd(0, finger);
        return gl->_gameOver || gl->_pause;
    }

    static const Object* nearestEnemy(GameLayer* gl) {
        const Object* best = nullptr;
        gl->_enemyList.forEach([&](Object* e) {
            if (!e->canCollide() || e->outOfScreen()) return;
            if (!best || e->_x < best->_x) best = e;
        });
        return best;
    }

    PlayerRecord recordOnDisk() {
        g_dm->flushPendingSave();
        auto json =
            SignedSaveFile::decode(game_test::slurp(g_dm->saveFile().path()), SAVE_DIGEST_KEY);
        EXPECT_TRUE(json.has_value());
        return json ? recordFromJson(*json) : PlayerRecord{};
    }
};

TEST_F(PlayThrough, LevelOneIsWonByFlyingAndContinueStartsLevelTwo) {
    const std::int64_t gold = g_data->gold;
    GameLayer* gl = startLevelOne();
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(g_data->power, DefaultValue::power - 3);
    ASSERT_TRUE(fly(gl, false, 400));
    ASSERT_TRUE(gl->_gameOver) << "the hero died";
    ASSERT_TRUE(h().runUntil([&] { return gl->victory.get() != nullptr; }, 10));
    h().runFor(0.5);  // fly-out done, the popup popped in
    Victory* result = gl->victory.get();
    EXPECT_TRUE(result->success);
    EXPECT_GT(result->real_num, 0);
    EXPECT_GE(result->starNum, 1);
    EXPECT_GT(g_dm->_runTime.enemy, 0);
    const int stars = result->starNum;
    const int reward = result->rewardGold;
    EXPECT_EQ(reward, 100 + result->real_num + 100 * stars);

    h().tap(Harness::centreOf(*result->Panel_continue));
    // Level 2 asks more than a new player's rating: the rating question, answered "取消".
    if (GoldPop* question = onScene<GoldPop>()) {
        EXPECT_FALSE(result->isVisible());
        h().tap(Harness::centreOf(*question->leftButton()));
    }
    h().step();
    ASSERT_NE(running<LoadingScene>(), nullptr);
    EXPECT_EQ(g_dm->_runTime.curLevel, 2);

    const PlayerRecord disk = recordOnDisk();
    EXPECT_EQ(disk.unlockLevel, 2);
    EXPECT_EQ(disk.MapStarLevel.at("1"), stars);
    EXPECT_EQ(disk.gold, gold + reward);
    EXPECT_EQ(disk.power, DefaultValue::power - 6);
    EXPECT_EQ(disk.emailNum, 1);
    EXPECT_TRUE(h().errors().empty());
}

TEST_F(PlayThrough, ALostLevelOneGoesHomeWithTheKillsPaid) {
    const std::int64_t gold = g_data->gold;
    GameLayer* gl = startLevelOne();
    ASSERT_NE(gl, nullptr);
    // A fragile hero rammed into the enemies: it dies and the revive offer shows.
    gl->_hero->_hp = 1;
    ASSERT_TRUE(fly(gl, true, 300));
    ASSERT_TRUE(gl->_pause);
    ASSERT_EQ(offers_test::shownPack(h().director().runningScene()), 15);
    // While it waits off the left edge, a drag does not bring it back.
    const double x = gl->_hero->_x;
    h().drag({{300, 300}, {500, 300}});
    EXPECT_DOUBLE_EQ(gl->_hero->_x, x);
    ASSERT_TRUE(offers_test::closeOffer(h().director().runningScene()));
    ASSERT_TRUE(h().runUntil([&] { return gl->victory.get() != nullptr; }, 10));
    Victory* result = gl->victory.get();
    EXPECT_FALSE(result->success);
    const int kills = result->real_num;
    EXPECT_EQ(result->rewardGold, kills);
    h().runFor(1);
    // The offer to turn the loss into a win, declined.
    EXPECT_EQ(offers_test::shownPack(h().director().runningScene()), 17);
    ASSERT_TRUE(offers_test::closeOffer(h().director().runningScene()));

    h().tap(Harness::centreOf(*result->Panel_home));
    h().step();
    ASSERT_NE(running<MainScene>(), nullptr);
    const PlayerRecord disk = recordOnDisk();
    EXPECT_EQ(disk.unlockLevel, 1);
    EXPECT_EQ(disk.MapStarLevel.count("1"), 0u);
    EXPECT_EQ(disk.gold, gold + kills);
    EXPECT_EQ(disk.emailNum, 0);
}

}  // namespace
}  // namespace battle_test
