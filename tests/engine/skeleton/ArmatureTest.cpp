// The armature node and the file cache on the headless harness: loading at once and in the
// background, shared data after a drop, callbacks that remove their own node, bones.
#include <gtest/gtest.h>

#include <thread>

#include "../render/render_test_util.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "tests/support/Harness.h"

using namespace engine;
using render_test::FrameSpec;

namespace {

// Two bones; "boom" lasts 30 frames (0.5 s) with the event "Hurt" at frame 12; "glow" loops
// by the file's own flag; "pulse" does not.
std::string fxFile(const std::string& name) {
    return R"({"armature":")" + name + R"(","size":[200,100],"sheets":[")" + name + R"(0"],
      "bones":[{"name":"body","displays":[")" +
           name + R"(/a.png"]},
               {"name":"weapon","parent":"body","x":20,"displays":[")" +
           name + R"(/b.png"]}],
      "movements":[
        {"name":"boom","frames":30,"loop":false,
         "tracks":{"body":[{"f":0,"x":0},{"f":30,"x":60}]},
         "events":[{"f":12,"name":"Hurt"}]},
        {"name":"glow","frames":20,"loop":true},
        {"name":"pulse","frames":20,"loop":false}]})";
}

class ArmatureTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SkeletonStore::instance().clear();
        putFx("Fx");
    }
    void TearDown() override {
        SkeletonStore::instance().waitForAsyncLoads();
        drainMainQueue();
        SkeletonStore::instance().clear();
        RenderTest::TearDown();
    }
    // "effect/NAME/NAME.ExportJson" with its sheet "NAME0" beside it.
    void putFx(const std::string& name) {
        root.put("effect/" + name + "/" + name + ".ExportJson", fxFile(name));
        putSheet("effect/" + name + "/" + name + "0", 32, 16,
                 {{name + "/a.png", 0, 0, 16, 16, {255, 0, 0, 255}},
                  {name + "/b.png", 16, 0, 16, 16, {0, 0, 255, 255}}});
    }
    static std::string fxPath(const std::string& name) {
        return "res/effect/" + name + "/" + name + ".ExportJson";
    }

    SkeletonStore& cache = SkeletonStore::instance();
};

}  // namespace

TEST_F(ArmatureTest, LoadAtOnceRegistersTheSheetAndBonesShowItsFrames) {
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    EXPECT_TRUE(cache.hasFile("effect/Fx/Fx.ExportJson")) << "the leading res/ is optional";
    EXPECT_TRUE(FrameCache::instance().hasSheet("res/effect/Fx/Fx0.plist"));

    RefPtr<Armature> arm = Armature::create("Fx");
    EXPECT_EQ(arm->contentSize(), Size(200, 100));
    EXPECT_EQ(arm->anchorPoint(), Vec2(0, 0));
    Bone* weapon = arm->bone("weapon");
    ASSERT_TRUE(weapon);
    EXPECT_EQ(arm->bone("dun"), nullptr) << "a bone the armature lacks is absent, not an error";
    ASSERT_TRUE(weapon->currentFrame());
    EXPECT_EQ(weapon->currentFrame(), FrameCache::instance().frame("Fx/b.png").get());
    // The child bone sits at its parent's place plus its own offset.
    EXPECT_EQ(weapon->transform().apply({0, 0}), Vec2(20, 0));

    // A skin: another frame as display 1, switched to; then hidden and shown.
    RefPtr<Frame> skin = FrameCache::instance().frame("Fx/a.png");
    weapon->addDisplay(skin, 1);
    weapon->changeDisplay(1);
    EXPECT_EQ(weapon->currentFrame(), skin.get());
    EXPECT_EQ(weapon->displayCount(), 2);
    weapon->addDisplay(FrameCache::instance().frame("Fx/b.png"), 0);  // replaces
    EXPECT_EQ(weapon->displayCount(), 2);
    {
        LogCapture capture;
        weapon->changeDisplay(5);
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(weapon->displayIndex(), 1);
        // A skin whose sheet is not loaded: one line, and the bone shows nothing there.
        weapon->addDisplay(FrameCache::instance().frame("Fx/none.png"), 1);
        EXPECT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(weapon->displayIndex(), 1);
        EXPECT_EQ(weapon->currentFrame(), nullptr);
        EXPECT_EQ(weapon->displayCount(), 2);
    }
    weapon->addDisplay(skin, 1);
    weapon->setDisplayVisible(false);
    EXPECT_FALSE(weapon->isDisplayVisible());
    // Movements that never key a display leave the skin on.
    arm->play("boom");
    arm->advance(0.25);
    EXPECT_EQ(weapon->currentFrame(), skin.get());

    // Loading a cached file again registers a dropped sheet again.
    FrameCache::instance().removeSheet("res/effect/Fx/Fx0.plist");
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    EXPECT_TRUE(FrameCache::instance().frame("Fx/a.png"));
}

