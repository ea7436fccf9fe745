// Fighters built from a resource and a statistics row: boxes signed by scale, hit points and
// attack, damage, anger at half health, and the reset at recycle.
#include "BattleFixture.h"

using namespace battle_test;

namespace {

FighterResource testResource() {
    FighterResource r = testFighterResource();
    r.animation.shoot = "Right";
    return r;
}

}  // namespace

TEST_F(BattleFixture, BoxesFollowTheRowsSignedScale) {
    FighterResource res = testResource();
    struct Case {
        std::optional<double> sx, sy;
        double cx, cy, w, h, cw, ch;
    };
    for (Case c : {Case{std::nullopt, std::nullopt, 15, 5, 100, 60, 30, 20},
                   Case{-1.0, std::nullopt, -15, 5, 100, 60, 30, 20},
                   Case{-2.0, 0.5, -30, 2.5, 200, 30, 60, 10}}) {
        auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
        FighterInitParam p;
        p.res = &res;
        p.data.hp = 50;
        p.data.scaleX = c.sx;
        p.data.scaleY = c.sy;
        e->init(p);
        EXPECT_DOUBLE_EQ(e->_cx, c.cx);
        EXPECT_DOUBLE_EQ(e->_cy, c.cy);
        EXPECT_DOUBLE_EQ(e->_width, c.w);
        EXPECT_DOUBLE_EQ(e->_height, c.h);
        EXPECT_DOUBLE_EQ(e->_cwidth, c.cw);
        EXPECT_DOUBLE_EQ(e->_cheight, c.ch);
        EXPECT_FLOAT_EQ(e->scaleX(), c.sx.value_or(1));
        EXPECT_TRUE(e->_init);
        pool->recycleObject(e);
        // Recycled: unmirrored, at scale 1, ready to be set up again.
        EXPECT_EQ(e->scaleX(), 1);
        EXPECT_EQ(e->_scale.x, 1);
        EXPECT_FALSE(e->_init);
        EXPECT_FALSE(e->_ready);
    }
}

TEST_F(BattleFixture, HitPointsAttackAndBossBars) {
    FighterResource res = testResource();
    auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
    FighterInitParam p;
    p.res = &res;  // a row without hp or atk
    e->init(p);
    EXPECT_EQ(e->_hp, 0);
    EXPECT_EQ(e->_damage, 0);
    pool->recycleObject(e);

    auto* boss = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
    p.data.hp = 1000;
    p.subType = OBJECT_SUBTYPE_ENEMY_BOSS;
    boss->init(p);
    EXPECT_EQ(boss->_hpBarNum, DEFAULT_BOSS_HP_BAR);
    EXPECT_EQ(boss->localZOrder(), ZORDER_OBJECT_ENEMY);
    // At exactly half health it becomes angry, once.
    EXPECT_FALSE(boss->onDamage(500));
    EXPECT_TRUE(boss->_angry);
    EXPECT_EQ(cl->_bossHp, 500);
    EXPECT_EQ(cl->_bossBars, DEFAULT_BOSS_HP_BAR);
    // Damage beyond the rest: hit points 0 and the answer true.
    EXPECT_TRUE(boss->onDamage(900));
    EXPECT_EQ(boss->_hp, 0);
}

TEST_F(BattleFixture, DamageRules) {
    Enemy* e = placeEnemy(300, 300, 40, 100);
    e->_hurtable = false;
    size_t effects = rec->calls().size();
    EXPECT_FALSE(e->onDamage(1000));
    EXPECT_EQ(e->_hp, 100);
    EXPECT_EQ(rec->calls().size(), effects);  // no sound either
    e->_hurtable = true;
    EXPECT_FALSE(e->onDamage(30));
    EXPECT_DOUBLE_EQ(e->_hpBar->percent(), 70);
    EXPECT_TRUE(e->onDamage(200));
    EXPECT_TRUE(e->onDamage(1));  // a dead enemy hit again answers true again
    // A fighter without hit points shows an empty bar rather than dividing by zero.
    Enemy* empty = placeEnemy(300, 300, 40, 0);
    EXPECT_TRUE(empty->onDamage(5));
    EXPECT_EQ(empty->_hpBar->percent(), 0);
}

TEST_F(BattleFixture, MissingSkinIsLoggedAndIgnored) {
    FighterResource res = testResource();
    auto* e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
    FighterInitParam p;
    p.res = &res;
    p.data.skin = "red";
    e->init(p);
    EXPECT_TRUE(h().log().contains("[Fighter:setSkin]: 骨骼动画不支持该皮肤"));
    h().log().clear();
    pool->recycleObject(e);
    e = static_cast<Enemy*>(pool->getObject(OBJECT_TYPE_ENEMY));
    p.data.skin = "null";
    e->init(p);
    EXPECT_FALSE(h().log().contains("[Fighter:setSkin]"));
}

TEST_F(BattleFixture, EnemyActionsStopWhenItReturnsToThePool) {
    Enemy* e = placeEnemy(300, 300);
    bool ran = false;
    e->runAction(engine::sequence({engine::delay(0.5), engine::call([&] { ran = true; })}));
    gl->_enemyList.remove(e);
    pool->recycleObject(e);
    h().runFor(1.0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(e->numberOfRunningActions(), 0u);
}
