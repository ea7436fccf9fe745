// Bullet tracks: fan geometry, snapping, aiming, volley timing, duplicate keys and switching.
#include "BattleFixture.h"

using namespace battle_test;

namespace {

BulletSpec plainSpec() {
    BulletSpec s;
    s.speed = 100;
    return s;
}

struct Shot {
    double y;        // start y relative to the fighter
    double heading;  // degrees
};

}  // namespace

TEST_F(BattleFixture, FanGeometry) {
    struct Case {
        int line;
        float space, angle;
        double direction;
        std::vector<Shot> shots;  // bottom to top
    };
    const Case cases[] = {
        {5, 0, 10, 180, {{0, 160}, {0, 170}, {0, 180}, {0, 190}, {0, 200}}},
        {2, 20, 10, 170, {{-10, 185}, {10, 175}}},   // snapped to 180, opening outward
        {3, 10, 15, 90, {{-10, -15}, {0, 0}, {10, 15}}},  // snapped to 0
    };
    static BulletSpec spec = plainSpec();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Enemy* e = placeEnemy(500, 300);
        BulletTrack track = {TrackEntry{.direction = c.direction,
                                        .line = c.line,
                                        .space = c.space,
                                        .angle = c.angle,
                                        .time = 0.1f,
                                        .bullet = spec}};
        e->addBulletTrack("", &track, "fan");
        e->startFire();
        gl->_enemyBulletList.clear();
        for (int i = 0; i < 12 && gl->_enemyBulletList.empty(); ++i) e->updateFire(1.0 / 60);
        auto shots = bullets(gl->_enemyBulletList);
        ASSERT_EQ(shots.size(), c.shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(shots[i]->_y - 300, c.shots[i].y, 1e-4) << i;
            double h = deg(shots[i]->_speed.radian);
            double want = c.shots[i].heading;
            EXPECT_NEAR(std::remainder(h - want, 360.0), 0, 1e-4) << i << " heading " << h;
            EXPECT_EQ(shots[i]->localZOrder(), ZORDER_OBJECT_BULLET_ENEMY);
        }
        e->stopFire();
        gl->_enemyList.remove(e);
        pool->recycleObject(e);
    }
}

TEST_F(BattleFixture, LockedVolleysAim) {
    static BulletSpec locked = [] {
        BulletSpec s = plainSpec();
        s.lock = true;
        return s;
    }();
    BulletTrack track = {TrackEntry{.direction = 180, .line = 3, .angle = 10, .time = 0.1f,
                                    .bullet = locked}};
    // An enemy's locked volley points its centre line at the hero wherever the hero is.
    Hero* hero = placeHero(100, 100);
    Enemy* e = placeEnemy(500, 500);
    e->addBulletTrack("", &track, "aim");
    e->startFire();
    for (int i = 0; i < 8; ++i) e->updateFire(1.0 / 60);
    auto shots = bullets(gl->_enemyBulletList);
    ASSERT_EQ(shots.size(), 3u);
    double toHero = deg(std::atan2(hero->_y - 500, hero->_x - 500));
    EXPECT_NEAR(std::remainder(deg(shots[1]->_speed.radian) - toHero, 360.0), 0, 1e-4);
    EXPECT_NEAR(std::remainder(deg(shots[0]->_speed.radian) - (toHero - 10), 360.0), 0, 1e-4);

    // The hero's locked volley with no enemy on screen flies unaimed.
    gl->_enemyList.remove(e);
    pool->recycleObject(e);
    hero->addBulletTrack("", &track, "aim");
    hero->startFire();
    for (int i = 0; i < 8; ++i) hero->updateFire(1.0 / 60);
    auto heroShots = bullets(gl->_heroBulletList);
    ASSERT_EQ(heroShots.size(), 3u);
    EXPECT_NEAR(deg(heroShots[1]->_speed.radian), 180, 1e-4);
    EXPECT_EQ(heroShots[1]->localZOrder(), ZORDER_OBJECT_BULLET_HERO);
}

TEST_F(BattleFixture, TwoEntryTrackVolleyTimes) {
    static BulletSpec spec = plainSpec();
    // First entry: two volleys 0.5 s apart then 1 s of pause; second entry: one volley after
    // 1 s. The cycle is 3 s.
    BulletTrack track = {TrackEntry{.count = 2, .time = 0.5f, .edelay = 1, .bullet = spec},
                         TrackEntry{.y = 50, .count = 1, .time = 1, .bullet = spec}};
    Enemy* e = placeEnemy(500, 300);
    e->addBulletTrack("", &track, "two");
    e->startFire();
    const double dt = 0.125;
    std::vector<double> first, second;
    size_t seen = 0;
    for (int frame = 1; frame * dt <= 7.01; ++frame) {
        e->updateFire(dt);
        auto shots = bullets(gl->_enemyBulletList);
        for (size_t i = seen; i < shots.size(); ++i)
            (shots[i]->_y > 320 ? second : first).push_back(frame * dt);
        seen = shots.size();
    }
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(second.size(), 2u);
    // The first cycle exactly; each later cycle to within a frame of the one before it (the
    // silence is counted from the frame of the cycle's last volley).
    EXPECT_DOUBLE_EQ(first[0], 0.5);
    EXPECT_DOUBLE_EQ(first[1], 1.0);
    EXPECT_DOUBLE_EQ(second[0], 3.0);
    for (size_t i = 2; i < first.size(); ++i)
        EXPECT_NEAR(first[i] - first[i - 2], 3.0, dt + 1e-9) << i;
    EXPECT_NEAR(second[1] - second[0], 3.0, dt + 1e-9);
}

TEST_F(BattleFixture, DuplicateTrackKeysAndSwitching) {
    static BulletSpec spec = plainSpec();
    BulletTrack track = {TrackEntry{.count = 0, .time = 0.25f, .bullet = spec}};
    Enemy* e = placeEnemy(500, 300);
    e->addBulletTrack("", &track, "X");
    e->addBulletTrack("", &track, "X");
    e->addBulletTrack("", &track, "X");
    EXPECT_EQ(e->_bulletTrack.count("X"), 1u);
    EXPECT_EQ(e->_bulletTrack.count("X1"), 1u);
    EXPECT_EQ(e->_bulletTrack.count("X12"), 1u);
    e->addBulletTrack("", nullptr, "missing");
    EXPECT_TRUE(h().log().contains("[Fighter:addBulletTrack]: 弹幕不存在 trackId = missing"));

    e->changeBulletTrackState("X", false);
    e->startFire();
    for (int i = 0; i < 4; ++i) e->updateFire(0.125);
    // The copies still fire: two of them, one volley each 0.25 s.
    EXPECT_EQ(gl->_enemyBulletList.size(), 4u);
    // A switched-off entry keeps its timers.
    double kept = e->_bulletTrack["X"][0].curTime;
    for (int i = 0; i < 4; ++i) e->updateFire(0.125);
    EXPECT_EQ(e->_bulletTrack["X"][0].curTime, kept);
}

TEST_F(BattleFixture, NoFireBeforeSetUp) {
    static BulletSpec spec = plainSpec();
    BulletTrack track = {TrackEntry{.count = 0, .time = 0.1f, .bullet = spec}};
    Enemy* e = placeEnemy(500, 300);
    e->_init = false;
    e->addBulletTrack("", &track, "early");
    e->startFire();
    for (int i = 0; i < 20; ++i) e->updateFire(1.0 / 60);
    EXPECT_TRUE(gl->_enemyBulletList.empty());
}