TEST_F(ArmatureTest, MissingAndMalformedFilesGiveOneLineAndEmptyArmatures) {
    root.put("effect/Bad/Bad.ExportJson", "{\"armature\": 3}");
    LogCapture capture;
    EXPECT_FALSE(cache.addFile("res/effect/Nope/Nope.ExportJson"));
    EXPECT_EQ(capture.lines().size(), 1u);
    capture.clear();
    EXPECT_FALSE(cache.addFile("res/effect/Bad/Bad.ExportJson"));
    EXPECT_EQ(capture.lines().size(), 1u);
    capture.clear();
    RefPtr<Armature> none = Armature::create("Nope");
    EXPECT_EQ(capture.lines().size(), 1u);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->bones().empty());
    EXPECT_FALSE(none->play("anything"));
}

TEST_F(ArmatureTest, FrameEventAndCompletionCallbackThatRemovesItsOwnNode) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));

    std::vector<std::string> seen;
    WeakPtr<Armature> watch;
    {
        RefPtr<Armature> arm = Armature::create("Fx");
        watch = arm;
        arm->setFrameEventCallback([&](Armature* self, const std::string& e, const std::string& m) {
            EXPECT_EQ(self, watch.get());
            seen.push_back(e + "/" + m + "@" + std::to_string(h.app().frameCount()));
        });
        arm->setCompleteCallback([&](Armature* self, const std::string& m) {
            seen.push_back("complete/" + m + "@" + std::to_string(h.app().frameCount()));
            self->removeFromParent();  // the scene held the last reference
            self->setCompleteCallback(nullptr);
        });
        scene->addChild(arm);
        arm->play("boom", PlayMode::Once);
    }
    const uint64_t start = h.app().frameCount();
    h.step(11);
    EXPECT_TRUE(seen.empty());
    h.step(1);  // frame 12 of the movement
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Hurt/boom@" + std::to_string(start + 12));
    h.step(17);
    EXPECT_FALSE(watch.expired());
    h.step(1);  // frame 30: completes, removes itself and is gone after the callback
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "complete/boom@" + std::to_string(start + 30));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->childCount(), 0u);
    h.step(5);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ArmatureTest, NoFlagFollowsTheFileTimeScaleSlowsAndCompletionCanRestart) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    RefPtr<Armature> looped = Armature::create("Fx");
    RefPtr<Armature> once = Armature::create("Fx");
    scene->addChild(looped);
    scene->addChild(once);
    int loopedDone = 0, onceDone = 0;
    looped->setCompleteCallback([&](Armature*, const std::string&) { ++loopedDone; });
    // Completion starts the file-looping movement, as an effect going from "start" to "cycle".
    once->setCompleteCallback([&](Armature* self, const std::string& m) {
        ++onceDone;
        if (m == "pulse") self->play("glow");
    });
    looped->play("glow");
    once->play("pulse");

    h.director().setTimeScale(0.5f);
    h.step(39);  // 19.5 frames of movement time
    EXPECT_EQ(onceDone, 0);
    h.step(1);
    EXPECT_EQ(onceDone, 1);
    EXPECT_EQ(once->currentMovement(), "glow");
    h.step(200);
    EXPECT_EQ(loopedDone, 0);
    EXPECT_EQ(onceDone, 1);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_TRUE(once->isPlaying());

    // Hidden armatures go on; ones out of the scene stand still.
    once->setVisible(false);
    h.director().setTimeScale(1);
    once->play("boom");
    looped->removeFromParent();
    looped->play("boom");
    h.step(30);
    EXPECT_TRUE(once->isComplete());
    EXPECT_FALSE(looped->isComplete());
    EXPECT_NEAR(looped->animation().frame(), 0, 1e-9);
}

