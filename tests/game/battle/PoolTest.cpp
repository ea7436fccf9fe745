// The object pool: slot order, last-in-first-out reuse, growth, refusal of a double recycle,
// and the teardown.
#include "BattleFixture.h"

using namespace battle_test;

// Free slots work as a stack. With 200 bullets, a gets slot 200 and b slot 199; returning a puts
// it on top again, so the next request yields a and not slot 198.
TEST_F(BattleFixture, NewPoolHandsOutTheHighestSlotFirstAndReusesTheLastReturned) {
    Object* a = pool->getObject(OBJECT_TYPE_BULELT);
    Object* b = pool->getObject(OBJECT_TYPE_BULELT);
    EXPECT_EQ(a->_objectPoolIndex, 200);
    EXPECT_EQ(b->_objectPoolIndex, 199);
    EXPECT_TRUE(a->_busy);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->parent(), gl);
    pool->recycleObject(a);
    EXPECT_FALSE(a->_busy);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(pool->getObject(OBJECT_TYPE_BULELT), a);
}

TEST_F(BattleFixture, ARunDryTypeDoublesWithNewSlotsOnTop) {
    struct Case {
        int type;
        int initial;
        int z;
    };
    // Each type keeps its own capacity, so draining one case leaves the starting numbers of the
    // next untouched.
    for (Case c : {Case{OBJECT_TYPE_BULELT, 200, ZORDER_OBJECT_BULLET},
                   Case{OBJECT_TYPE_LASER, 10, ZORDER_OBJECT_LASER},
                   Case{OBJECT_TYPE_ENEMY, 15, ZORDER_OBJECT_ENEMY}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(pool->capacity(c.type), c.initial);
        // Takes exactly the initial number, so the request after the loop finds no free slot and
        // forces the growth. Clearing the log first ties the message checked below to that
        // request.
        for (int i = 0; i < c.initial; ++i) pool->getObject(c.type);
        h().log().clear();
        Object* extra = pool->getObject(c.type);
        EXPECT_EQ(pool->capacity(c.type), 2 * c.initial);
        EXPECT_EQ(extra->_objectPoolIndex, 2 * c.initial);
        EXPECT_EQ(extra->localZOrder(), c.z);
        EXPECT_EQ(extra->parent(), gl);
        ASSERT_NE(pool->topFree(c.type), nullptr);
        // For bullets: capacity goes from 200 to 400, the extra object takes slot 400, and slot
        // 399 is next. The first 200 are still out, which leaves 400 - 200 - 1 = 199 free.
        EXPECT_EQ(pool->topFree(c.type)->_objectPoolIndex, 2 * c.initial - 1);
        EXPECT_EQ(pool->freeCount(c.type), size_t(c.initial - 1));
        EXPECT_TRUE(h().log().contains("[ObjectPool:getObject]:缓存池容量不足, 扩充一倍"));
    }
}

TEST_F(BattleFixture, RecyclingAnObjectThatIsNotBusyIsRefused) {
    Object* a = pool->getObject(OBJECT_TYPE_ITEM);
    pool->recycleObject(a);
    // Counted after the first, valid recycle. If the second one were accepted, the count would
    // rise and the same object would lie on the stack twice, so x and y below would be equal.
    size_t free = pool->freeCount(OBJECT_TYPE_ITEM);
    pool->recycleObject(a);
    EXPECT_EQ(pool->freeCount(OBJECT_TYPE_ITEM), free);
    EXPECT_TRUE(h().log().contains("[ObjectPool:recycleObject]"));
    // One object is never handed out twice.
    Object* x = pool->getObject(OBJECT_TYPE_ITEM);
    Object* y = pool->getObject(OBJECT_TYPE_ITEM);
    EXPECT_NE(x, y);
}

TEST_F(BattleFixture, CreationLogsEachTypeInOrder) {
    // The capture has to exist before the pool is built, because the constructor itself writes
    // these lines.
    engine::LogCapture log;
    ObjectPool second;
    std::vector<std::string> lines;
    for (const auto& l : log.lines())
        if (l.rfind("[ObjectPool:", 0) == 0) lines.push_back(l);
    // Stops the test here when lines are lacking, since index 6 is read below.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "[ObjectPool:init]:====================");
    EXPECT_EQ(lines[1], "[ObjectPool:init]: 初始化对象[子弹] 数量: 200");
    EXPECT_EQ(lines[2], "[ObjectPool:init]: 初始化对象[Item] 数量: 100");
    EXPECT_EQ(lines[6], "[ObjectPool:init]: 初始化对象[激光] 数量: 10");
    second.removeAllObjects();
}

TEST_F(BattleFixture, TeardownReleasesLasersOfLiveFightersAndEmptiesTheLayer) {
    Enemy* e = placeEnemy(500, 300);
    BulletSpec beam;
    beam.image = "laser.png";
    beam.head = "laser_head.png";
    BulletTrack track = {TrackEntry{.direction = "laser", .line = 2, .bullet = beam}};
    e->addBulletTrack("", &track, "beam");
    e->startFire();
    e->updateFire(1.0 / 60);
    // The track's line = 2 gives two lasers from a single update, both held by the enemy while the
    // pool is torn down.
    ASSERT_EQ(e->_laserList.size(), 2u);
    size_t before = gl->childCount();
    EXPECT_GE(before, 331u);
    gl->_objectPool->removeAllObjects();
    // The drop of 331 is the pool's whole initial stock, busy objects included: 200 bullets, 100
    // items, 15 enemies and 10 lasers make 325, and the remaining types supply the other 6.
    EXPECT_EQ(gl->childCount(), before - 331);
    EXPECT_EQ(pool->busyCount(OBJECT_TYPE_LASER), 0u);
    gl->_objectPool = std::make_unique<ObjectPool>();  // the fixture's teardown empties this one
    // The assignment above destroyed the old pool, so the fixture's raw pointer must be moved to
    // the new one.
    pool = gl->_objectPool.get();
}
