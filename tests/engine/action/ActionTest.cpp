// Node actions: the kinds' end states, the timing rules (start state at once, first step in
// the next tick, carry-over in sequences), stopping, and the actions' own edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

// Checks node actions by running them on a node in a live scene and stepping the headless harness
// frame by frame. The fixture gives each test a fresh running scene with one node in it; tests
// that need a clean state per case add nodes of their own. Expected values are worked out from
// 1/60 s frames unless a test passes its own frame length. Some tests compare only end states,
// while others sample in mid-run to pin down the frame in which something happens.
class ActionTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = h().runScene();
        node = makeRef<Node>();
        scene->addChild(node);
    }
    RefPtr<Scene> scene;
    RefPtr<Node> node;
};

TEST_F(ActionTest, KindsReachTheirEndStates) {
    // One row of the table: setup gives the node its start state, make builds a new action for it,
    // and check reads the node once the action is over.
    struct Case {
        std::string name;
        std::function<void(Node&)> setup;
        std::function<RefPtr<Action>()> make;
        std::function<void(const Node&)> check;
    };
    // The returned checker copies x and y; capturing them by reference would leave it with dead
    // parameters once pos returns.
    auto pos = [](float x, float y) {
        return [=](const Node& n) {
            EXPECT_NEAR(n.positionX(), x, 1e-3);
            EXPECT_NEAR(n.positionY(), y, 1e-3);
        };
    };
    auto none = [](Node&) {};
    std::vector<Case> cases = {
        {"moveTo", [](Node& n) { n.setPosition(10, 10); },
         [] {
             return moveTo(0.5, {100, 20});
         },
         pos(100, 20)},
        {"moveBy", [](Node& n) { n.setPosition(10, 10); },
         [] {
             return moveBy(0.5, {-20, 5});
         },
         pos(-10, 15)},
        {"scaleTo makes both axes uniform", [](Node& n) { n.setScale(0.5f, 2.0f); },
         [] { return scaleTo(0.3, 1.2f); },
         [](const Node& n) {
             // The axes start at 0.5 and 2.0, so both must be driven to the one target, each from
             // its own start.
             EXPECT_FLOAT_EQ(n.scaleX(), 1.2f);
             EXPECT_FLOAT_EQ(n.scaleY(), 1.2f);
         }},
        {"scaleBy multiplies each axis", [](Node& n) { n.setScale(-1.0f, 2.0f); },
         [] { return scaleBy(0.3, 2.0f, 0.5f); },
         [](const Node& n) {
             // The sign survives the scaling: -1 * 2 = -2 on x, and 2 * 0.5 = 1 on y.
             EXPECT_FLOAT_EQ(n.scaleX(), -2.0f);
             EXPECT_FLOAT_EQ(n.scaleY(), 1.0f);
         }},
        {"rotateBy", [](Node& n) { n.setRotation(30); }, [] { return rotateBy(1.0, 360); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.rotation(), 390); }},
        {"fadeOut", none, [] { return fadeOut(0.2); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"fadeIn", [](Node& n) { n.setOpacity(0); }, [] { return fadeIn(0.1); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fadeTo", none, [] { return fadeTo(0.1, 100); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 100); }},
        {"parallel", [](Node& n) { n.setPosition(0, 0); },
         [] {
             return parallel({moveBy(0.5, {0, 100}), fadeOut(0.5)});
         },
         [&](const Node& n) {
             pos(0, 100)(n);
             EXPECT_EQ(n.opacity(), 0);
         }},
        {"easeIn keeps the end", [](Node& n) { n.setPosition(0, 0); },
         [] {
             return easeIn(moveBy(0.2, {0, 50}), 2);
         },
         pos(0, 50)},
        {"easeOut keeps the end", [](Node& n) { n.setPosition(0, 0); },
         [] {
             return easeOut(moveBy(0.2, {0, 50}));
         },
         pos(0, 50)},
        {"elastic keeps the end", [](Node& n) { n.setPosition(20, 5); },
         [] {
             return elasticOut(moveBy(0.3, {-20, -5}), 0.05f);
         },
         pos(0, 0)},
        {"repeat", [](Node& n) { n.setPosition(0, 0); },
         [] {
             // Each pass has to start from where the last one ended: 3 * 10 = 30. Restarting from
             // the first position would leave the node at 10.
             return repeat(moveBy(0.1, {10, 0}), 3);
         },
         pos(30, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new node for each case, so opacity, scale or rotation left by one row cannot reach the
        // next.
        auto n = makeRef<Node>();
        scene->addChild(n);
        c.setup(*n);
        n->runAction(c.make());
        // Longer than the longest row, the 1 s rotateBy, so each action is finished and must also
        // have left the node's running list.
        h().runFor(2.0);
        c.check(*n);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, StartsAtOnceStepsFromTheNextTickAndZeroLengthFinishesInTheFirst) {
    node->setPosition(0, 0);
    int calls = 0;
    node->runAction(sequence({delay(0), call([&] { ++calls; })}));
    node->runAction(moveTo(1.0, {60, 0}));
    // runAction itself runs no step: even a zero-length sequence waits for the next tick, and the
    // move has not left its start.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->positionX(), 0);
    h().step();
    EXPECT_EQ(calls, 1);
    // 60 units in 1 s is 1 unit for each 1/60 s frame.
    EXPECT_NEAR(node->positionX(), 1, 1e-4);

    // Started inside an action tick: first stepped in the next one.
    node->runAction(call([&] { node->runAction(moveBy(1.0, {60, 0})); }));
    // The call fires in this tick and starts the second move, which must not advance yet; the
    // position read next therefore holds only the first move's progress.
    h().step();
    float afterStart = node->positionX();
    h().step();
    EXPECT_NEAR(node->positionX() - afterStart, 2.0f, 1e-3);  // the move-to's 1 + the new 1
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeSoDelayChainsDoNotDrift) {
    // Calls at 0, 0.1, 0.2, ... through a chain of 0.1 s delays: each must fire in the first
    // frame whose end reaches its time, whatever the frame length.
    for (double dt : {1.0 / 60, 1.0 / 30, 0.07, 0.25}) {
        SCOPED_TRACE(dt);
        auto n = makeRef<Node>();
        scene->addChild(n);
        std::vector<int> firedAtFrame(8, -1);
        int frame = 0;
        std::vector<RefPtr<Action>> steps;
        for (int i = 0; i < 8; ++i) {
            // No delay goes before call 0, so call i is due at i * 0.1 s.
            if (i > 0) steps.push_back(delay(0.1));
            steps.push_back(call([&, i] { firedAtFrame[static_cast<size_t>(i)] = frame; }));
        }
        n->runAction(sequence(steps));
        // The calls record this counter, so it has to hold the number of the frame being stepped.
        // The loop covers at least 1 s, past the last call at 0.7 s.
        for (frame = 1; frame <= static_cast<int>(1.0 / dt) + 2; ++frame) h().step(1, dt);
        for (int i = 0; i < 8; ++i) {
            // With frames of 0.07 s, call 3 is due at 0.3 / 0.07 = 4.29, so in frame 5, and call 7
            // at 0.7 / 0.07 = 10; dropping the leftover of each delay would make it later. The
            // 1e-6 keeps a quotient such as 18.000000000000004 from being rounded up to 19, and
            // max puts call 0 in frame 1, as no step runs earlier.
            int expected = std::max(1, static_cast<int>(std::ceil(i * 0.1 / dt - 1e-6)));
            EXPECT_EQ(firedAtFrame[static_cast<size_t>(i)], expected) << "call " << i;
        }
        n->removeFromParent();
    }
}

TEST_F(ActionTest, KeptCallWithAWaitRerunsLikeADelayThenACallAndAStoppedRunNeverCalls) {
    for (double dt : {1.0 / 60, 0.07}) {
        SCOPED_TRACE(dt);
        int kept = 0, composed = 0;
        auto wait = call([&] { ++kept; });
        // One action object is used for all three waits, with a new delay set after its previous
        // run has ended; 0.0 covers firing in the first tick.
        for (double d : {0.3, 0.0, 0.45}) {
            SCOPED_TRACE(d);
            wait->setDelay(d);
            node->runAction(wait);
            node->runAction(sequence({delay(d), call([&] { ++composed; })}));
            for (int frame = 0; frame * dt < 0.6; ++frame) {
                h().step(1, dt);
                // Compared after every frame, so the kept call must fire in the same frame as the
                // delay-then-call sequence, not merely by the end.
                ASSERT_EQ(kept, composed) << "frame " << frame;
            }
        }
        EXPECT_EQ(kept, 3);
        // Run again while held: the copy keeps the wait.
        wait->setDelay(0.2);
        node->runAction(wait);
        // The object is already running here, so this run uses a copy. A copy that lost the 0.2 s
        // wait would fire in the single step below and bring kept to 4.
        node->runAction(wait);
        h().step(1, dt);
        EXPECT_EQ(kept, 3);
        h().runFor(0.3);
        EXPECT_EQ(kept, 5);
        node->runAction(wait);
        // Stopped before any step, so the call must stay silent through the full second that
        // follows.
        node->stopAllActions();
        h().runFor(1.0);
        EXPECT_EQ(kept, 5);
    }
}

TEST_F(ActionTest, SplineThroughRelativePointsEndsAtStartPlusLastPoint) {
    node->setPosition(-250, 320);
    // The points are offsets from the start, not from one another: (550, 30) from (-250, 320) is
    // (300, 350), and the last one, (400, 0), is (150, 320).
    node->runAction(splineBy(1.5, {{0, 0}, {550, 30}, {400, 0}}, 0));
    float maxX = -1e9f;
    for (int i = 0; i < 90; ++i) {
        h().step();
        maxX = std::max(maxX, node->positionX());
        // The 45th step ends at 45 / 60 = 0.75 s, half of the 1.5 s.
        if (i == 44) {  // 0.75 s: the middle control point
            EXPECT_NEAR(node->positionX(), 300, 1e-2);
            EXPECT_NEAR(node->positionY(), 350, 1e-2);
        }
    }
    EXPECT_NEAR(node->positionX(), 150, 1e-3);
    EXPECT_NEAR(node->positionY(), 320, 1e-3);
    EXPECT_GT(maxX, 300);  // overshoots past the middle point before coming back
    EXPECT_LT(maxX, 340);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    struct Case {
        Vec2 a, b;
        double da, db;
    } cases[] = {{{20, 5}, {10, 2}, 0.03, 0.02},
                 {{0, 100}, {0, -100}, 0.5, 0.25},
                 {{-10, -2}, {-20, -5}, 0.3, 0.3}};
    for (auto c : cases) {
        node->setPosition(100, 100);
        node->runAction(moveBy(c.da, c.a));
        node->runAction(moveBy(c.db, c.b));
        h().step(10);
        // A move-by must add its increments to the current position; one that wrote start plus
        // progress would undo this jump. The moves of the first case are over by now, while those
        // of the other two are still running.
        node->setPosition(node->position() + Vec2{1000, 0});  // moved by code meanwhile
        h().runFor(1.0);
        EXPECT_NEAR(node->positionX(), 1100 + c.a.x + c.b.x, 1e-3);
        EXPECT_NEAR(node->positionY(), 100 + c.a.y + c.b.y, 1e-3);
    }
    // A repeated shake ends where it began.
    node->setPosition(0, 0);
    ActionHandle shake =
        node->runAction(repeatForever(sequence({moveBy(0.02, {10, 2}), moveBy(0.02, {-10, -2}),
                                                moveBy(0.02, {-10, -2}), moveBy(0.02, {10, 2})})));
    h().runFor(2.4);  // 30 whole cycles at 1/60 s frames
    // A cycle is 4 * 0.02 = 0.08 s and its offsets sum to zero; a stop in mid-cycle would leave
    // the node displaced.
    node->stopAction(shake);
    EXPECT_NEAR(node->positionX(), 0, 1e-3);
    EXPECT_NEAR(node->positionY(), 0, 1e-3);
}

TEST_F(ActionTest, BlinkTogglesAndRestoresTheVisibilityItStartedWith) {
    struct Case {
        bool startVisible;
        bool stopEarly;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    // All four pairs are needed: a node that started hidden must end hidden, and the restore must
    // happen both at the natural end and on an early stop.
    for (auto c : cases) {
        node->setVisible(c.startVisible);
        ActionHandle a = node->runAction(blink(1.0, 10));
        int changes = 0;
        bool last = node->isVisible();
        // 30 frames are half of the 1 s blink, so an early stop lands in mid-run.
        for (int i = 0; i < 30; ++i) {
            h().step();
            changes += node->isVisible() != last;
            last = node->isVisible();
        }
        EXPECT_GE(changes, 5);
        if (c.stopEarly) node->stopAction(a);
        h().runFor(1.0);
        EXPECT_EQ(node->isVisible(), c.startVisible);
    }
    // The revive blink: 5 s, 50 blinks, then a call-back sees the hero visible.
    bool visibleAtEnd = false;
    node->setVisible(true);
    // The blink has to restore visibility before the sequence moves on, or the call would see
    // whatever the last toggle left.
    node->runAction(sequence({blink(5.0, 50), call([&] { visibleAtEnd = node->isVisible(); })}));
    h().runFor(5.0);
    EXPECT_TRUE(visibleAtEnd);
}

TEST_F(ActionTest, EasesShapeProgress) {
    struct Case {
        std::function<RefPtr<Action>()> make;
        // Positions after 15 and 30 frames, which are 0.25 and 0.5 of the 1 s move over 100 units.
        // Ease-in at rate 2 squares the progress: 0.25 gives 6.25 and 0.5 gives 25. Ease-out takes
        // the root: 0.25 gives 50 and 0.5 gives 70.71.
        float at25, at50;
    } cases[] = {
        {[] {
             return easeIn(moveBy(1.0, {100, 0}), 2);
         },
         6.25f, 25.0f},
        {[] {
             return easeOut(moveBy(1.0, {100, 0}), 2);
         },
         50.0f, 70.7107f},
        // 2^(-10t) sin((t - p/4) 2pi / p) + 1 with p = 0.3: 1 - 2^-2.5 / 2, 1 + 2^-5 / 2
        {[] {
             return elasticOut(moveBy(1.0, {100, 0}), 0.3f);
         },
         91.1612f, 101.5625f},
    };
    for (auto& c : cases) {
        node->setPosition(0, 0);
        node->runAction(c.make());
        h().step(15);
        EXPECT_NEAR(node->positionX(), c.at25, 0.05);
        h().step(15);
        EXPECT_NEAR(node->positionX(), c.at50, 0.05);
        h().runFor(1.0);
        EXPECT_NEAR(node->positionX(), 100, 1e-3);
    }
}

TEST_F(ActionTest, StopByHandleTagOrAll) {
    int a = 0, b = 0, c = 0;
    auto counter = [](int& n) {
        // The call refers to the caller's counter, so the action must not be stepped after that
        // variable is gone.
        return repeatForever(sequence({delay(0.1), call([&n] { ++n; })}));
    };
    ActionHandle ha = node->runAction(counter(a));
    auto tagged = counter(b);
    tagged->setTag(7);
    node->runAction(tagged);
    node->runAction(counter(c));
    h().runFor(0.5);
    node->stopAction(ha);
    node->stopAction(ha);  // idempotent
    node->stopActionsByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_FALSE(node->isActionRunning(ha));
    h().runFor(0.5);
    // Both stopped after 0.5 s at one count per 0.1 s, so they stay at 5 while the untouched third
    // goes on to 10.
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 10);
    node->stopAllActions();
    h().runFor(0.5);
    EXPECT_EQ(c, 10);
}

TEST_F(ActionTest, RemoveFromParentEndsTheSequenceAndCleanupDropsHeldActions) {
    bool after = false;
    // Removing the node drops its actions, including the sequence in progress, so the step after
    // the removal is never reached. The fixture's own reference keeps the node alive for the check
    // of its parent.
    node->runAction(sequence({delay(0.1), removeFromParent(), call([&] { after = true; })}));
    h().runFor(0.5);
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_FALSE(after);

    // Removed without cleanup the actions are held and go on after re-adding.
    auto held = makeRef<Node>();
    scene->addChild(held);
    held->runAction(moveBy(1.0, {60, 0}));
    h().step(30);
    // The move is at 30 of 60 after 30 frames. The next 30 pass with the node outside the scene
    // and must not count, so the last 30 complete it.
    held->removeFromParent(false);
    h().step(30);
    EXPECT_NEAR(held->positionX(), 30, 1e-3);
    scene->addChild(held);
    h().step(30);
    EXPECT_NEAR(held->positionX(), 60, 1e-3);
}

TEST_F(ActionTest, AnActionObjectRunTwiceIsCloned) {
    auto a = makeRef<Node>(), b = makeRef<Node>();
    scene->addChild(a);
    scene->addChild(b);
    // One object given to two nodes: sharing its progress or target between them would keep one
    // from reaching 10.
    auto move = moveBy(0.5, {10, 0});
    a->runAction(move);
    b->runAction(move);
    h().runFor(1.0);
    EXPECT_NEAR(a->positionX(), 10, 1e-3);
    EXPECT_NEAR(b->positionX(), 10, 1e-3);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerTick) {
    int n = 0;
    // An instant uses up no time, so repeating it until the tick's time is spent would never end;
    // one run per tick bounds it.
    node->runAction(repeatForever(call([&] { ++n; })));
    h().step(5);
    EXPECT_EQ(n, 5);
}

}  // namespace
}  // namespace engine