TEST_F(ArmatureTest, DroppedFileLeavesLiveArmaturesPlaying) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    RefPtr<Armature> first = Armature::create("Fx");
    scene->addChild(first);
    first->play("boom");
    h.step(10);

    cache.removeFile(fxPath("Fx"));
    EXPECT_FALSE(cache.hasFile(fxPath("Fx")));
    {
        LogCapture capture;
        EXPECT_TRUE(Armature::create("Fx")->bones().empty());
    }
    // Reloaded while the first one still plays: a second armature from fresh data.
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    RefPtr<Armature> second = Armature::create("Fx");
    EXPECT_NE(&first->data(), &second->data());
    scene->addChild(second);
    second->play("boom");
    h.step(20);
    EXPECT_TRUE(first->isComplete());
    EXPECT_NEAR(first->bone("body")->transform().apply({0, 0}).x, 60, 1e-3);
    h.step(10);
    EXPECT_TRUE(second->isComplete());
}

TEST_F(ArmatureTest, BackgroundLoadsReportOnTheMainThreadEndingAtOne) {
    putFx("Fy");
    test::Harness h;
    h.runScene();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> reports;
    bool offThread = false;
    auto watcher = [&](const std::string& file) {
        return [&, file](float p) {
            if (std::this_thread::get_id() != mainThread) offThread = true;
            reports.push_back(file + ":" + (p >= 1 ? std::string("1") : std::string("part")));
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 1);
        };
    };
    // A loading chain: each completion asks for the next file, as the loading screen does.
    std::vector<std::string> chain = {fxPath("Fx"), "res/effect/Nope/Nope.ExportJson",
                                      fxPath("Fy")};
    size_t next = 0;
    std::function<void(float)> onLoad = [&](float p) {
        watcher(chain[next])(p);
        if (p < 1) return;
        if (++next < chain.size()) cache.addFileAsync(chain[next], onLoad);
    };
    {
        LogCapture capture;
        cache.addFileAsync(chain[0], onLoad);
        EXPECT_TRUE(reports.empty()) << "nothing is delivered before the main loop drains";
        for (int i = 0; i < 10 && next < chain.size(); ++i) {
            cache.waitForAsyncLoads();
            h.step();
        }
        EXPECT_EQ(capture.count("Nope"), 1) << "the missing file is logged once";
    }
    EXPECT_FALSE(offThread);
    // Each file reports 1 exactly once, last; the missing one too, so the chain goes on.
    std::vector<std::string> ones;
    for (const std::string& r : reports)
        if (r.back() == '1') ones.push_back(r);
    EXPECT_EQ(ones,
              (std::vector<std::string>{fxPath("Fx") + ":1", "res/effect/Nope/Nope.ExportJson:1",
                                        fxPath("Fy") + ":1"}));
    EXPECT_EQ(reports.back(), fxPath("Fy") + ":1");
    EXPECT_TRUE(cache.armature("Fx"));
    EXPECT_TRUE(cache.armature("Fy"));
    EXPECT_TRUE(FrameCache::instance().frame("Fy/b.png"));

    // A file already cached still answers through the queue, in request order.
    reports.clear();
    cache.addFileAsync(fxPath("Fx"), watcher("again"));
    EXPECT_TRUE(reports.empty());
    cache.waitForAsyncLoads();
    h.step();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), "again:1");
}

