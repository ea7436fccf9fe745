// The scheduler: time scale, handles, cancellation from inside callbacks, order, remainder
// and catch-up, and the 1/60 s period at 1/60 s frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/sched/Scheduler.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

// Registers callbacks that count, record or cancel, moves time with the harness and checks how
// often and in which order they ran. runFor takes real seconds and step runs whole frames, while
// the director's time scale stretches what timers, frame callbacks and actions see. Most callbacks
// capture locals by reference, so they read the values current when they run.
TEST_F(HeadlessTest, TimeScaleSlowsTimersFrameCallbacksAndActionsAlike) {
    auto scene = h().runScene();
    Scheduler& s = h().director().scheduler();
    int saves = 0;
    double frameTime = 0;
    h().director().setTimeScale(0.2f);
    s.scheduleOnce([&] { ++saves; }, 1.0);  // the delayed save
    s.scheduleUpdate([&](float dt) { frameTime += dt; });
    auto node = makeRef<Node>();
    scene->addChild(node);
    node->runAction(moveBy(1.0, {100, 0}));
    h().runFor(4.9);
    EXPECT_EQ(saves, 0);
    // 4.9 real seconds at scale 0.2 are 0.98 scaled ones: short of the save's 1.0 delay, and 98 of
    // the move's 100 units.
    EXPECT_NEAR(frameTime, 0.98, 1e-4);
    EXPECT_NEAR(node->positionX(), 98, 1e-2);
    h().runFor(0.1);  // 5 real seconds
    EXPECT_EQ(saves, 1);
    EXPECT_NEAR(node->positionX(), 100, 1e-3);
    h().director().setTimeScale(1.0f);
    h().runFor(1.0);
    EXPECT_NEAR(frameTime, 2.0, 1e-4);
}

TEST_F(HeadlessTest, APeriodEqualToTheFrameTimeFiresExactlyOncePerFrame) {
    // firings is frames * dt * scale / period: in the third case 600 frames of 1/60 s at 0.2 make
    // 2 scaled seconds, or 120 periods.
    struct Case {
        double period, dt;
        float scale;
        int frames, firings;
    } cases[] = {
        {1.0 / 60, 1.0 / 60, 1.0f, 6000, 6000},
        {1.0f / 60.0f, 1.0 / 60, 1.0f, 6000, 6000},  // a float period against a double frame
        {1.0 / 60, 1.0 / 60, 0.2f, 600, 120},
        {0.2, 1.0 / 60, 1.0f, 600, 50},
        {0.2, 1.0 / 30, 1.0f, 300, 50},
    };
    for (auto c : cases) {
        // The previous case's timer holds a reference to that iteration's count, so it must be
        // gone before this case steps.
        Director::get().reset();
        Scheduler& s = h().director().scheduler();
        h().director().setTimeScale(c.scale);
        std::vector<int> perFrame;
        int count = 0;
        s.scheduleRepeating([&] { ++count; }, c.period);
        int maxInOneFrame = 0;
        for (int f = 0; f < c.frames; ++f) {
            int before = count;
            h().step(1, c.dt);
            maxInOneFrame = std::max(maxInOneFrame, count - before);
        }
        EXPECT_EQ(count, c.firings) << c.period << " " << c.dt << " " << c.scale;
        // The total alone would hide a frame without a firing followed by one with two.
        EXPECT_EQ(maxInOneFrame, 1);
    }
}

TEST_F(HeadlessTest, CancellingInsideItsOwnCallbackStopsAtOnceEvenWithCatchUpDue) {
    Scheduler& s = h().director().scheduler();
    int fired = 0;
    SchedulerHandle self = 0;
    // The callback reads self by reference, since the handle exists only once scheduleRepeating
    // has returned.
    self = s.scheduleRepeating(
        [&] {
            if (++fired == 3) {
                s.cancel(self);
                s.cancel(self);  // idempotent
            }
        },
        0.1);
    h().step(1, 1.0);  // one long frame spans ten periods
    // The third firing cancels, so the seven periods still due in this frame are dropped.
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(s.isScheduled(self));
    h().step(60);
    EXPECT_EQ(fired, 3);
}

