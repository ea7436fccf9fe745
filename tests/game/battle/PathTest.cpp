// Movement paths: start delay, stops, loops and turning.
#include "BattleFixture.h"

using namespace battle_test;

namespace {

// The segments are identical and have a time of 0, so each ends quickly and only their order
// matters.
MovePath sixSegments(std::optional<PathLoop> loop) {
    MovePath p;
    for (int i = 0; i < 6; ++i) p.path.push_back(PathSegment{.direction = 0, .speed = 10, .time = 0});
    p.loop = loop;
    return p;
}

// Notes the segment number each time the state changes to BEGIN, comparing it before and after an
// update. The frame limit is needed because a looping path may never end. Steps of 0.125 s are
// exact in binary, so the times add up without rounding.
std::vector<int> segmentOrder(Enemy* e, int frames) {
    std::vector<int> order;
    int prev = e->_pathInfo.pathState;
    for (int i = 0; i < frames; ++i) {
        e->updatePath(0.125);
        int now = e->_pathInfo.pathState;
        if (now == PATH_STATE_BEGIN && prev != PATH_STATE_BEGIN) order.push_back(e->_pathInfo.curPath);
        prev = now;
    }
    return order;
}

}  // namespace

TEST_F(BattleFixture, LoopPasses) {
    struct Case {
        std::optional<PathLoop> loop;
        std::vector<int> order;
    };
    // The third loop value counts the passes in total, the first one included: 3, 4, 3 plays
    // segments 3 and 4 three times, and a value of 1 plays them once, just as without a loop.
    const Case cases[] = {
        {PathLoop{3, 4, 3}, {1, 2, 3, 4, 3, 4, 3, 4, 5, 6}},
        {PathLoop{3, 4, 1}, {1, 2, 3, 4, 5, 6}},
        {std::nullopt, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Enemy* e = placeEnemy(500, 300);
        MovePath p = sixSegments(c.loop);
        e->addPath(&p);
        EXPECT_EQ(segmentOrder(e, 40), c.order);
        // addPath was given the address of p, which lives only for this pass, so the enemy is
        // taken out of the list and recycled before p goes.
        gl->_enemyList.remove(e);
        pool->recycleObject(e);
    }
    // Without `time` the stretch repeats for ever: 1, 2, 3, 4, 2, 3, 4, ...
    Enemy* e = placeEnemy(500, 300);
    MovePath forever = sixSegments(PathLoop{2, 4, std::nullopt});
    e->addPath(&forever);
    auto order = segmentOrder(e, 40);
    ASSERT_GE(order.size(), 8u);
    // Only the start is compared, since an endless loop has no complete order.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 8),
              (std::vector<int>{1, 2, 3, 4, 2, 3, 4, 2}));
}

TEST_F(BattleFixture, StartDelayStopAndReady) {
    MovePath p;
    p.path = {PathSegment{.direction = 180, .speed = 400, .time = 0.25f, .ready = true,
                          .delay = 0.0f},
              PathSegment{.direction = 90, .speed = 100}};
    Enemy* e = placeEnemy(500, 300);
    e->addPath(&p, 0.5);
    // The start delay: no segment for 0.5 s.
    for (int i = 0; i < 4; ++i) e->update(0.125);
    // Four steps of 0.125 s use up the 0.5 s, yet the first segment begins only with the fifth.
    EXPECT_EQ(e->_pathInfo.curPath, 0);
    EXPECT_EQ(e->_x, 500);
    e->update(0.125);  // segment 1 begins; the new velocity moves it from the next frame on
    EXPECT_EQ(e->_pathInfo.curPath, 1);
    EXPECT_EQ(e->_x, 500);
    e->update(0.125);
    // 400 units a second for 0.125 s are 50 units to the left, from 500 to 450.
    EXPECT_NEAR(e->_x, 450, 1e-9);
    e->update(0.125);
    e->update(0.125);  // more than 0.25 s counted: the segment ends, firing starts, a stop
    EXPECT_TRUE(e->_fire);
    EXPECT_EQ(e->_pathInfo.pathState, PATH_STATE_DELAY);
    double stopped = e->_x;
    e->update(0.125);  // delay 0 still stops it: the stop ends here
    e->update(0.125);  // the next segment begins two frames after the stop
    EXPECT_EQ(e->_x, stopped);
    EXPECT_EQ(e->_pathInfo.curPath, 2);
    e->update(0.125);
    // The second segment goes up at 100 units a second: 300 + 12.5 after one step.
    EXPECT_NEAR(e->_y, 312.5, 1e-6);
}

TEST_F(BattleFixture, TurnRateTurnsTheHeadingButNotTheLook) {
    MovePath p;
    p.path = {PathSegment{.direction = 0, .speed = 100, .aspeed = 90.0f, .time = 2}};
    Enemy* e = placeEnemy(500, 300);
    e->addPath(&p);
    // The first update only begins the segment. The 16 after it make 2 s at 90 degrees a second,
    // so the heading ends at 180 degrees while the picture stays unrotated.
    e->updatePath(0.125);
    for (int i = 0; i < 16; ++i) e->updatePath(0.125);
    EXPECT_NEAR(deg(e->_speed.radian), 180, 1e-6);
    EXPECT_EQ(e->rotation(), 0);
}

TEST_F(BattleFixture, LockAimsAtTheHeroWhereItIsThen) {
    Hero* hero = placeHero(100, 300);
    MovePath p;
    p.path = {PathSegment{.direction = "lock", .speed = 100}};
    Enemy* e = placeEnemy(500, 600);
    e->addPath(&p);
    e->updatePath(0.125);
    // The angle is worked out once, as the segment begins. The hero then moves, and the exact
    // comparison shows that the enemy does not follow.
    double aimed = e->_speed.radian;
    EXPECT_NEAR(aimed, std::atan2(300 - 600, 100 - 500), 1e-9);
    hero->setPosition(100, 0);
    e->updatePath(0.125);
    EXPECT_EQ(e->_speed.radian, aimed);
}
