// The buff manager: registration and holding, the three modes for a buff given again, running
// down by time, distance and count, and removal.
#include <gtest/gtest.h>

#include "BufferManager.h"
#include "objects/Enemy.h"
#include "tests/support/Harness.h"

namespace {

// The test framework builds a new fixture for each test. That matters here because a fighter
// carries its registration number itself, in _bufferManageIndex, and must not bring one over from
// an earlier test.
class BufferManagerTest : public engine::test::HeadlessTest {
protected:
    engine::RefPtr<Enemy> a = engine::makeRef<Enemy>();
    engine::RefPtr<Enemy> b = engine::makeRef<Enemy>();
};

TEST_F(BufferManagerTest, BuffGivenAgainFollowsTheMode) {
    struct Case {
        int mode;
        double expected;
        bool errorLogged;
    };
    // Each case gives 5 and then 3 of the same buff: ignoring keeps 5, covering leaves 3,
    // overlaying adds up to 8, and an unknown mode keeps 5 and logs an error.
    const Case cases[] = {{BUFFER_MODE_IGNORE, 5, false},
                          {BUFFER_MODE_COVER, 3, false},
                          {BUFFER_MODE_OVERLAY, 8, false},
                          {BUFFER_MODE_INVALID, 5, true}};
    for (const Case& c : cases) {
        BufferManager m(c.mode);
        m.addBuffer(a.get(), BUFFER_ID_MAGNET, 5);
        // Opened after the first addBuffer, so the lines checked below can only come from the
        // second.
        engine::LogCapture log;
        m.addBuffer(a.get(), BUFFER_ID_MAGNET, 3);
        // hasBuffer gives the amount left, not just yes or no; for a buff that is not held the
        // result tests as false.
        EXPECT_EQ(m.hasBuffer(a.get(), BUFFER_ID_MAGNET), c.expected) << "mode " << c.mode;
        EXPECT_EQ(log.contains("[BufferManager:addBuffer]:错误的buffer模式"), c.errorLogged);
        EXPECT_TRUE(log.contains("[Fighter:onAddBuffer]:bufferId = 1"));  // told either way
        // Giving a buff again must not register the fighter a second time.
        EXPECT_EQ(m._objectBufferList.size(), 1u);
    }
    EXPECT_EQ(BufferManager()._mode, BUFFER_MODE_OVERLAY);
}

TEST_F(BufferManagerTest, RegistrationHoldsTheFighterUntilItsLastBuffGoes) {
    BufferManager m;
    Enemy* raw = a.get();
    m.addBuffer(raw, BUFFER_ID_MAGNET, 2);
    m.addBuffer(b.get(), BUFFER_ID_PROTECT, 1);
    m.addBuffer(raw, BUFFER_ID_SPRINT, 1);
    // The third call found the fighter already registered, so its second buff joined entry 1 and
    // no new index was used.
    EXPECT_EQ(raw->_bufferManageIndex, 1);
    EXPECT_EQ(b->_bufferManageIndex, 2);
    ASSERT_EQ(m._objectBufferList.size(), 2u);
    EXPECT_EQ(m._objectBufferList.at(1).buffers.size(), 2u);

    a = nullptr;  // the manager's hold keeps the fighter alive
    m.removeBuffer(raw, BUFFER_ID_MAGNET);
    // The sprint is still held, so the registration stays.
    EXPECT_EQ(raw->_bufferManageIndex, 1);
    // Removing the last buff ends the manager's hold. Without this reference the fighter could be
    // destroyed and the next checks would read a dead object.
    engine::RefPtr<Enemy> keep(raw);
    m.removeBuffer(raw, BUFFER_ID_SPRINT);
    EXPECT_EQ(raw->_bufferManageIndex, 0);
    EXPECT_EQ(m._objectBufferList.count(1), 0u);
    EXPECT_FALSE(m.hasBuffer(raw, BUFFER_ID_SPRINT));

    // A new registration takes the next index, never a freed one.
    m.addBuffer(raw, BUFFER_ID_MAGNET, 1);
    EXPECT_EQ(raw->_bufferManageIndex, 3);
    m.removeAllObjects();
    // Dropping all fighters also resets their indexes, though their buffs had not run out.
    EXPECT_EQ(raw->_bufferManageIndex, 0);
    EXPECT_EQ(b->_bufferManageIndex, 0);
    EXPECT_TRUE(m._objectBufferList.empty());
}

TEST_F(BufferManagerTest, BuffsRunDownByTimeDistanceAndCount) {
    BufferManager m;
    m.addBuffer(a.get(), BUFFER_ID_MAGNET, 1);   // 1 s
    m.addBuffer(a.get(), BUFFER_ID_SPRINT, 3);   // 3 m = 300 units
    m.addBuffer(b.get(), BUFFER_ID_PROTECT, 2);  // two uses
    engine::LogCapture log;
    // Half a second and 100 units: the magnet goes from 1 to 0.5 and the sprint from 3 to 2, as
    // 100 units make one metre.
    m.update(0.5, 100);
    EXPECT_EQ(m.hasBuffer(a.get(), BUFFER_ID_MAGNET), 0.5);
    EXPECT_EQ(m.hasBuffer(a.get(), BUFFER_ID_SPRINT), 2);
    EXPECT_EQ(m.hasBuffer(b.get(), BUFFER_ID_PROTECT), 2);  // time and distance leave it
    m.update(0.5, 100);  // the magnet runs out; removal during the walk
    EXPECT_FALSE(m.hasBuffer(a.get(), BUFFER_ID_MAGNET));
    EXPECT_TRUE(log.contains("[Fighter:onRemoveBuffer]:bufferId = 1"));
    // No time passes, only distance. The sprint has 1 left after two updates, and this third 100
    // units brings it to 0.
    m.update(0, 100);  // and the sprint: the fighter's last buff
    EXPECT_EQ(a->_bufferManageIndex, 0);

    // Each call uses up one: 2 becomes 1, and the next call removes the buff and with it the
    // registration.
    m.updateCount(b.get(), BUFFER_ID_PROTECT);
    EXPECT_EQ(m.hasBuffer(b.get(), BUFFER_ID_PROTECT), 1);
    m.updateCount(b.get(), BUFFER_ID_PROTECT);
    EXPECT_FALSE(m.hasBuffer(b.get(), BUFFER_ID_PROTECT));
    EXPECT_EQ(b->_bufferManageIndex, 0);
    EXPECT_TRUE(m._objectBufferList.empty());
}

TEST_F(BufferManagerTest, TwoFightersRunningOutInOneUpdateAreBothRemoved) {
    BufferManager m;
    m.addBuffer(a.get(), BUFFER_ID_MAGNET, 1);
    m.addBuffer(b.get(), BUFFER_ID_MAGNET, 1);
    // Both entries are erased during the same walk over the list, so erasing the first must
    // neither break the walk nor skip the second.
    m.update(1, 0);  // exactly 0 counts as run out
    EXPECT_TRUE(m._objectBufferList.empty());
    EXPECT_EQ(a->_bufferManageIndex, 0);
    EXPECT_EQ(b->_bufferManageIndex, 0);
}

TEST_F(BufferManagerTest, MisusesAreLoggedAndChangeNothingElse) {
    BufferManager m;
    engine::LogCapture log;
    // This fighter was never registered, which is reported differently from a registered fighter
    // that lacks the buff, as tried below.
    m.removeBuffer(a.get(), BUFFER_ID_MAGNET);
    EXPECT_TRUE(log.contains("[BufferManager:removeBuffer]:对象不存在"));
    m.addBuffer(a.get(), BUFFER_ID_MAGNET, 1);
    m.removeBuffer(a.get(), BUFFER_ID_PROTECT);
    EXPECT_TRUE(log.contains("[BufferManager:removeBuffer]:buffer不存在"));
    EXPECT_EQ(m.hasBuffer(a.get(), BUFFER_ID_MAGNET), 1);

    // A count step on another kind is logged and still counts.
    m.updateCount(a.get(), BUFFER_ID_MAGNET);
    EXPECT_TRUE(log.contains("[BufferManager:updateCount]:bufferId = 1"));
    EXPECT_TRUE(log.contains("[BufferManager:updateCount]: 不是BUFFER_TYPE_COUNT"));
    EXPECT_FALSE(m.hasBuffer(a.get(), BUFFER_ID_MAGNET));

    // An index handed out by another manager is not this manager's registration.
    m.addBuffer(a.get(), BUFFER_ID_MAGNET, 1);
    // Index 1 was used up by the first registration. The rest of the test needs both managers to
    // hand out 2, hence the fatal check.
    ASSERT_EQ(a->_bufferManageIndex, 2);
    BufferManager other;
    auto c = engine::makeRef<Enemy>();
    // Takes index 1 in the other manager so that b gets 2, the same number a has in m.
    other.addBuffer(c.get(), BUFFER_ID_MAGNET, 1);
    other.addBuffer(b.get(), BUFFER_ID_MAGNET, 1);
    ASSERT_EQ(b->_bufferManageIndex, 2);
    // Entry 2 exists in m but belongs to a. Going by the index alone would report a's magnet for
    // b.
    EXPECT_FALSE(m.hasBuffer(b.get(), BUFFER_ID_MAGNET));
    m.removeBuffer(b.get(), BUFFER_ID_MAGNET);
    // The refused removal leaves b's index alone, as it is still valid in the other manager.
    EXPECT_EQ(b->_bufferManageIndex, 2);
    EXPECT_EQ(m.hasBuffer(a.get(), BUFFER_ID_MAGNET), 1);
}

TEST_F(BufferManagerTest, ManagerGoneLeavesNoIndexBehind) {
    {
        // The inner block ends the manager's life while the fighter lives on. A leftover index
        // could later be taken for a registration in another manager.
        BufferManager m;
        m.addBuffer(a.get(), BUFFER_ID_SPRINT, 1);
        EXPECT_EQ(a->_bufferManageIndex, 1);
    }
    EXPECT_EQ(a->_bufferManageIndex, 0);
}

}  // namespace
