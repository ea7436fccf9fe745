// Frame animations and progress actions on the headless application: timing, loops, the
// time scale; background image loads delivered at the next frame; and a sample screen built
// from a sheet, sprites, a Chinese label, a digit strip and a radial progress, drawn to PNG.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/action/FrameActions.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/DigitLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/Sprite.h"
#include "render_test_util.h"
#include "tests/support/Harness.h"

using namespace engine;
using render_test::FrameSpec;

namespace {

// Runs frame animations, percentage sweeps and background image loads on a headless application,
// stepping it frame by frame so that the checks land on known times. SetUp writes a four-frame
// sheet and builds the shared anim from it, start creates the harness and its running scene, and
// shown translates a sprite's current frame back to its index in anim. A step is 1/60 s, so six
// steps make one 0.1 s animation frame. A test must call start before it uses harness or scene.
class FrameActionsTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::vector<FrameSpec> frames;
        for (int i = 0; i < 4; ++i)
            frames.push_back({"SD_0000" + std::to_string(i) + ".png", i * 16, 0, 16, 16,
                              Rgba8{uint8_t(60 * (i + 1)), 0, 0, 255}});
        putSheet("image/effect", 64, 16, frames);
        ASSERT_TRUE(FrameCache::instance().addSheet("res/image/effect.plist"));
        // The range is half open: 0 to 4 names SD_00000.png to SD_00003.png, 0.4 s in all. The
        // sheet must already be in the frame cache, as the frames are looked up by name here.
        anim = Animation::fromPattern("SD_%05d.png", 0, 4, 0.1f);
        ASSERT_EQ(anim->frames().size(), 4u);
    }
    void start(AppOptions options = test::Harness::headlessOptions()) {
        harness = std::make_unique<test::Harness>(std::move(options));
        scene = harness->runScene();
    }
    void TearDown() override {
        // The application goes first, before the base fixture takes down its own part.
        harness.reset();
        RenderTest::TearDown();
    }
    // Matches by identity, not by picture: animate hands the sprite the very frame objects that
    // anim holds. The result is -1 when the sprite shows something else.
    int shown(const Sprite& s) const {
        for (size_t i = 0; i < anim->frames().size(); ++i)
            if (anim->frames()[i] == s.frame()) return int(i);
        return -1;
    }

    RefPtr<Animation> anim;
    std::unique_ptr<test::Harness> harness;
    RefPtr<Scene> scene;
};

TEST_F(FrameActionsTest, PlaysOnceFrameByFrameAndEndsOnTheLast) {
    start();
    // Starts on frame 2, so seeing frame 0 right after runAction proves that the action set it.
    auto s = Sprite::create("#SD_00002.png");
    scene->addChild(s);
    s->runAction(sequence({animate(anim), removeFromParent()}));
    EXPECT_EQ(shown(*s), 0);  // the first frame at once
    harness->step(5);
    EXPECT_EQ(shown(*s), 0);
    harness->step(1);  // 0.1 s
    EXPECT_EQ(shown(*s), 1);
    harness->step(12);  // 0.3 s
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(s->parent(), scene.get());
    harness->step(6);  // 0.4 s: done, then removed
    // s still holds a reference, so the sprite can be inspected after the scene has let go of it.
    EXPECT_EQ(shown(*s), 3);
    EXPECT_EQ(s->parent(), nullptr);
}

TEST_F(FrameActionsTest, LoopsForEverAndFollowsTheTimeScale) {
    start();
    auto loop = Sprite::create("#SD_00000.png");
    scene->addChild(loop);
    loop->runAction(repeatForever(animate(anim)));
    // 0.45 s is 0.05 s into the second pass, hence frame 0; 0.55 s is 0.15 s into it, hence frame
    // 1.
    harness->step(27);  // 0.45 s
    EXPECT_EQ(shown(*loop), 0);
    harness->step(6);  // 0.55 s
    EXPECT_EQ(shown(*loop), 1);
    EXPECT_EQ(loop->numberOfRunningActions(), 1u);

    auto slow = Sprite::create();
    scene->addChild(slow);
    harness->director().setTimeScale(0.5f);
    slow->runAction(animate(anim));
    harness->step(11);
    EXPECT_EQ(shown(*slow), 0);
    harness->step(1);  // 0.2 s of real time is 0.1 s of game time
    EXPECT_EQ(shown(*slow), 1);
}

TEST_F(FrameActionsTest, SweepToSweepsThePercentage) {
    start();
    auto p = RadialProgress::create("#SD_00000.png");
    scene->addChild(p);
    bool enabled = false;
    p->runAction(sequence({sweepTo(8, 100, 0), call([&] { enabled = true; })}));
    EXPECT_EQ(p->percentage(), 100);
    harness->runFor(4);
    EXPECT_NEAR(p->percentage(), 50, 0.5);
    EXPECT_FALSE(enabled);
    // The extra 0.02 s carries the total past 8 s, so a small rounding error in the summed steps
    // cannot leave the sweep unfinished.
    harness->runFor(4.02);
    EXPECT_EQ(p->percentage(), 0);
    EXPECT_TRUE(enabled);
}

