// Nodes removed and released inside their own callbacks, the error boundary, and the core
// test seams (random numbers, wall clock).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"
#include "engine/input/TouchListener.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::Harness;
using test::HeadlessTest;

// Counts its instances; touches its own members after the removal so that a premature
// delete shows up under ASan.
class Popup : public Node {
public:
    // The count tells from outside whether a popup was destroyed, so a test can ask after its last
    // reference is gone without touching the object.
    Popup() { ++alive; }
    ~Popup() override { --alive; }
    // Gives up both references that keep the popup alive, the parent's and its own, while one of
    // its callbacks is still on the stack. The writes that follow are valid only if the dispatcher
    // holds the node until the callback returns.
    void closeAndKeepWorking() {
        removeFromParent();
        selfRef = nullptr;  // the last outside holder lets go
        setPosition(1, 2);  // still inside the dispatch: must still be alive
        closed = true;
    }
    bool isTouchCandidate() const override { return candidate; }
    bool touchBegan(const Touch&) override { return true; }
    void touchEnded(const Touch&) override { closeAndKeepWorking(); }

    static inline int alive = 0;
    // A deliberate cycle: the popup owns itself until closeAndKeepWorking() clears this. A case
    // whose trigger never reaches the close would leave the popup alive and the count at 1.
    RefPtr<Popup> selfRef;
    bool candidate = true;
    bool closed = false;
};

TEST_F(HeadlessTest, ANodeReleasedInsideItsOwnCallbackDiesOnlyAfterTheDispatch) {
    struct Case {
        std::string name;
        std::function<void(Popup*)> arm;  // makes the popup close itself on its next dispatch
        std::function<void()> trigger;
    };
    Harness* harness = &h();
    std::vector<Case> cases = {
        {"action", [](Popup* p) { p->runAction(call([p] { p->closeAndKeepWorking(); })); },
         [harness] { harness->step(); }},
        {"sequence after the close",
         [](Popup* p) {
             // The removal has to stop the rest of the sequence as well. The run of 2 s outlasts
             // the 1 s delay, so a step that survived the cleanup would have time to report its
             // failure.
             p->runAction(sequence({call([p] { p->closeAndKeepWorking(); }), delay(1),
                                    call([] { ADD_FAILURE() << "ran after cleanup"; })}));
         },
         [harness] { harness->runFor(2); }},
        {"timer",
         [](Popup* p) {
             Director::get().scheduler().scheduleOnce([p] { p->closeAndKeepWorking(); }, 0.1, p);
         },
         [harness] { harness->runFor(0.2); }},
        {"touch", [](Popup*) {},
         [harness] {
             // Any position works here, because Popup::touchBegan claims without a hit test. The
             // release that ends the tap then calls touchEnded, which closes the popup.
             harness->tap({10, 10});
         }},
        {"touch listener",
         [](Popup* p) {
             auto l = makeRef<TouchListener>();
             l->onBegan = [](const Touch&) { return true; };
             l->onEnded = [p](const Touch&) { p->closeAndKeepWorking(); };
             // Takes the popup's own touch methods out of the dispatch, so that the close can come
             // only from the listener.
             p->candidate = false;
             p->addTouchListener(l);
         },
         [harness] {
             harness->tap({10, 10});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = h().runScene();
        Popup* raw = nullptr;
        {
            // The inner block drops the local reference at its end. From then on just the scene
            // and selfRef own the popup, the two that the close releases.
            auto p = makeRef<Popup>();
            raw = p.get();
            p->selfRef = p;
            scene->addChild(p);
        }
        c.arm(raw);
        ASSERT_EQ(Popup::alive, 1);
        // After this call raw may dangle, so the check below reads the static count and not the
        // object.
        c.trigger();
        EXPECT_EQ(Popup::alive, 0);
    }
}

// Each phase gets a failing call-back and a healthy one. The errors arrive in phase order, not in
// the order they were set up here: posted work first, then timers, then actions.
TEST_F(HeadlessTest, ErrorsReachTheHandlerAndTheLoopGoesOn) {
    h().expectErrors(true);
    auto scene = h().runScene();
    int after = 0;
    Scheduler& s = h().director().scheduler();
    s.scheduleOnce([] { throw std::runtime_error("timer failed"); }, 0);
    s.scheduleOnce([&] { ++after; }, 0);
    // The error ends this sequence, so its second step does not count. Of the four increments in
    // this test three are expected: the second timer, the separate action and the second posted
    // call.
    scene->runAction(sequence({call([] { raiseError("action failed"); }), call([&] { ++after; })}));
    scene->runAction(call([&] { ++after; }));
    // An int carries no message text, so the handler receives the fixed text "unknown error".
    postToMain([] { throw 42; });
    postToMain([&] { ++after; });
    h().step();
    EXPECT_EQ(h().errors(),
              (std::vector<std::string>{"unknown error", "timer failed", "action failed"}));
    EXPECT_EQ(after, 3);
    h().step(5);
    EXPECT_EQ(h().errors().size(), 3u);  // a failed call-back is not run again
}

TEST(ErrorBoundary, HandlerGetsTextAndTraceAndDefaultLogs) {
    std::string message, trace;
    setErrorHandler([&](const std::string& m, const std::string& t) {
        message = m;
        trace = t;
    });
    // protect() returns false when the body threw and true when it ran through.
    EXPECT_FALSE(protect([] { raiseError("boom"); }));
    EXPECT_EQ(message, "boom");
    EXPECT_FALSE(trace.empty());
    EXPECT_TRUE(protect([] {}));
    setErrorHandler([](const std::string&, const std::string&) { throw 1; });
    EXPECT_FALSE(protect([] { throw std::logic_error("x"); }));  // a failing handler is contained
    // An empty handler brings back the default, which writes the error to the log.
    setErrorHandler({});
    LogCapture log;
    setLogToStderr(false);
    protect([] { throw std::runtime_error("plain"); });
    setLogToStderr(true);
    EXPECT_TRUE(log.contains("[error]\tplain"));
}

TEST(RandomAndClock, SeedsRepeatSourcesInjectAndTheClockPins) {
    Random a(42), b(42), c(43);
    // Collected over 100 draws, because two different seeds may still agree on a single number.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        int v = a.nextInt(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        double d = a.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_EQ(a.nextInt(5, 5), 5);
    // With the bounds reversed the first one is returned.
    EXPECT_EQ(a.nextInt(5, 1), 5);
    a.setSource([] { return 0xFFFFFFFFu; });
    // The largest and the smallest raw value map to the two ends of the range, which shows that
    // both ends are inclusive.
    EXPECT_EQ(a.nextInt(0, 9), 9);
    a.setSource([] { return 0u; });
    EXPECT_EQ(a.nextInt(0, 9), 0);
    a.setSource({});

    setWallSeconds(1000);
    EXPECT_EQ(wallSeconds(), 1000);
    advanceWallSeconds(360);
    EXPECT_EQ(wallSeconds(), 1360);
    // The pinned time is shared by the whole process, so it is released here; the last check then
    // sees the real clock again.
    clearWallSeconds();
    EXPECT_GT(wallSeconds(), 1600000000);
}

}  // namespace
}  // namespace engine
