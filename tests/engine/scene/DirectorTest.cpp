// Scene switching: deferred to the frame's start, old scene out (children first) before the
// new one enters, actions held until their scene runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

template <typename Base>
class Logged : public Base {
public:
    Logged(std::string tag, std::vector<std::string>* out) : _tag(std::move(tag)), _out(out) {}
    void onEnter() override { _out->push_back("enter " + _tag); }
    void onExit() override { _out->push_back("exit " + _tag); }
    void onCleanup() override { _out->push_back("cleanup " + _tag); }
    ~Logged() override { _out->push_back("released " + _tag); }

private:
    std::string _tag;
    std::vector<std::string>* _out;
};

TEST_F(HeadlessTest, SwitchRunsOldExitsChildrenFirstThenReleasesThenEntersTheNewScene) {
    std::vector<std::string> j;
    {
        auto oldScene = makeRef<Logged<Scene>>("old", &j);
        oldScene->addChild(makeRef<Logged<Layer>>("old.layer", &j));
        h().runScene(oldScene);
    }
    auto next = makeRef<Logged<Scene>>("new", &j);
    next->addChild(makeRef<Logged<Layer>>("new.layer", &j));
    j.clear();
    Scene* before = h().director().runningScene();
    h().director().replaceScene(next);
    EXPECT_EQ(h().director().runningScene(), before);  // still the old one until the switch
    EXPECT_TRUE(j.empty());
    h().step();
    EXPECT_EQ(h().director().runningScene(), next.get());
    EXPECT_EQ(j, (std::vector<std::string>{"exit old.layer", "exit old", "cleanup old",
                                           "cleanup old.layer", "released old",
                                           "released old.layer", "enter new", "enter new.layer"}));
    h().director().reset();  // the journal must outlive the scene's exit
}

TEST_F(HeadlessTest, ActionsOnANewSceneWaitForItsEnterAndOldOnesDieWithTheirScene) {
    auto oldScene = h().runScene();
    int oldFired = 0, newFired = 0;
    oldScene->runAction(sequence({delay(0.5), call([&] { ++oldFired; })}));

    auto next = makeRef<Scene>();
    auto layer = makeRef<Layer>();
    next->addChild(layer);
    layer->runAction(sequence({delay(0.5), call([&] { ++newFired; })}));
    h().step(20);  // the new scene is not running: its delay does not advance
    h().director().replaceScene(next);
    EXPECT_EQ(layer->numberOfRunningActions(), 1u);
    h().step(29);
    EXPECT_EQ(newFired, 0);
    h().step(1);  // 30 frames after the switch frame began
    EXPECT_EQ(newFired, 1);
    h().step(60);
    EXPECT_EQ(oldFired, 0);
}

TEST_F(HeadlessTest, LastReplaceWinsAndAnUnrunSceneIsReleasedUnentered) {
    std::vector<std::string> j;
    h().runScene();
    {
        auto never = makeRef<Logged<Scene>>("never", &j);
        h().director().replaceScene(never);
    }
    auto winner = makeRef<Scene>();
    h().director().replaceScene(winner);
    h().step();
    EXPECT_EQ(h().director().runningScene(), winner.get());
    EXPECT_EQ(j, (std::vector<std::string>{"released never"}));
    {
        auto test = makeRef<Logged<Scene>>("test", &j);  // built, never run
        test->addChild(makeRef<Node>());
    }
    EXPECT_EQ(j.back(), "released test");
}

TEST_F(HeadlessTest, GlobalTimersAndTimeScaleSurviveASwitch) {
    h().runScene();
    int fired = 0;
    h().director().scheduler().scheduleOnce([&] { ++fired; }, 0.5);
    h().director().setTimeScale(0.5f);
    h().runScene();
    h().runFor(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(h().director().timeScale(), 0.5f);
}

// What one test leaves behind must not reach the next: reset() drops the lot, also a hook
// whose capture removes its own hook when it is destroyed.
TEST_F(HeadlessTest, ResetLeavesNoHookTimerCompletionOrTimeScaleBehind) {
    h().runScene();
    Director& d = h().director();
    int ran = 0;
    struct SelfRemoving {
        uint64_t* handle;
        ~SelfRemoving() {
            if (*handle) Director::get().removeAnimationHook(*handle);
        }
    };
    uint64_t handle = 0;
    auto guard = std::make_shared<SelfRemoving>(SelfRemoving{&handle});
    handle = d.addAnimationHook([&ran, guard](float) { ++ran; });
    guard = nullptr;
    d.addAnimationHook([&](float) { ++ran; });
    d.scheduler().scheduleUpdate([&](float) { ++ran; });
    d.scheduler().scheduleOnce([&] { ++ran; }, 0.1);
    postToMain([&] { ++ran; });
    d.setTimeScale(3);

    d.reset();
    h().runScene();
    h().runFor(0.5);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(d.timeScale(), 1.0f);
    EXPECT_EQ(d.scheduler().size(), 0u);
    d.removeAnimationHook(handle);  // stale: nothing happens

    // The director goes on working after it.
    d.addAnimationHook([&](float) { ++ran; });
    h().step();
    EXPECT_EQ(ran, 1);
}

// A node that a handler removes and hands to releaseAfterDispatch lives to the end of that
// handler's phase and no longer: an action of the same frame (the next phase) finds it gone.
// What is kept outside a frame goes with reset().
TEST_F(HeadlessTest, KeptAfterDispatchLivesToTheEndOfItsPhase) {
    auto scene = h().runScene();
    std::vector<std::string> j;
    Layer* layer = nullptr;
    {
        auto made = makeRef<Logged<Layer>>("layer", &j);
        scene->addChild(made);
        layer = made.get();
    }
    WeakPtr<Node> weak(layer);
    h().director().scheduler().scheduleOnce(
        [&] {
            h().director().releaseAfterDispatch(layer);
            layer->removeFromParent();
            j.push_back(layer->isRunning() ? "still running" : "removed, in use");
        },
        0);
    scene->runAction(call([&] { j.push_back(weak.expired() ? "gone" : "alive"); }));
    h().step();
    EXPECT_EQ(j, (std::vector<std::string>{"enter layer", "exit layer", "cleanup layer",
                                           "removed, in use", "released layer", "gone"}));

    j.clear();
    h().director().releaseAfterDispatch(makeRef<Logged<Layer>>("kept", &j));
    EXPECT_TRUE(j.empty());
    h().director().reset();
    EXPECT_EQ(j, std::vector<std::string>{"released kept"});
}

TEST(DirectorSize, VisibleWidthFollowsTheAspectRatioAtHeight640) {
    struct Case {
        int w, h;
        float width;
    } cases[] = {
        {960, 640, 960}, {1920, 1080, 1138}, {1136, 640, 1136}, {480, 320, 960}, {0, 0, 960}};
    for (auto c : cases) {
        Size s = Director::visibleSizeFor(c.w, c.h);
        EXPECT_EQ(s.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, 640);
    }
}

}  // namespace
}  // namespace engine
