// The frame's phase order, scene switches between phases, the animation phase, headless runs
// and the command line.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;
using Journal = std::vector<std::string>;

class Tracked : public Scene {
public:
    Tracked(std::string n, Journal* j) : _n(std::move(n)), _j(j) {}
    void onEnter() override { _j->push_back("enter " + _n); }
    void onExit() override { _j->push_back("exit " + _n); }

private:
    std::string _n;
    Journal* _j;
};

TEST_F(HeadlessTest, PhasesRunInOrderWithScaledTimeAfterTheInput) {
    Journal j;
    auto scene = h().runScene();
    auto l = makeRef<TouchListener>();
    l->onBegan = [&](const Touch&) {
        j.push_back("input");
        return true;
    };
    scene->setContentSize({960, 640});
    scene->addTouchListener(l);
    h().director().setTimeScale(0.5f);
    h().director().scheduler().scheduleUpdate([&](float dt) {
        j.push_back("scheduler " + std::to_string(static_cast<int>(dt * 1200 + 0.5)));
    });
    scene->runAction(repeatForever(call([&] { j.push_back("actions"); })));
    uint64_t hook = h().director().addAnimationHook([&](float dt) {
        j.push_back("animations " + std::to_string(static_cast<int>(dt * 1200 + 0.5)));
    });
    postToMain([&] { j.push_back("completions"); });
    h().app().queueTouch(TouchPhase::Began, 0, {10, 10});
    h().step(1, 1.0 / 60);
    EXPECT_EQ(j, (Journal{"input", "completions", "scheduler 10", "actions", "animations 10"}));
    h().director().removeAnimationHook(hook);
    h().director().removeAnimationHook(hook);
}

TEST_F(HeadlessTest, AReplacementTakesEffectBeforeTheNextPhase) {
    Journal j;
    auto first = makeRef<Tracked>("first", &j);
    h().runScene(first);
    auto second = makeRef<Tracked>("second", &j);
    bool runningWasOld = false;
    SchedulerHandle update = h().director().scheduler().scheduleUpdate([&](float) {
        j.push_back("update");
        h().director().replaceScene(second);
        runningWasOld = h().director().runningScene() == first.get();
    });
    // The old scene's action in the same frame never runs: its scene is gone first.
    first->runAction(call([&] { j.push_back("old action"); }));
    h().director().addAnimationHook([&](float) {
        if (h().director().runningScene() == second.get()) j.push_back("hook sees second");
    });
    h().step();
    h().director().scheduler().cancel(update);
    EXPECT_TRUE(runningWasOld);
    EXPECT_EQ(j,
              (Journal{"enter first", "update", "exit first", "enter second", "hook sees second"}));
    Director::get().reset();
}

TEST_F(HeadlessTest, RunUntilStopsWhenThePredicateHoldsOrTheLimitPasses) {
    int frames = 0;
    h().director().scheduler().scheduleUpdate([&](float) { ++frames; });
    EXPECT_TRUE(h().runUntil([&] { return frames == 30; }, 10));
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(h().runUntil([] { return false; }, 0.5));
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(h().app().gameTime(), 1.0, 1e-9);
}

TEST(ApplicationRun, HeadlessRunEndsAfterItsSecondsOrWhenTheDirectorEnds) {
    AppOptions o;
    o.headless = true;
    o.seconds = 0.5;
    {
        Application app(o);
        ASSERT_TRUE(app.init());
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.frameCount(), 30u);
    }
    o.seconds = -1;  // the 5 s default, cut short
    Application app(o);
    ASSERT_TRUE(app.init());
    Director::get().scheduler().scheduleOnce([] { Director::get().end(); }, 1.0);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frameCount(), 60u);
}

}  // namespace
}  // namespace engine

// A screenshot that cannot be written makes the run fail, headless or in a window.
TEST(ApplicationRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string path =
        ::testing::TempDir() + "no-such-folder-" + std::to_string(::getpid()) + "/shot.png";
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless);
        engine::AppOptions o;
        o.headless = headless;
        o.seconds = 0.05;
        o.screenshot = path;
        engine::Application app(o);
        if (!app.init() || !app.renderer()) {
            if (headless) ADD_FAILURE() << "no offscreen renderer";
            continue;  // no window on this video driver
        }
        engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
        EXPECT_EQ(app.run(), 1);
        engine::Director::get().reset();
    }
}

// A windowed run asked for a screenshot writes it when it ends (the window's picture is read
// at the end of a drawn frame).
TEST(ApplicationWindowed, ScreenshotIsWrittenAtTheEnd) {
    // Named per process: test runs of several trees share the temporary folder.
    std::string path =
        ::testing::TempDir() + "windowed-shot-" + std::to_string(::getpid()) + ".png";
    std::remove(path.c_str());
    engine::AppOptions o;
    o.seconds = 0.05;
    o.screenshot = path;
    engine::Application app(o);
    if (!app.init() || !app.renderer()) GTEST_SKIP() << "no window on this video driver";
    engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
    EXPECT_EQ(app.run(), 0);
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::remove(path.c_str());
}

// A window whose presents return at once (SDL's software renderer on this driver) runs at the
// display's refresh, not as fast as the processor allows; the bound is loose, as the clock is
// the real one, but an unpaced loop draws thousands of empty frames in that time.
TEST(ApplicationWindowed, PresentsThatDoNotWaitArePacedToTheRefresh) {
    engine::AppOptions o;
    o.seconds = 0.25;
    engine::Application app(o);
    if (!app.init() || !app.renderer()) GTEST_SKIP() << "no window on this video driver";
    if (!app.renderer()->presentsWithoutWaiting()) GTEST_SKIP() << "presents wait here";
    engine::Director::get().replaceScene(engine::makeRef<engine::Scene>());
    EXPECT_EQ(app.run(), 0);
    // 60 Hz is assumed where the driver gives no refresh; a faster display allows more.
    SDL_DisplayMode mode{};
    const double hz =
        SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 60 ? mode.refresh_rate : 60;
    EXPECT_LE(double(app.frameCount()), 0.25 * hz * 1.5 + 3);
    EXPECT_GE(app.frameCount(), 2u);
}