TEST_F(HeadlessTest, LongFramesCatchUpOncePerPeriodAndKeepTheRemainder) {
    Scheduler& s = h().director().scheduler();
    int fired = 0;
    s.scheduleRepeating([&] { ++fired; }, 0.2);
    // Time left over, in order: 0.15; 0.30 fires once and leaves 0.10; 0.55 fires twice and leaves
    // 0.15; 0.25 fires once and leaves 0.05; 0.10 does not fire; 0.20 fires.
    struct Step {
        double dt;
        int total;
    } steps[] = {{0.15, 0}, {0.15, 1}, {0.45, 3}, {0.1, 4}, {0.05, 4}, {0.1, 5}};
    for (auto st : steps) {
        h().step(1, st.dt);
        EXPECT_EQ(fired, st.total) << "after a frame of " << st.dt;
    }
}

TEST_F(HeadlessTest, OrderHandlesAndRegistrationDuringATick) {
    Scheduler& s = h().director().scheduler();
    std::vector<std::string> order;
    SchedulerHandle later = 0;
    s.scheduleUpdate([&](float) { order.push_back("frame1"); });
    s.scheduleRepeating([&] { order.push_back("timer"); }, 0);
    SchedulerHandle second = s.scheduleUpdate([&](float) {
        order.push_back("frame2");
        // Registers once only; the new entry waits for the next tick, which is why "late" is
        // missing from the first order.
        if (!later) {
            later = s.scheduleUpdate([&](float) { order.push_back("late"); });
        }
    });
    // A timer cancelled by an earlier callback in the same tick never fires.
    SchedulerHandle victim = 0;
    // Must be registered before the victim, because entries run in registration order and the
    // cancel has to come first.
    s.scheduleUpdate([&](float) { s.cancel(victim); });
    victim = s.scheduleOnce([&] { order.push_back("victim"); }, 0);
    h().step();
    EXPECT_EQ(order, (std::vector<std::string>{"frame1", "timer", "frame2"}));
    order.clear();
    h().step();
    EXPECT_EQ(order, (std::vector<std::string>{"frame1", "timer", "frame2", "late"}));

    // Handles are never reused: a stale one cannot cancel a newer entry.
    s.cancel(second);
    SchedulerHandle fresh = s.scheduleOnce([] {}, 10);
    EXPECT_NE(fresh, second);
    s.cancel(second);
    EXPECT_TRUE(s.isScheduled(fresh));
    s.cancel(0);
    s.cancel(999999);
}

TEST_F(HeadlessTest, ATimerOwnerIsHeldDuringItsCallbackAndItsDeathCancelsTheTimer) {
    Scheduler& s = h().director().scheduler();
    auto owner = makeRef<Node>();
    int fired = 0;
    s.scheduleRepeating([&] { ++fired; }, 0.1, owner.get());
    h().runFor(0.2);
    EXPECT_EQ(fired, 2);
    // Drops the last reference to the node; an empty scheduler afterwards shows that the entry is
    // removed, not merely skipped.
    owner = nullptr;
    h().runFor(0.5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(s.size(), 0u);
}

TEST_F(HeadlessTest, OneShotTimersFireOnceAfterTheirDelay) {
    Scheduler& s = h().director().scheduler();
    std::vector<int> fired;
    // Delays are 0, 0.5, 1.0 and 1.5 s; i is captured by value because the loop changes it.
    for (int i = 0; i < 4; ++i) s.scheduleOnce([&fired, i] { fired.push_back(i); }, 0.5 * i);
    h().step();
    EXPECT_EQ(fired, (std::vector<int>{0}));
    h().runFor(1.0);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2}));
    h().runFor(1.0);
    EXPECT_EQ(fired, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(s.size(), 0u);
}

}  // namespace
}  // namespace engine
