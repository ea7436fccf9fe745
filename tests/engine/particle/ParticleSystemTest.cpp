// The particle system node on the headless harness: self-removal of finite systems, running
// while hidden and moved, free against relative particles, the time scale, bad files.
#include <gtest/gtest.h>

#include "../render/render_test_util.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// The duration is passed as text: "0.5" gives a finite system, "-1" an endless one. At 60 per
// second and 0.5 s of life about 30 particles are alive at once, so the limit of 40 is not what
// holds the number down.
std::string plist(const std::string& duration, const std::string& position = "free") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>duration</key><real>)" +
           duration + R"(</real>
<key>maxParticles</key><integer>40</integer>
<key>particleLifespan</key><real>0.5</real>
<key>emissionRate</key><real>60</real>
<key>positionType</key><string>)" +
           position + R"(</string>
</dict></plist>)";
}

// Writes the effect files for each test and empties the definition cache on both sides, so that no
// test meets a definition, or a remembered failure, from another one.
class ParticleSystemTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ParticleSystem::clearCache();
        root.put("effect/burst.plist", plist("0.5"));
        root.put("effect/trail.plist", plist("-1"));
        root.put("effect/follow.plist", plist("-1", "relative"));
    }
    void TearDown() override {
        // Done before the base class takes down its part, in the reverse order of the set-up.
        ParticleSystem::clearCache();
        RenderTest::TearDown();
    }
};

}  // namespace

// Emission and life add up to 1 s of scaled time. That is 60 frames at full speed and 120 at a
// scale of 0.5, each with two frames of slack.
TEST_F(ParticleSystemTest, FiniteSystemRemovesItselfWhenDoneAndTimeScaleSlowsIt) {
    struct Case {
        float timeScale;
        int minFrames, maxFrames;  // frames until gone: 0.5 s of emission + 0.5 s of life
    } cases[] = {{1.0f, 58, 62}, {0.5f, 118, 122}};
    for (const Case& c : cases) {
        test::Harness h;
        RefPtr<Scene> scene = h.runScene();
        h.director().setTimeScale(c.timeScale);
        // A weak reference sees the node destroyed, not merely detached. It works only because the
        // block below drops the local strong reference and leaves the scene as the owner.
        WeakPtr<ParticleSystem> watch;
        {
            RefPtr<ParticleSystem> ps = ParticleSystem::create("res/effect/burst.plist");
            watch = ps;
            ps->setPosition(480, 320);
            scene->addChild(ps);
        }
        int frames = 0;
        // The limit of 400 frames lies far above both cases and ends the loop if the system never
        // goes away.
        while (!watch.expired() && frames < 400) {
            h.step();
            ++frames;
        }
        EXPECT_TRUE(watch.expired()) << c.timeScale;
        EXPECT_EQ(scene->childCount(), 0u);
        EXPECT_GE(frames, c.minFrames) << c.timeScale;
        EXPECT_LE(frames, c.maxFrames) << c.timeScale;
    }
}

TEST_F(ParticleSystemTest, KeepsRunningWhileHiddenAndParkedAndIsNotRestarted) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    RefPtr<ParticleSystem> ps = ParticleSystem::create("res/effect/trail.plist");
    scene->addChild(ps);
    ps->setPosition(100, 100);
    h.step(30);
    const size_t shown = ps->particleCount();
    // 30 frames at 60 per second should give about 30 particles; 20 leaves room for how the steps
    // fall.
    EXPECT_GT(shown, 20u);

    // Parked off screen and hidden, as a free pool emitter: it goes on emitting there.
    ps->setVisible(false);
    ps->setPosition(-960, -640);
    // 30 frames are 0.5 s, a whole particle life, so those born at the old place have died and
    // those born at the parked place have taken over.
    h.step(30);
    EXPECT_GE(ps->particleCount(), shown);
    EXPECT_TRUE(ps->emitter().isEmitting());
    int parked = 0;
    for (const Particle& p : ps->emitter().particles())
        if (p.position == Vec2(-960, -640)) ++parked;
    EXPECT_GT(parked, 20) << "free particles are born where the emitter is now";
    // Taken again: shown, moved, and it carries on where it was (its clock kept running).
    const double elapsed = ps->emitter().elapsed();
    ps->setVisible(true);
    ps->setPosition(300, 300);
    h.step();
    // One frame further than before: a restart would have put the clock back to about zero, and a
    // pause while hidden would show in the particle counts above.
    EXPECT_NEAR(ps->emitter().elapsed(), elapsed + 1.0 / 60, 1e-6);
}