TEST_F(ArmatureTest, DrawsEachBonesFrameAtItsPoseAndSkipsHiddenOnes) {
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    RefPtr<Scene> scene = makeRef<Scene>();
    RefPtr<Armature> arm = Armature::create("Fx");
    arm->setPosition(480, 320);
    arm->setScale(2);
    scene->addChild(arm);
    std::unique_ptr<Renderer> r = createRenderer(nullptr, 960, 640);
    ASSERT_TRUE(r);
    auto shoot = [&](const std::string& name) {
        r->beginFrame({0, 0, 0, 255});
        scene->visit(r.get(), Affine::identity(), 255);
        r->endFrame();
        const std::string png = root.file(name);
        EXPECT_TRUE(r->saveScreenshot(png));
        return png;
    };
    // Body (red, 16 x 16) at the origin, weapon (blue) 20 to the right, all doubled.
    std::string png = shoot("a.png");
    EXPECT_EQ(render_test::pixelAt(png, 480, 320), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(render_test::pixelAt(png, 520, 320), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(render_test::pixelAt(png, 480, 340), (Rgba8{0, 0, 0, 255}));

    // The movement carries the body (and its child) 30 units right by its middle frame.
    arm->play("boom");
    arm->advance(0.25);
    arm->bone("weapon")->setDisplayVisible(false);
    png = shoot("b.png");
    EXPECT_EQ(render_test::pixelAt(png, 480 + 60, 320), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(render_test::pixelAt(png, 480 + 60 + 40, 320), (Rgba8{0, 0, 0, 255}));
}

// Poses are worked out only when drawn or read; what code and key frames do to displays in
// between must come out as if every step had posed the bones.
TEST_F(ArmatureTest, DisplaysAndPosesBetweenStepsAreThoseOfThePlayHead) {
    // "walk" loops over 20 frames: the body goes 20 units right and shows its second picture
    // from frame 10; before frame 10 the movement leaves the display alone.
    root.put("effect/Sw/Sw.ExportJson", R"({"armature":"Sw","size":[100,100],"sheets":["Sw0"],
      "bones":[{"name":"body","displays":["Sw/a.png","Sw/b.png"]},
               {"name":"gun","parent":"body","x":20,"opacity":128,"displays":["Sw/b.png"]}],
      "movements":[{"name":"walk","frames":20,"loop":true,
        "tracks":{"body":[{"f":0,"x":0},{"f":10,"x":10,"display":1},{"f":20,"x":20}],
                  "gun":[{"f":0},{"f":20,"opacity":0}]}}]})");
    putSheet("effect/Sw/Sw0", 32, 16,
             {{"Sw/a.png", 0, 0, 16, 16, {255, 0, 0, 255}},
              {"Sw/b.png", 16, 0, 16, 16, {0, 0, 255, 255}}});
    ASSERT_TRUE(cache.addFile("res/effect/Sw/Sw.ExportJson"));
    RefPtr<Scene> scene = makeRef<Scene>();
    RefPtr<Armature> arm = Armature::create("Sw");
    arm->setPosition(480, 320);
    scene->addChild(arm);
    std::unique_ptr<Renderer> r = createRenderer(nullptr, 960, 640);
    ASSERT_TRUE(r);
    // The colour at the body's centre after a draw.
    auto bodyColour = [&](float bodyX) {
        r->beginFrame({0, 0, 0, 255});
        scene->visit(r.get(), Affine::identity(), 255);
        r->endFrame();
        const std::string png = root.file("shot.png");
        EXPECT_TRUE(r->saveScreenshot(png));
        return render_test::pixelAt(png, static_cast<int>(480 + bodyX), 320);
    };
    const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    Bone* body = arm->bone("body");
    Bone* gun = arm->bone("gun");
    ASSERT_TRUE(body && gun);
    const double frame = 1.0 / 60;

    // Read between steps, undrawn: the places and opacity of the play head, children included.
    arm->play("walk");
    for (int i = 0; i < 5; ++i) arm->advance(frame);
    EXPECT_NEAR(body->transform().apply({0, 0}).x, 5, 1e-3);
    EXPECT_NEAR(gun->transform().apply({0, 0}).x, 25, 1e-3);
    EXPECT_NEAR(gun->opacity(), 128 * 0.75f, 0.5f);
    arm->advance(frame);
    EXPECT_NEAR(gun->transform().apply({0, 0}).x, 26, 1e-3);
    EXPECT_NEAR(gun->opacity(), 128 * 0.7f, 0.5f);

    // Past frame 10 the key shows the second picture; code swaps it back between two frames
    // and that survives the draw, until the next step applies the key again.
    for (int i = 0; i < 6; ++i) arm->advance(frame);
    EXPECT_EQ(body->displayIndex(), 1);
    body->changeDisplay(0);
    EXPECT_EQ(bodyColour(12), red);
    arm->advance(frame);
    EXPECT_EQ(bodyColour(13), blue);

    // A new picture put on a kept bone between frames shows at the next draw.
    RefPtr<Frame> red16 = FrameCache::instance().frame("Sw/a.png");
    body->addDisplay(red16, 1);
    EXPECT_EQ(bodyColour(13), red);

    // Undrawn and unread through frame 10 and the wrap: the display chosen on the way holds
    // at frame 2 of the next cycle, where the movement names none.
    body->addDisplay(FrameCache::instance().frame("Sw/b.png"), 1);
    body->changeDisplay(0);
    for (int i = 0; i < 9; ++i) arm->advance(frame);  // frame 22, i.e. 2
    EXPECT_NEAR(arm->animation().frame(), 2, 1e-6);
    EXPECT_EQ(bodyColour(2), blue);
    EXPECT_NEAR(body->transform().apply({0, 0}).x, 2, 1e-3);
}

TEST_F(ArmatureTest, ResetGivesBackTheArmatureAsCreateMadeIt) {
    ASSERT_TRUE(cache.addFile(fxPath("Fx")));
    RefPtr<Armature> arm = Armature::create("Fx");
    int calls = 0;
    arm->setFrameEventCallback([&](Armature*, const std::string&, const std::string&) { ++calls; });
    arm->setCompleteCallback([&](Armature*, const std::string&) { ++calls; });
    Bone* body = arm->bone("body");
    Bone* weapon = arm->bone("weapon");
    ASSERT_TRUE(body && weapon);
    // A life of play: a movement under way, a skin, a hidden bone.
    arm->play("boom");
    arm->advance(0.1);
    weapon->addDisplay(FrameCache::instance().frame("Fx/a.png"), 1);
    weapon->changeDisplay(1);
    body->setDisplayVisible(false);
    const int callsBefore = calls;

    arm->reset();
    EXPECT_EQ(arm->currentMovement(), "");
    EXPECT_FALSE(arm->isPlaying());
    EXPECT_FALSE(arm->isComplete());
    EXPECT_EQ(weapon->displayCount(), 1);
    EXPECT_EQ(weapon->currentFrame(), FrameCache::instance().frame("Fx/b.png").get());
    EXPECT_TRUE(body->isDisplayVisible());
    EXPECT_EQ(weapon->transform().apply({0, 0}), Vec2(20, 0));
    // The next life's movement plays from its start, and the old callbacks are gone.
    arm->play("boom", PlayMode::Once);
    EXPECT_NEAR(body->transform().apply({0, 0}).x, 0, 1e-3);
    arm->advance(1);
    EXPECT_TRUE(arm->isComplete());
    EXPECT_EQ(calls, callsBefore);
}
