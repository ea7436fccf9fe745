// Bullets: easing, turning and homing once, staged splitting, piercing and the recycle reset.
#include "BattleFixture.h"

using namespace battle_test;

TEST_F(BattleFixture, EaseStopsAtItsEndSpeed) {
    BulletSpec spec;
    spec.speed = 1000;
    spec.ease = BulletEase{-500, 500};
    Bullet* b = fireBullet(OBJECT_TYPE_HERO, 100, 300, spec, 0);
    for (int i = 0; i < 4; ++i) b->update(0.25);
    EXPECT_NEAR(b->_speed.value, 500, 1e-9);
    b->update(0.25);
    EXPECT_NEAR(b->_speed.value, 500, 1e-9);
}

TEST_F(BattleFixture, FollowTurnsThenHomesOnce) {
    BulletSpec spec;
    spec.speed = 100;
    spec.follow = BulletFollow{-360, 0};
    // No enemy on screen: the turned heading stays, 1.5 times as fast.
    Bullet* lone = fireBullet(OBJECT_TYPE_HERO, 480, 300, spec, 180);
    int frames = 0;
    while (lone->_follow && frames < 100) {
        lone->update(0.125);
        ++frames;
    }
    EXPECT_EQ(frames, 5);  // past 0 degrees after 0.5 s of turning at -360 per second
    EXPECT_NEAR(lone->_speed.value, 150, 1e-9);
    double turned = lone->_speed.radian;
    lone->update(0.125);
    EXPECT_EQ(lone->_speed.radian, turned);

    // With an enemy on screen it heads for it and never turns again.
    Enemy* e = placeEnemy(800, 600);
    Bullet* b = fireBullet(OBJECT_TYPE_HERO, 480, 300, spec, 180);
    for (int i = 0; i < 5; ++i) b->update(0.125);
    EXPECT_EQ(b->_follow, nullptr);
    double want = std::atan2(e->_y - b->_y, e->_x - b->_x);
    // The heading was set before this frame's move; the bullet then moved along it.
    EXPECT_NEAR(std::remainder(b->_speed.radian - want, 2 * kPi), 0, 0.05);
    EXPECT_NEAR(b->_speed.value, 150, 1e-9);
}

TEST_F(BattleFixture, SplitsInStages) {
    BulletSpec spec;
    spec.speed = 10;
    spec.split = {SplitStage{.time = 2, .line = 3, .angle = 20},
                  SplitStage{.time = 2, .line = 2, .angle = 10}};
    Bullet* b = fireBullet(OBJECT_TYPE_HERO, 400, 300, spec, 0);
    EXPECT_EQ(b->_splitLevel, 1);
    // The carrier breaks in the update that takes it past 2 s, and leaves in that update.
    bool gone = false;
    for (int i = 0; i < 8 && !gone; ++i) gone = b->update(0.25);
    EXPECT_TRUE(gone);
    auto children = bullets(gl->_heroBulletList);
    ASSERT_EQ(children.size(), 4u);  // the carrier is still listed until the director removes it
    std::vector<Bullet*> level2(children.begin() + 1, children.end());
    for (Bullet* c : level2) {
        EXPECT_EQ(c->_splitLevel, 2);
        EXPECT_NEAR(c->_speed.value, 10, 1e-9);  // the parent's speed when the stage gives none
    }
    EXPECT_NEAR(deg(level2[0]->_speed.radian), -20, 1e-4);
    EXPECT_NEAR(deg(level2[2]->_speed.radian), 20, 1e-4);
    gl->_heroBulletList.remove(b);
    pool->recycleObject(b);
    // Each child breaks 2 s after its own set-up into children that no longer split.
    for (int i = 0; i < 8; ++i)
        for (Bullet* c : level2) c->update(0.25);
    auto all = bullets(gl->_heroBulletList);
    ASSERT_EQ(all.size(), 3u + 6u);
    for (size_t i = 3; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->_split, nullptr);
        EXPECT_FALSE(all[i]->update(0.25));
    }
}

TEST_F(BattleFixture, PiercingBulletDamagesEachEnemyOnce) {
    BulletSpec spec;
    spec.speed = 100;
    spec.pass = true;
    Enemy* e1 = placeEnemy(500, 300, 40, 1000);
    Enemy* e2 = placeEnemy(500, 300, 40, 1000);
    Bullet* b = fireBullet(OBJECT_TYPE_HERO, 500, 300, spec, 0, 25);
    b->_cwidth = b->_cheight = 10;
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(b->onCollision(e1));
        e1->onCollision(b);
        e2->onCollision(b);
    }
    EXPECT_EQ(e1->_hp, 975);
    EXPECT_EQ(e2->_hp, 975);
}

TEST_F(BattleFixture, RecycledBulletComesBackClean) {
    BulletSpec spin;
    spin.speed = 100;
    spin.rotate = 90;
    spin.image = "boss4001.png";
    Bullet* b = fireBullet(OBJECT_TYPE_ENEMY, 500, 300, spin, 45);
    for (int i = 0; i < 30; ++i) h().step();
    gl->_enemyBulletList.remove(b);
    pool->recycleObject(b);
    EXPECT_EQ(b->_rotation, 0);
    EXPECT_EQ(b->rotation(), 0);
    EXPECT_EQ(b->_appearance->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->_appearance->rotation(), 0);
    // Without an image the default frame shows again.
    BulletSpec plain;
    plain.speed = 100;
    Bullet* again = fireBullet(OBJECT_TYPE_ENEMY, 500, 300, plain, 0);
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->_resId, "");
    auto* sprite = static_cast<engine::Sprite*>(again->_appearance.get());
    ASSERT_NE(sprite->frame(), nullptr);
    EXPECT_EQ(sprite->frame(),
              engine::FrameCache::instance().frame(OBJECT_DEFAULT_APPEARANCE.substr(1)));
}

TEST_F(BattleFixture, BulletFiredOffScreenLeavesAtItsFirstUpdate) {
    BulletSpec spec;
    spec.speed = 100;
    Bullet* b = fireBullet(OBJECT_TYPE_ENEMY, -200, 300, spec, 180);
    EXPECT_TRUE(b->update(1.0 / 60));
}