TEST_F(FrameActionsTest, BackgroundImageLoadsCallBackAtTheNextFrameInOrder) {
    start();
    putPng("image/bullet.png", 8, 8, {});
    putPng("ui/img/run.png", 4, 4, {});
    // Loaded beforehand to show that a picture already in the store waits for the next frame like
    // the others.
    RefPtr<Texture> already = TextureStore::instance().load("res/ui/img/run.png");
    std::vector<std::string> got;
    for (const char* name : {"res/image/bullet.png", "res/ui/img/run.png", "res/image/missing.png",
                             "res/image/bullet.png"}) {
        // name is captured by value because the callback runs after the loop has ended; got is
        // captured by reference and outlives the step that fills it.
        TextureStore::instance().loadAsync(name, [&got, name](const RefPtr<Texture>& t) {
            got.push_back(std::string(name) + (t->isEmpty() ? " empty" : ""));
        });
    }
    EXPECT_TRUE(got.empty());
    harness->step();
    EXPECT_EQ(got,
              (std::vector<std::string>{"res/image/bullet.png", "res/ui/img/run.png",
                                        "res/image/missing.png empty", "res/image/bullet.png"}));
    // A second frame adds nothing: each request is answered once, the repeated bullet.png
    // included.
    harness->step();
    EXPECT_EQ(got.size(), 4u);
}

TEST_F(FrameActionsTest, SampleScreenRendersToPng) {
    std::vector<FrameSpec> run = {{"run/btn_mask.png", 0, 0, 64, 64, {40, 40, 40, 255}},
                                  {"ZD__1.png", 64, 0, 16, 32, {255, 200, 0, 255}}};
    putSheet("ui/img/run", 128, 64, run);
    std::vector<FrameSpec> digits;
    for (int i = 0; i < 10; ++i) digits.push_back({"", i * 23, 0, 23, 32, {0, 200, 255, 255}});
    putPng("ui/num/loading_number.png", 230, 32, digits);
    putPng("ui/img/big/bg.png", 8, 8, {{"", 0, 0, 8, 8, {20, 30, 60, 255}}});

    AppOptions options = test::Harness::headlessOptions();
    options.screenshot = root.file("sample.png");
    start(options);
    ASSERT_NE(harness->app().renderer(), nullptr);
    ASSERT_TRUE(FrameCache::instance().addSheet("res/ui/img/run.plist"));

    auto bg = Sprite::create("res/ui/img/big/bg.png");
    bg->setAnchorPoint({0, 0});
    bg->setScale(960 / 8.0f, 640 / 8.0f);
    scene->addChild(bg, -1);
    for (int i = 0; i < 5; ++i) {
        auto bullet = Sprite::create("#ZD__1.png");
        bullet->setPosition(100 + 40 * i, 500);
        scene->addChild(bullet);
    }
    auto title = Label::create("游戏计时: 0", "微软雅黑", 32);
    title->setColor({245, 145, 15});
    title->setPosition(480, 400);
    scene->addChild(title);
    auto number = DigitLabel::create("99", "res/ui/num/loading_number.png", 23, 32, '0');
    number->setPosition(600, 100);
    scene->addChild(number);
    auto cooldown = RadialProgress::create("#run/btn_mask.png");
    cooldown->setPosition(200, 200);
    cooldown->setScale(-1, 1);
    scene->addChild(cooldown);
    cooldown->runAction(sweepTo(1, 100, 0));
    harness->runFor(0.5);

    ASSERT_TRUE(harness->app().saveScreenshot(options.screenshot));
    // Screen y goes up and picture rows go down, so y 0 is row 639.
    auto at = [&](int x, int y) { return render_test::pixelAt(options.screenshot, x, 639 - y); };
    EXPECT_EQ(at(10, 10), (Rgba8{20, 30, 60, 255}));     // backdrop
    EXPECT_EQ(at(100, 500), (Rgba8{255, 200, 0, 255}));  // first bullet
    EXPECT_EQ(at(260, 510), (Rgba8{255, 200, 0, 255}));  // last bullet
    // A digit label is placed by its bottom left corner: two 23-wide cells from x 600 end at 646.
    EXPECT_EQ(at(611, 116), (Rgba8{0, 200, 255, 255}));  // digits
    EXPECT_EQ(at(656, 116), (Rgba8{20, 30, 60, 255}));   // past the two digits
    EXPECT_NEAR(cooldown->percentage(), 50, 1);
    EXPECT_EQ(at(185, 215), (Rgba8{40, 40, 40, 255}));  // half swept, mirrored: the left half
    EXPECT_EQ(at(215, 215), (Rgba8{20, 30, 60, 255}));  // and the right half clear
    if (!FontLibrary::instance().fontFile().empty()) {
        int lit = 0;
        for (int x = 400; x < 560; ++x) {
            Rgba8 c = at(x, 400);
            // The backdrop's blue of 60 fails the b < 40 test, so only label pixels count on this
            // row; the loose limits allow for blended glyph edges.
            if (c.r > 150 && c.g > 90 && c.b < 40) ++lit;
        }
        EXPECT_GT(lit, 10);  // the label's orange glyphs
    }
}

}  // namespace
