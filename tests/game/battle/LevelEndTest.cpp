// The end of a battle: a boss's death under slow motion ending the last wave in a win, the
// hero's death ending it as lost, the time scale restored on leaving, damage numbers and the
// hit shake.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/scene/DigitLabel.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/Victory.h"

namespace battle_test {
namespace {

using LevelEnd = LevelFixture;

// Counts only direct children of the layer; each cast that succeeds adds 1.
int damageLabels(GameLayer* gl) {
    int n = 0;
    for (const auto& c : gl->children()) n += dynamic_cast<engine::DigitLabel*>(c.get()) != nullptr;
    return n;
}

// The boss dies in scaled time: at scale 0.2 its half second of explosions lasts about 2.5 real
// seconds. Only after it has left the enemy list may the win follow, so the checks go flag by flag
// through that order.
TEST_F(LevelEnd, ABossDeathSlowsTimeThenTheLastWaveIsWon) {
    skipOpenShow();
    gl->_hero->_ready = true;
    LevelScript script(1);
    script[0].main.formation = {"fpoint_1_0_0", {-400, 300}};
    script[0].main.list = {still(true)};
    // The layer gets just the address, so the script has to outlive the frames run below.
    gl->_levelInfo = &script;
    gl->_totalWave = 1;
    // The wave counter already stands at the last wave, so the level has nothing left to send once
    // this boss is gone.
    gl->_curWave = 1;
    gl->_bossIntro = false;
    gl->createEnemy(script[0].main);
    h().runFor(0.2);
    ASSERT_EQ(gl->_enemyList.size(), 1u);
    auto* boss = static_cast<Enemy*>(gl->_enemyList.items()[0]);
    ASSERT_EQ(boss->_objectSubType, OBJECT_SUBTYPE_ENEMY_BOSS);

    const int kills = g_dm->_runTime.enemy;
    gl->onEnemyCollisionDie(boss);
    EXPECT_EQ(g_dm->_runTime.enemy, kills + 1);
    EXPECT_TRUE(gl->_bossDying);
    // The battle is decided, so the hero must not be lost to stray hits while the boss explodes.
    EXPECT_FALSE(gl->_hero->_hurtable);
    EXPECT_FLOAT_EQ(h().director().timeScale(), 0.2f);
    EXPECT_EQ(played("boom_l"), 1);

    // 2.5 s at scale 0.2 are 0.5 s of game time, just short of the eighth and last small
    // explosion.
    h().runFor(2.5);  // real seconds
    EXPECT_TRUE(gl->_enemyList.contains(boss));
    EXPECT_EQ(played("boom_s"), 7);
    h().runFor(0.2);
    EXPECT_EQ(played("boom_s"), 8);
    EXPECT_FALSE(gl->_bossDying);
    EXPECT_FALSE(gl->_enemyList.contains(boss));
    EXPECT_FALSE(gl->_gameOver);  // the win waits 0.1 s of scaled time
    h().runFor(0.4);
    EXPECT_FLOAT_EQ(h().director().timeScale(), 1.0f);
    EXPECT_TRUE(musicIs("bgm_menu"));
    h().runFor(0.2);
    EXPECT_TRUE(gl->_gameOver);
    EXPECT_EQ(played("mission_complete"), 1);
}

// The time scale belongs to the director and outlives the scene. If leaving did not reset it, the
// next scene would run at a fifth of its speed.
TEST_F(LevelEnd, LeavingTheBattleUnderSlowMotionRestoresTheTimeScale) {
    skipOpenShow();
    auto* boss = placeEnemy(700, 300);
    boss->_objectSubType = OBJECT_SUBTYPE_ENEMY_BOSS;
    gl->onEnemyCollisionDie(boss);
    EXPECT_FLOAT_EQ(h().director().timeScale(), 0.2f);
    h().runScene();
    EXPECT_FLOAT_EQ(h().director().timeScale(), 1.0f);
}

TEST_F(LevelEnd, TheHerosDeathWithNothingToReviveWithLosesTheBattle) {
    skipOpenShow();
    gl->_hero->_ready = true;
    // The hero has to be firing first, or the later check that the defeat stops its fire would
    // prove nothing.
    gl->_hero->startFire();
    gl->onHeroDie();
    // The revive offer shows over the paused battle; declining it loses the battle.
    EXPECT_EQ(offers_test::shownPack(scene.get()), 15);
    EXPECT_TRUE(gl->_pause);
    EXPECT_FALSE(gl->_gameOver);
    ASSERT_TRUE(offers_test::closeOffer(scene.get()));
    EXPECT_TRUE(gl->_gameOver);
    EXPECT_FALSE(gl->_pause);
    EXPECT_FALSE(gl->_hero->_fire);
    EXPECT_FALSE(gl->_hero->_collisionable);
    // The hero is put half of the 960-unit screen beyond the left edge, out of sight.
    EXPECT_DOUBLE_EQ(gl->_hero->_x, -480);
    // played gives -1 for a name that is not in the sound table, so 0 means a known sound that was
    // not played.
    EXPECT_EQ(played("mission_complete"), 0);
    EXPECT_TRUE(h().log().contains("[GameLayer:gameOver]:游戏结束: \tfalse"));
    ASSERT_TRUE(h().runUntil([&] { return gl->victory.get() != nullptr; }, 10));
    EXPECT_FALSE(gl->victory.get()->success);
    EXPECT_EQ(gl->victory.get()->parent(), scene.get());
    EXPECT_FALSE(cl->_touchable);
    // Nothing more comes: no second end, no waves.
    const int wave = gl->_curWave;
    h().runFor(3);
    EXPECT_EQ(h().log().count("[GameLayer:gameOver]:游戏结束: \tfalse"), 1);
    EXPECT_EQ(gl->_curWave, wave);
}

// The last wave empties while the hero has no HP, and the win must be held back until the revive.
// Then it comes without another enemy having to die.
TEST_F(LevelEnd, ARevivedHeroBlinksThenWinsALastWaveThatEmptiedMeanwhile) {
    skipOpenShow();
    LevelScript script(1);
    script[0].main.formation = {"fpoint_1_0_0", {-300, 300}};
    script[0].main.list = {still()};
    gl->_levelInfo = &script;
    gl->_totalWave = 1;
    gl->createNextEnemy();
    h().runFor(0.1);
    Hero* hero = gl->_hero;
    hero->_hp = 0;  // it died with the last enemy
    gl->_enemyList.items()[0]->forceRemove();
    h().runFor(0.5);
    ASSERT_FALSE(gl->_gameOver);

    gl->onHeroRevive();
    EXPECT_DOUBLE_EQ(hero->_hp, hero->_maxHp);
    EXPECT_FALSE(hero->_hurtable);
    EXPECT_TRUE(hero->_collisionable);
    EXPECT_TRUE(hero->_fire);
    EXPECT_DOUBLE_EQ(cl->_hpPercent, 100);
    // Slightly longer than the 0.1 s that a win waits.
    h().runFor(0.15);
    EXPECT_TRUE(gl->_gameOver);
}

// The protection lasts about 5 s: still on at 4.9 and off by 5.1. Blinking switches the hero's
// visibility, so it must also end on visible.
TEST_F(LevelEnd, TheReviveBlinkEndsHurtable) {
    skipOpenShow();
    gl->onHeroRevive();
    h().runFor(4.9);
    EXPECT_FALSE(gl->_hero->_hurtable);
    h().runFor(0.2);
    EXPECT_TRUE(gl->_hero->_hurtable);
    EXPECT_TRUE(gl->_hero->isVisible());
}

TEST_F(LevelEnd, AnOrdinaryDeathCountsAndExplodes) {
    skipOpenShow();
    auto* e = placeEnemy(500, 300);
    gl->onEnemyCollisionDie(e);
    EXPECT_EQ(g_dm->_runTime.enemy, 1);
    // Cleared at once, so that the dying enemy takes no part in further collisions.
    EXPECT_FALSE(e->_collisionable);
    EXPECT_EQ(played("boom_s"), 1);
    EXPECT_FALSE(gl->_bossDying);
}

// showDamage sets _hurtEffect on the fighter and adds no label while it is set. The flag outlasts
// the label, which is gone within 0.5 s, and is cleared by 1.1 s.
TEST_F(LevelEnd, OneDamageNumberAFighterASecond) {
    skipOpenShow();
    auto* e = placeEnemy(500, 300);
    gl->showDamage(e, 45, 500, 300);
    gl->showDamage(e, 45, 500, 300);
    EXPECT_EQ(damageLabels(gl), 1);
    EXPECT_TRUE(e->_hurtEffect);
    h().runFor(0.5);
    EXPECT_EQ(damageLabels(gl), 0);  // risen, faded and gone
    h().runFor(0.6);
    EXPECT_FALSE(e->_hurtEffect);
    gl->showDamage(e, 45, 500, 300);
    EXPECT_EQ(damageLabels(gl), 1);
}

// The second hit comes in the middle of the shake. The scene must still come to rest at 0, 0 and
// not keep an offset from a shake begun while it was displaced.
TEST_F(LevelEnd, HitsDuringAShakeStartNoSecondShake) {
    skipOpenShow();
    gl->onHeroDamage();
    EXPECT_TRUE(gl->_sceneShaking);
    h().runFor(0.1);
    gl->onHeroDamage();
    h().runFor(0.3);
    EXPECT_FALSE(gl->_sceneShaking);
    EXPECT_NEAR(scene->positionX(), 0, 1e-3);
    EXPECT_NEAR(scene->positionY(), 0, 1e-3);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

engine::DigitLabel* risingLabel(GameLayer* gl, engine::DigitLabel* other = nullptr) {
    for (const auto& c : gl->children())
        if (auto* d = dynamic_cast<engine::DigitLabel*>(c.get()); d && d != other) return d;
    return nullptr;
}

TEST_F(LevelEnd, DamageNumbersAreReusedAndStartFreshEachTime) {
    skipOpenShow();
    auto* first = placeEnemy(500, 300);
    auto* second = placeEnemy(700, 300);
    gl->showDamage(first, 45, 500, 300);
    engine::DigitLabel* label = risingLabel(gl);
    ASSERT_TRUE(label);
    // Another fighter hit while the first number rises gets a number of its own.
    h().runFor(0.1);
    gl->showDamage(second, 45, 700, 300);
    engine::DigitLabel* other = risingLabel(gl, label);
    ASSERT_TRUE(other);
    EXPECT_NE(other, label);
    h().runFor(1.1);
    EXPECT_EQ(damageLabels(gl), 0);
    ASSERT_FALSE(first->_hurtEffect);

    // The next hit shows on a label of before: at its new place, opaque, with its own number.
    gl->showDamage(first, 300, 200, 100);
    engine::DigitLabel* again = risingLabel(gl);
    ASSERT_TRUE(again == label || again == other);
    EXPECT_EQ(again->positionX(), 200);
    EXPECT_EQ(again->positionY(), 100);
    EXPECT_EQ(again->opacity(), 255);
    const int shown = std::stoi(again->string());
    EXPECT_GE(shown, 270);
    EXPECT_LE(shown, 330);
    // It rises and fades as the first did, then leaves; the flag clears after the flash.
    h().runFor(0.2);
    EXPECT_NEAR(again->positionY(), 150, 1);
    h().runFor(0.3);
    EXPECT_EQ(damageLabels(gl), 0);
    EXPECT_TRUE(first->_hurtEffect);
    h().runFor(0.6);
    EXPECT_FALSE(first->_hurtEffect);
}

}  // namespace
}  // namespace battle_test
