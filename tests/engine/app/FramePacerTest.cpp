// The windowed loop's pacing on a simulated clock: presents that come back at once lead to
// sleeps to the display's refresh, presents that wait for it lead to none, and paced frames
// keep the refresh on average whatever the work and the sleeps' lateness.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FramePacer.h"

namespace engine {
namespace {

constexpr double kHz = 60;
constexpr double kPeriod = 1 / kHz;

// A clock that moves only when told: by the frame's work, by the present, and by each sleep
// (which wakes `lateness` seconds late).
struct SimulatedLoop {
    double now = 0;
    double lateness = 0;
    double slept = 0;
    int sleeps = 0;
    FramePacer pacer;

    explicit SimulatedLoop(double refresh = kHz)
        : pacer(refresh, {[this] { return now; },
                          [this](double s) {
                              EXPECT_GT(s, 0);
                              ++sleeps;
                              slept += s;
                              now += s + lateness;
                          }}) {}

    // One frame of `work` seconds; with `vsync` the present returns at the next refresh.
    void frame(double work, bool vsync) {
        now += work;
        if (vsync) now = (std::floor(now / kPeriod + 1e-9) + 1) * kPeriod;
        pacer.framePresented();
    }
};

TEST(FramePacerTest, PresentsThatReturnAtOnceAreFollowedBySleepsToTheRefresh) {
    SimulatedLoop loop;
    for (int i = 0; i <= FramePacer::kJudgedFrames; ++i) loop.frame(0.002, false);
    ASSERT_TRUE(loop.pacer.pacing());
    const int sleeps = loop.sleeps;
    const double start = loop.now;
    for (int i = 0; i < 600; ++i) loop.frame(0.002, false);
    EXPECT_EQ(loop.sleeps - sleeps, 600);
    EXPECT_NEAR((loop.now - start) / 600, kPeriod, 1e-6) << "one frame a refresh";
}

TEST(FramePacerTest, PresentsThatWaitForTheDisplayAreNeverFollowedBySleeps) {
    // Light and heavy frames alike; the first few presents a driver lets through at once do
    // not count against the rest.
    SimulatedLoop loop;
    for (int i = 0; i < 3; ++i) loop.frame(0.001, false);
    for (int i = 0; i < 600; ++i) loop.frame(i % 7 == 0 ? 0.030 : 0.003, true);
    EXPECT_FALSE(loop.pacer.pacing());
    EXPECT_EQ(loop.sleeps, 0);
}

TEST(FramePacerTest, PacingStartsOnceSlowStartingFramesGiveWayToQuickOnes) {
    SimulatedLoop loop;
    for (int i = 0; i < 2 * FramePacer::kJudgedFrames; ++i) loop.frame(0.050, false);
    EXPECT_FALSE(loop.pacer.pacing()) << "frames slower than the refresh need no sleep";
    EXPECT_EQ(loop.sleeps, 0);
    // Judged a run of frames at a time: at the latest after two runs of quick ones.
    for (int i = 0; i < 2 * FramePacer::kJudgedFrames; ++i) loop.frame(0.001, false);
    EXPECT_TRUE(loop.pacer.pacing());
}

TEST(FramePacerTest, PacedFramesKeepTheRefreshOnAverageAndDoNotHurryAfterASlowOne) {
    struct Case {
        const char* what;
        double refresh, lateness;
        double period;
    };
    const Case cases[] = {
        {"60 Hz, sleeps on time", 60, 0, 1.0 / 60},
        {"60 Hz, sleeps a millisecond late", 60, 0.001, 1.0 / 60},
        {"144 Hz", 144, 0.0002, 1.0 / 144},
        {"refresh unknown", 0, 0, 1.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedLoop loop(c.refresh);
        loop.lateness = c.lateness;
        loop.pacer.startPacing();
        EXPECT_DOUBLE_EQ(loop.pacer.period(), c.period);
        double start = loop.now;
        for (int i = 0; i < 300; ++i) loop.frame(0.001 * (i % 4), false);
        EXPECT_NEAR((loop.now - start) / 300, c.period, c.lateness / 300 + 1e-9);

        // A frame of a whole second: the next ones are paced from it, not hurried.
        loop.frame(1.0, false);
        start = loop.now;
        const int sleeps = loop.sleeps;
        for (int i = 0; i < 10; ++i) loop.frame(0.001, false);
        EXPECT_EQ(loop.sleeps - sleeps, 10);
        EXPECT_GT(loop.now - start, 9 * c.period);
    }
}

TEST(FramePacerTest, ANewRefreshRateTakesEffectAtTheNextFrame) {
    SimulatedLoop loop;
    loop.pacer.startPacing();
    for (int i = 0; i < 10; ++i) loop.frame(0.001, false);
    loop.pacer.setRefresh(120);
    loop.frame(0.001, false);
    const double start = loop.now;
    for (int i = 0; i < 120; ++i) loop.frame(0.001, false);
    EXPECT_NEAR(loop.now - start, 1.0, 1e-6);
}

}  // namespace
}  // namespace engine