// Both systems make the same moves under the same parent, so the position type alone accounts for
// the difference.
TEST_F(ParticleSystemTest, FreeParticlesStayBehindRelativeOnesFollow) {
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    RefPtr<Node> holder = makeRef<Node>();
    holder->setPosition(50, 0);  // world = local + (50, 0)
    scene->addChild(holder);
    RefPtr<ParticleSystem> trail = ParticleSystem::create("res/effect/trail.plist");
    RefPtr<ParticleSystem> follow = ParticleSystem::create("res/effect/follow.plist");
    holder->addChild(trail);
    holder->addChild(follow);
    // Some particles are born before the first move, at world x = 50. In all 20 frames pass, about
    // 0.33 s, so with a life of 0.5 s these are still there at the end.
    h.step(10);
    for (int i = 0; i < 10; ++i) {
        // Moved before the step, so the particles of that frame are born at the new place.
        trail->setPosition(trail->positionX() + 10, 0);
        follow->setPosition(follow->positionX() + 10, 0);
        h.step();
    }
    // Speed 0: each free particle stays where it was born, in world space, along the path.
    float minX = 1e9f, maxX = -1e9f;
    for (const Particle& p : trail->emitter().particles()) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // The path starts at the holder's 50 and ends after ten moves of 10, at 150. Were the holder's
    // offset left out, the range would be 0 to 100.
    EXPECT_FLOAT_EQ(minX, 50);
    EXPECT_FLOAT_EQ(maxX, 50 + 100);
    // Relative particles are all at the emitter's own origin, wherever it went.
    for (const Particle& p : follow->emitter().particles()) EXPECT_EQ(p.position, Vec2(0, 0));
}

// A file that cannot be used still gives a node that may be added and stepped; it has no particles
// and leaves its parent in the first frame.
TEST_F(ParticleSystemTest, MissingOrBadFileIsLoggedOnceAndRemovesItself) {
    // The key has no value after it, so the file exists but its definition is refused.
    root.put("effect/bad.plist", "<plist><dict><key>duration</key></dict></plist>");
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    for (const char* file : {"res/effect/none.plist", "res/effect/bad.plist"}) {
        LogCapture capture;
        RefPtr<ParticleSystem> a = ParticleSystem::create(file);
        // The second request for the same file adds no line, so the failure is remembered as well
        // as reported.
        RefPtr<ParticleSystem> b = ParticleSystem::create(file);
        EXPECT_EQ(capture.lines().size(), 1u) << file;
        scene->addChild(a);
        h.step();
        EXPECT_EQ(a->particleCount(), 0u);
        EXPECT_EQ(a->parent(), nullptr) << file;
    }
}

TEST_F(ParticleSystemTest, DrawsWithTheFramesTextureAndRectangle) {
    // Two dots of 16 x 16 side by side, red on the left and green on the right. Drawing the whole
    // sheet, or the wrong half, would bring red into the picture.
    putSheet("image/particle", 32, 16,
             {{"dot_red.png", 0, 0, 16, 16, {255, 0, 0, 255}},
              {"dot_green.png", 16, 0, 16, 16, {0, 255, 0, 255}}});
    ASSERT_TRUE(FrameCache::instance().addSheet("res/image/particle.plist"));
    root.put("effect/big.plist", R"(<plist version="1.0"><dict>
      <key>duration</key><real>-1</real><key>maxParticles</key><integer>1</integer>
      <key>particleLifespan</key><real>100</real><key>emissionRate</key><real>1000</real>
      <key>startParticleSize</key><real>64</real></dict></plist>)");
    test::Harness h;
    RefPtr<Scene> scene = h.runScene();
    RefPtr<ParticleSystem> ps = ParticleSystem::create("res/effect/big.plist");
    ps->setTextureFrame(FrameCache::instance().frame("dot_green.png"));
    ps->setPosition(480, 320);
    scene->addChild(ps);
    // At 1000 per second the first particle is due at once, and the limit of 1 keeps it the only
    // one. Its life of 100 s means it is still there for the drawing.
    h.step(2);
    ASSERT_EQ(ps->particleCount(), 1u);

    // Without a window the renderer draws offscreen, at the size the scene was laid out for.
    std::unique_ptr<Renderer> r = createRenderer(nullptr, 960, 640);
    ASSERT_TRUE(r);
    // Cleared to black, so any green in the picture comes from the particle.
    r->beginFrame({0, 0, 0, 255});
    scene->visit(r.get(), Affine::identity(), 255);
    r->endFrame();
    const std::string png = root.file("shot.png");
    ASSERT_TRUE(r->saveScreenshot(png));
    r.reset();
    // The green half of the sheet, stretched over 64 x 64 around the centre (y down in PNG).
    Rgba8 centre = render_test::pixelAt(png, 480, 320);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.r, 0);
    // The square reaches 32 to each side, up to x = 512, so x = 520 is already background.
    Rgba8 outside = render_test::pixelAt(png, 480 + 40, 320);
    EXPECT_EQ(outside.g, 0);
}
