// The director's frame: update order and removal, the pickup-sound queue, the collision
// rotation and its pass, and the run clock.
#include "BattleFixture.h"
#include "tests/game/GameTestUtil.h"

using namespace battle_test;


// Drives the director's frame and its collision pass on hand-placed objects, then reads the
// outcome from the object lists, the _busy flags, the recorded audio and the clocks. Tests of a
// whole frame go through gl->update, where the frame number decides which pair of lists meets;
// checkList runs one pair directly. Speed 0 keeps a bullet where it was fired, so overlaps can be
// worked out by hand.
TEST_F(BattleFixture, FirstFrameTestsTheHeroAgainstEnemyBullets) {
    Hero* hero = placeHero(300, 300);
    BulletSpec still;
    still.speed = 0;
    fireBullet(OBJECT_TYPE_ENEMY, 300, 300, still, 0);
    Enemy* e = placeEnemy(300, 300);
    gl->update(1.0 / 60);
    EXPECT_EQ(gl->_frameCounter, 1);
    EXPECT_TRUE(gl->_enemyBulletList.empty());  // the bullet hit the hero and left
    EXPECT_TRUE(gl->_enemyList.contains(e));     // enemies against the hero come in frame 2
    EXPECT_TRUE(gl->_heroList.contains(hero));
}

TEST_F(BattleFixture, EdgeTouchingBoxesCollideAndBothHandlersCount) {
    // Two boxes of 40 whose edges meet at x = 320.
    Enemy* e = placeEnemy(300, 300, 40, 5);
    BulletSpec spec;
    spec.speed = 0;
    Bullet* b = fireBullet(OBJECT_TYPE_HERO, 340, 300, spec, 0, 50);
    // Boxes are centred on the position: the bullet's left edge is 340 - 20 = 320, equal to the
    // enemy's right edge 300 + 20, so a strict comparison would miss.
    b->_cwidth = b->_cheight = 40;
    gl->checkList(gl->_enemyList, gl->_heroBulletList);
    // The bullet killed the enemy: both answered true and both went back to the pool.
    EXPECT_TRUE(gl->_enemyList.empty());
    EXPECT_TRUE(gl->_heroBulletList.empty());
    EXPECT_FALSE(e->_busy);
    EXPECT_FALSE(b->_busy);
}

TEST_F(BattleFixture, ARemovedFirstObjectMeetsNothingElse) {
    Enemy* e = placeEnemy(300, 300, 40, 5);
    BulletSpec spec;
    spec.speed = 0;
    Bullet* b1 = fireBullet(OBJECT_TYPE_HERO, 300, 300, spec, 0, 50);
    Bullet* b2 = fireBullet(OBJECT_TYPE_HERO, 300, 300, spec, 0, 50);
    // Both bullets span 295 to 305, inside the enemy's 280 to 320. The first hit already kills, so
    // without an early stop the dead enemy would use up the second bullet too.
    b1->_cwidth = b1->_cheight = b2->_cwidth = b2->_cheight = 10;
    gl->checkList(gl->_enemyList, gl->_heroBulletList);
    EXPECT_FALSE(e->_busy);
    // Exactly one bullet met the enemy; the other flies on.
    EXPECT_EQ(gl->_heroBulletList.size(), 1u);
}

TEST_F(BattleFixture, GatesAndLasersKeepObjectsOutOfThePass) {
    Hero* hero = placeHero(300, 300);
    Enemy* notSetUp = placeEnemy(300, 300);
    notSetUp->_init = false;
    gl->checkList(gl->_heroList, gl->_enemyList);
    EXPECT_TRUE(gl->_enemyList.contains(notSetUp));
    EXPECT_EQ(notSetUp->_hp, 100);

    auto* laser = static_cast<Laser*>(pool->getObject(OBJECT_TYPE_LASER));
    laser->setPosition(300, 300);
    laser->_cwidth = laser->_cheight = 500;
    // Set so that the gate tested above cannot be what skips the laser, whose 500-wide box covers
    // the hero.
    laser->_init = true;
    gl->_enemyBulletList.push_back(laser);
    double hp = hero->_hp;
    gl->checkList(gl->_heroList, gl->_enemyBulletList);
    EXPECT_TRUE(gl->_enemyBulletList.contains(laser));
    EXPECT_EQ(hero->_hp, hp);
}

