// The HUD's two tools as the director carries them out: the kill bomb's damage ticks by kind of
// enemy, its shake and the hero's safety; the shield's conversion of enemy fire into jewels;
// and the battle's exit ending both.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"

namespace battle_test {
namespace {

class ToolsTest : public LevelFixture {
protected:
    void SetUp() override {
        engine::SkeletonStore::instance().addFile("res/effect/Kill/Kill.ExportJson");
        engine::SkeletonStore::instance().addFile("res/effect/Shockwave/Shockwave.ExportJson");
        LevelFixture::SetUp();
        skipOpenShow();
        hero = gl->_hero;
        hero->_ready = true;
        hero->_damage = 50;
    }

    // Presses the kill bomb and runs to its "Hurt" event, when its damage timer starts.
    void killUntilHurt() {
        gl->onKill();
        ASSERT_TRUE(h().runUntil([&] { return killTimer() != 0; }, 3));
    }

    // The damage timer of the first running press, 0 before its "Hurt" event.
    engine::SchedulerHandle killTimer() const {
        return gl->_killPresses.empty() ? 0 : gl->_killPresses[0].timer;
    }

    // The time the first running bomb's animation has still to play.
    double killSecondsLeft() const {
        for (const auto& c : gl->children())
            if (auto* a = dynamic_cast<engine::Armature*>(c.get());
                a && a->armatureName() == "Kill")
                if (const engine::MovementData* m = a->animation().movement())
                    return (m->frames - a->animation().frame()) / m->fps;
        return 0;
    }

    int effects(const char* name) const {
        int n = 0;
        for (const auto& c : gl->children())
            if (auto* a = dynamic_cast<engine::Armature*>(c.get()); a && a->armatureName() == name)
                ++n;
        return n;
    }

    int blueJewels() const {
        int n = 0;
        gl->_itemList.forEach(
            [&](Object* o) { n += o->_objectSubType == OBJECT_SUBTYPE_ITEM_BLUE; });
        return n;
    }

    void enemyBullets(int n) {
        for (int i = 0; i < n; ++i)
            fireBullet(OBJECT_TYPE_ENEMY, 400 + 20 * i, 100 + 30 * i, still, 180);
    }

