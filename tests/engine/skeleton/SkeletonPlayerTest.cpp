// Movement timing: loop modes, completion, frame events and callbacks that replace the movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonPlayer.h"

using namespace engine;

namespace {

// 60 fps throughout: one step of 1/60 s is one frame.
const char* kFile = R"({
  "armature": "Fx", "size": [10, 10],
  "bones": [ { "name": "b", "displays": ["a.png", "b.png"] } ],
  "movements": [
    { "name": "once", "frames": 30, "loop": false,
      "tracks": { "b": [ { "f": 0, "x": 0 }, { "f": 30, "x": 30, "display": 1 } ] },
      "events": [ { "f": 0, "name": "start" }, { "f": 10, "name": "Hurt" },
                  { "f": 30, "name": "end" } ] },
    { "name": "loop", "frames": 20, "loop": true,
      "events": [ { "f": 5, "name": "tick" } ] },
    { "name": "other", "frames": 10 }
  ]
})";

constexpr double kStep = 1.0 / 60.0;

struct Recorder : SkeletonPlayer::Listener {
    std::vector<std::string> seen;  // "event@frame" and "complete:movement"
    std::function<void(const std::string&)> onEvent;
    std::function<void(const std::string&)> onDone;

    void onFrameEvent(const std::string& e, const std::string&, int frame) override {
        seen.push_back(e + "@" + std::to_string(frame));
        if (onEvent) onEvent(e);
    }
    void onComplete(const std::string& m) override {
        seen.push_back("complete:" + m);
        if (onDone) onDone(m);
    }
};

class SkeletonPlayerTest : public ::testing::Test {
protected:
    std::shared_ptr<const ArmatureData> data = parseArmatureFile(kFile, "fx");
    SkeletonPlayer anim{data};
    Recorder rec;

    void steps(int n) {
        for (int i = 0; i < n; ++i) anim.advance(kStep, rec);
    }
};

}  // namespace

TEST_F(SkeletonPlayerTest, LoopModeAgainstTheFilesOwnFlag) {
    struct Case {
        const char* movement;
        PlayMode mode;
        bool completes;
    } cases[] = {
        {"once", PlayMode::FileDefault, true}, {"once", PlayMode::Once, true},
        {"once", PlayMode::Looped, false},     {"loop", PlayMode::FileDefault, false},
        {"loop", PlayMode::Once, true},        {"loop", PlayMode::Looped, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(anim.play(c.movement, c.mode));
        rec.seen.clear();
        steps(100);  // more than three times either movement
        const int completions = static_cast<int>(
            std::count(rec.seen.begin(), rec.seen.end(), std::string("complete:") + c.movement));
        EXPECT_EQ(completions, c.completes ? 1 : 0) << c.movement << " " << int(c.mode);
        EXPECT_EQ(anim.isComplete(), c.completes);
        EXPECT_EQ(anim.isPlaying(), !c.completes);
    }
}

TEST_F(SkeletonPlayerTest, EventsFireAtTheirFrameAndCompletionAtTheEnd) {
    anim.play("once");
    EXPECT_NEAR(anim.pose(0).x, 0, 1e-5) << "frame 0 shows at once";
    steps(1);
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"start@0"}));
    steps(8);  // frame 9
    EXPECT_EQ(rec.seen.size(), 1u);
    steps(1);  // frame 10
    EXPECT_EQ(rec.seen.back(), "Hurt@10");
    steps(19);  // frame 29
    EXPECT_FALSE(anim.isComplete());
    EXPECT_EQ(anim.pose(0).display, 0);
    steps(1);  // frame 30: the last event, then completion
    EXPECT_EQ(rec.seen,
              (std::vector<std::string>{"start@0", "Hurt@10", "end@30", "complete:once"}));
    // The last frame stays after completion.
    steps(10);
    EXPECT_EQ(rec.seen.size(), 4u);
    EXPECT_NEAR(anim.pose(0).x, 30, 1e-4);
    EXPECT_EQ(anim.pose(0).display, 1);
}

TEST_F(SkeletonPlayerTest, LoopedEventsFireEveryCycleAndBigStepsStayBounded) {
    anim.play("loop");
    steps(60);  // three cycles of 20 frames
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"tick@5", "tick@5", "tick@5"}));
    EXPECT_NEAR(anim.frame(), 0, 1e-4);

    // A step of 1000 s neither hangs nor floods the listener.
    rec.seen.clear();
    anim.advance(1000.0, rec);
    EXPECT_LE(rec.seen.size(), 3u);
    EXPECT_GE(anim.frame(), 0);
    EXPECT_LT(anim.frame(), 20);
}

TEST_F(SkeletonPlayerTest, CallbacksMayReplaceOrStopTheMovement) {
    // Completion starts another movement, as fighters go back to their default one.
    rec.onDone = [&](const std::string& m) {
        if (m == "once") anim.play("loop", PlayMode::Looped);
    };
    anim.play("once");
    steps(30);
    EXPECT_EQ(anim.movementName(), "loop");
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_NEAR(anim.frame(), 0, 1e-9) << "the new movement starts at its first frame";
    steps(5);
    EXPECT_EQ(rec.seen.back(), "tick@5");

    // An event that switches movement drops the old movement's later events in that step.
    rec.seen.clear();
    rec.onDone = nullptr;
    rec.onEvent = [&](const std::string& e) {
        if (e == "start") anim.play("other");
    };
    anim.play("once");
    anim.advance(31 * kStep, rec);  // would pass every event of "once"
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"start@0"}));
    EXPECT_EQ(anim.movementName(), "other");

    // Stopping from a callback: no completion follows.
    rec.seen.clear();
    rec.onEvent = [&](const std::string& e) {
        if (e == "end") anim.stop();
    };
    anim.play("once");
    steps(40);
    EXPECT_EQ(rec.seen.back(), "end@30");
    EXPECT_FALSE(anim.isComplete());
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(SkeletonPlayerTest, UnknownMovementIsLoggedAndChangesNothing) {
    anim.play("loop");
    steps(3);
    LogCapture capture;
    EXPECT_FALSE(anim.play("missing"));
    EXPECT_EQ(capture.count("missing"), 1);
    EXPECT_EQ(anim.movementName(), "loop");
    EXPECT_NEAR(anim.frame(), 3, 1e-4);
}