TEST_F(BattleFixture, TwoJewelsInOneFrameGiveTwoStarsOnConsecutiveFrames) {
    gl->_MusicStar.push_back(2);
    gl->_MusicStar.push_back(2);
    // Counts over the whole recording, so the expected values are running totals; the third frame
    // finds the queue drained.
    auto stars = [&] {
        int n = 0;
        for (const auto& c : rec->calls())
            if (c.op == engine::RecordingAudio::Op::PlayEffect &&
                c.file.find("SD00002") != std::string::npos)
                ++n;
        return n;
    };
    gl->update(1.0 / 60);
    EXPECT_EQ(stars(), 1);
    gl->update(1.0 / 60);
    EXPECT_EQ(stars(), 2);
    gl->update(1.0 / 60);
    EXPECT_EQ(stars(), 2);
}

TEST_F(BattleFixture, ClockRunsOnlyWithTouchControlOn) {
    DataManager* previous = g_dm;
    game_test::TempDir dir;
    DataManager dm{dir.path(), engine::Director::get().scheduler()};
    g_dm = &dm;
    dm._runTime.time = 0;
    cl->setTouch(false);
    for (int i = 0; i < 4; ++i) gl->update(0.25);
    EXPECT_EQ(dm._runTime.time, 0);
    cl->setTouch(true);
    // 0.25 is exact in binary, so four frames add up to 1.0 without rounding.
    for (int i = 0; i < 4; ++i) gl->update(0.25);
    EXPECT_DOUBLE_EQ(dm._runTime.time, 1.0);
    EXPECT_DOUBLE_EQ(cl->_time, 1.0);
    // Must come before dm leaves scope, or g_dm would point at a destroyed object.
    g_dm = previous;
}

TEST_F(BattleFixture, UpdateRemovesObjectsThatLeaveAndListsTakeNewOnesMidWalk) {
    BulletSpec fast;
    // One frame moves it 100000 / 60, about 1667 units, further than the screen is wide.
    fast.speed = 100000;
    Bullet* gone = fireBullet(OBJECT_TYPE_HERO, 500, 300, fast, 0);
    gl->update(1.0 / 60);
    EXPECT_FALSE(gone->_busy);
    EXPECT_TRUE(gl->_heroBulletList.empty());
    // An enemy off to the right is not removed until it has once been on screen.
    Enemy* waiting = placeEnemy(2000, 300);
    waiting->_ready = false;
    gl->update(1.0 / 60);
    EXPECT_TRUE(gl->_enemyList.contains(waiting));
}

TEST_F(BattleFixture, OffScreenBoundaries) {
    Enemy* e = placeEnemy(0, 300, 40);
    struct Case {
        double x, y;
        bool out;
    };
    const double w = screenWidth();
    // The margin is the full size of 40, not half, and the limit itself still counts as inside: at
    // x = -40 the box spans -60 to -20 and stays. The top limit is 640 + 40 = 680.
    for (Case c : {Case{-40, 300, false}, Case{-41, 300, true}, Case{w + 40, 300, false},
                   Case{w + 41, 300, true}, Case{100, -40, false}, Case{100, -41, true},
                   Case{100, 680, false}, Case{100, 681, true}}) {
        e->setPosition(c.x, c.y);
        EXPECT_EQ(e->outOfScreen(), c.out) << c.x << "," << c.y;
    }
}

TEST_F(BattleFixture, ForceRemoveTakesEffectAtTheNextUpdate) {
    Enemy* e = placeEnemy(300, 300);
    e->forceRemove();
    EXPECT_TRUE(e->_busy);
    // forceRemove only marks the enemy; the true returned here is what reports it as finished.
    EXPECT_TRUE(e->update(1.0 / 60));
}