    Hero* hero = nullptr;
    BulletSpec still{.speed = 0};
};

TEST_F(ToolsTest, KillBombHurtsEveryEnemyByItsKindWhileTheHeroIsSafe) {
    Enemy* plain = placeEnemy(500, 300, 40, 10000);
    Enemy* boss = placeEnemy(700, 300, 80, 100000);
    boss->_objectSubType = OBJECT_SUBTYPE_ENEMY_BOSS;
    boss->_hpBarNum = 5;
    Enemy* weak = placeEnemy(600, 200, 40, 150);
    Enemy* waiting = placeEnemy(1200, 300, 40, 150);  // right of the screen, not on yet
    waiting->_ready = false;
    Enemy* pending = placeEnemy(800, 500, 40, 0);  // its set-up still to come
    pending->_init = false;
    const int kills = g_dm->_runTime.enemy;

    killUntilHurt();
    EXPECT_FALSE(hero->_hurtable);
    EXPECT_EQ(effects("Kill"), 1);
    EXPECT_TRUE(h().log().contains("[GameLayer:onKill]:"));
    h().runFor(0.21);  // one tick
    EXPECT_DOUBLE_EQ(plain->_hp, 10000 - 50 * 4);
    EXPECT_DOUBLE_EQ(boss->_hp, 100000 - 50 * 10);
    // The weak one died as by a hit; the waiting one keeps 0 hit points until a hit reaches it.
    EXPECT_FALSE(gl->_enemyList.contains(weak));
    EXPECT_EQ(g_dm->_runTime.enemy, kills + 1);
    EXPECT_TRUE(gl->_enemyList.contains(waiting));
    EXPECT_DOUBLE_EQ(waiting->_hp, 0);
    // The pending one is passed over: no damage, no bar, no number.
    EXPECT_DOUBLE_EQ(pending->_hp, 0);
    EXPECT_FALSE(pending->_hurtEffect);
    EXPECT_TRUE(gl->_enemyList.contains(pending));
    h().runFor(0.2);
    EXPECT_DOUBLE_EQ(plain->_hp, 10000 - 50 * 4 * 2);

    // The scene shakes until the animation ends; then all is as before.
    bool shook = false;
    ASSERT_TRUE(h().runUntil(
        [&] {
            shook = shook || scene->positionX() != 0;
            return effects("Kill") == 0;
        },
        5));
    EXPECT_TRUE(shook);
    EXPECT_EQ(scene->positionX(), 0);
    EXPECT_EQ(scene->positionY(), 0);
    EXPECT_TRUE(hero->_hurtable);
    EXPECT_TRUE(gl->_killPresses.empty());
    const double hp = plain->_hp;
    h().runFor(1);
    EXPECT_DOUBLE_EQ(plain->_hp, hp);
}

TEST_F(ToolsTest, ABossKilledByATickStaysForItsDeathSequence) {
    Enemy* boss = placeEnemy(700, 300, 80, 300);
    boss->_objectSubType = OBJECT_SUBTYPE_ENEMY_BOSS;
    boss->_hpBarNum = 5;
    killUntilHurt();
    h().runFor(0.21);
    EXPECT_TRUE(gl->_bossDying);
    EXPECT_TRUE(gl->_enemyList.contains(boss));
}

TEST_F(ToolsTest, ABombEndingInABossDeathOrTheBattleEndLeavesTheHeroSafe) {
    for (bool bossDies : {true, false}) {
        SCOPED_TRACE(bossDies);
        Enemy* boss = placeEnemy(700, 300, 80, 1e9);
        boss->_objectSubType = OBJECT_SUBTYPE_ENEMY_BOSS;
        boss->_hpBarNum = 5;
        killUntilHurt();
        // Late in the bomb, with one more tick to come: the boss falls to it, or the battle
        // is lost.
        ASSERT_TRUE(h().runUntil([&] { return killSecondsLeft() < 0.35; }, 5));
        if (bossDies) {
            boss->_hp = 1;
            ASSERT_TRUE(h().runUntil([&] { return gl->_bossDying; }, 1));
        } else {
            gl->gameOver(false);
        }
        ASSERT_TRUE(h().runUntil([&] { return gl->_killPresses.empty(); }, 5));
        ASSERT_TRUE(bossDies ? gl->_bossDying : gl->_gameOver);
        EXPECT_FALSE(hero->_hurtable);
        if (!bossDies) break;
        // The death ends; the next battle is the lost one.
        ASSERT_TRUE(h().runUntil([&] { return !gl->_bossDying; }, 10));
    }
}

TEST_F(ToolsTest, TheHeroIsSafeUntilTheLastOfOverlappingBombsEnds) {
    placeEnemy(500, 300, 40, 1e9);
    killUntilHurt();
    h().runFor(0.3);
    gl->onKill();
    ASSERT_EQ(gl->_killPresses.size(), 2u);
    ASSERT_TRUE(h().runUntil([&] { return gl->_killPresses.size() == 1; }, 5));
    EXPECT_FALSE(hero->_hurtable);
    ASSERT_TRUE(h().runUntil([&] { return gl->_killPresses.empty(); }, 5));
    EXPECT_TRUE(hero->_hurtable);
}

TEST_F(ToolsTest, ShieldTurnsEnemyFireIntoBlueJewelsFiveAFrame) {
    const struct {
        int bullets;
        std::vector<int> jewels;  // after each firing; the last one ends the conversion
    } cases[] = {{12, {5, 10, 12}}, {10, {5, 10, 10}}, {0, {0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bullets);
        gl->_itemList.forEach([&](Object* o) { o->forceRemove(); });
        h().step();
        enemyBullets(c.bullets);
        std::vector<double> xs;
        gl->_enemyBulletList.forEach([&](Object* o) { xs.push_back(o->_x); });
        gl->onProtect();
        EXPECT_NE(gl->jewelHandler, 0u);
        EXPECT_EQ(effects("Shockwave"), 1);
        gl->_enemyBulletList.forEach([](Object* o) { EXPECT_TRUE(o->_forceRemove); });
        // A second press while it converts does nothing.
        gl->onProtect();
        EXPECT_EQ(effects("Shockwave"), 1);
        for (size_t i = 0; i < c.jewels.size(); ++i) {
            SCOPED_TRACE(i);
            h().step();
            EXPECT_EQ(blueJewels(), c.jewels[i]);
            EXPECT_EQ(gl->jewelHandler == 0, i + 1 == c.jewels.size());
        }
        EXPECT_EQ(gl->curNum, 0);
        EXPECT_TRUE(gl->_enemyBulletList.empty());
        // The first jewel is made where the first bullet was.
        if (!xs.empty()) {
            EXPECT_NEAR(gl->_itemList.items()[0]->_x, xs[0], 30);
        }
        ASSERT_TRUE(h().runUntil([&] { return effects("Shockwave") == 0; }, 3));
    }
}

TEST_F(ToolsTest, LeavingTheBattleEndsTheKillTicksAndTheConversion) {
    placeEnemy(500, 300, 40, 1e9);
    killUntilHurt();
    enemyBullets(40);
    gl->onProtect();
    const engine::SchedulerHandle tick = killTimer();
    const engine::SchedulerHandle jewels = gl->jewelHandler;
    auto& scheduler = h().director().scheduler();
    ASSERT_TRUE(scheduler.isScheduled(tick));
    ASSERT_TRUE(scheduler.isScheduled(jewels));
    h().runScene();
    EXPECT_FALSE(scheduler.isScheduled(tick));
    EXPECT_FALSE(scheduler.isScheduled(jewels));
    EXPECT_EQ(gl->jewelHandler, 0u);
    EXPECT_EQ(gl->curNum, 0);
    EXPECT_TRUE(gl->_killPresses.empty());
}

}  // namespace
}  // namespace battle_test
