// The SDL renderer drawn offscreen and read back from its PNG: placement in design space,
// colour and opacity, blending, nested clipping, batching and textures outliving renderers.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "render_test_util.h"

using namespace engine;
using render_test::pixelAt;

namespace {

// Draws small scenes with a renderer that has no window, saves the finished frame as a PNG and
// compares single pixels with the colours worked out by hand. The fixture writes two tiny pictures
// into its test folder, and its helpers turn a rectangle into corners, fetch the texture from the
// shared store and bind it to the renderer at hand. Drawing lies between beginFrame and endFrame,
// and the screenshot or the frame's counts are read only afterwards. Design space has y going up
// while picture rows count down, so expected pixel rows are flipped.
class RendererTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        putPng("image/white.png", 4, 4, {{"", 0, 0, 4, 4, {255, 255, 255, 255}}});
        // Left half red, right half blue.
        putPng("image/halves.png", 4, 2,
               {{"", 0, 0, 2, 2, {255, 0, 0, 255}}, {"", 2, 0, 2, 2, {0, 0, 255, 255}}});
    }

    // Corners run lower left, lower right, upper right, upper left. The uv table in quad follows
    // the same order, so the two have to change together.
    static void corners(Vec2 c[4], float x, float y, float w, float h) {
        c[0] = {x, y};
        c[1] = {x + w, y};
        c[2] = {x + w, y + h};
        c[3] = {x, y + h};
    }
    // The default colour leaves the picture as it is: halves.png drawn with it reads back as pure
    // red and pure blue.
    void quad(Renderer& r, const char* image, float x, float y, float w, float h,
              Rgba8 color = {}) {
        Vec2 c[4];
        corners(c, x, y, w, h);
        // v grows downwards in the picture, so the lower corners take v = 1 to keep it upright in
        // y-up space.
        static const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        r.drawQuad(TextureStore::instance().load(image)->bind(r), c, uv, color);
    }
    void fill(Renderer& r, float x, float y, float w, float h, Rgba8 color) {
        Vec2 c[4];
        corners(c, x, y, w, h);
        r.fillQuad(c, color);
    }
    std::string shot(Renderer& r) {
        // Every shot in a test goes to this one file, so read a frame's pixels before taking the
        // next.
        std::string path = root.file("shot.png");
        EXPECT_TRUE(r.saveScreenshot(path));
        return path;
    }
};

TEST_F(RendererTest, DesignSpaceIsYUpWithHeight640) {
    struct Case {
        // Width is w * 640 / h, rounded: 1920 * 640 / 1080 = 1137.8 gives 1138, and 480 by 320
        // doubles to 960.
        int w, h;
        float designWidth;
    } cases[] = {{960, 640, 960}, {1136, 640, 1136}, {1920, 1080, 1138}, {480, 320, 960}};
    for (const Case& c : cases) {
        auto r = createRenderer(nullptr, c.w, c.h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->designSize(), Size(c.designWidth, 640)) << c.w << "x" << c.h;
    }

    auto r = createRenderer(nullptr, 1920, 1080);
    r->beginFrame({0, 0, 0, 255});
    quad(*r, "res/image/halves.png", 0, 0, 100, 100);  // lower left corner of the screen
    r->endFrame();
    std::string png = shot(*r);
    // Pixels per design unit, here 1.6875. Design point (25, 50) lands in column 42 and row 1079 -
    // 84 = 995, inside the red half, which ends near column 84.
    float k = 1080.0f / 640.0f;
    EXPECT_EQ(pixelAt(png, int(25 * k), 1079 - int(50 * k)), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(png, int(75 * k), 1079 - int(50 * k)), (Rgba8{0, 0, 255, 255}));
    // These two points lie just above and just right of the 100 unit quad, so they keep the clear
    // colour.
    EXPECT_EQ(pixelAt(png, int(50 * k), 1079 - int(110 * k)), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(png, int(110 * k), 1079 - int(50 * k)), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RendererTest, ColourOpacityAndBlendModes) {
    auto r = createRenderer(nullptr, 960, 640);
    r->beginFrame({0, 0, 0, 255});
    quad(*r, "res/image/white.png", 0, 0, 100, 100, {0, 255, 0, 255});    // tinted green
    quad(*r, "res/image/white.png", 200, 0, 100, 100, {255, 0, 0, 128});  // half opacity
    fill(*r, 400, 0, 100, 100, {0, 0, 200, 255});
    r->setBlendMode(BlendMode::Additive);
    fill(*r, 450, 0, 100, 100, {200, 0, 0, 255});  // adds onto the blue
    r->setBlendMode(BlendMode::Alpha);
    r->endFrame();
    std::string png = shot(*r);
    EXPECT_EQ(pixelAt(png, 50, 590), (Rgba8{0, 255, 0, 255}));
    // Red 255 at opacity 128 over black gives about 128; the margin of 2 allows for rounding in
    // the blend.
    Rgba8 half = pixelAt(png, 250, 590);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(pixelAt(png, 420, 590), (Rgba8{0, 0, 200, 255}));
    // Column 480 lies in the overlap from 450 to 500, where red adds to blue. Column 530 has only
    // black beneath it, so the red stays alone.
    EXPECT_EQ(pixelAt(png, 480, 590), (Rgba8{200, 0, 200, 255}));
    EXPECT_EQ(pixelAt(png, 530, 590), (Rgba8{200, 0, 0, 255}));
}

TEST_F(RendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    auto r = createRenderer(nullptr, 960, 640);
    r->beginFrame({0, 0, 0, 255});
    r->pushClip(Rect(100, 100, 200, 200));
    r->pushClip(Rect(150, 0, 500, 150));  // cut down to x 150..300, y 100..150
    fill(*r, 0, 0, 960, 640, {255, 255, 0, 255});
    // The intersection is empty, which must not be taken for no clip at all: the magenta fill
    // would then cover the yellow and show at (605, 605).
    r->pushClip(Rect(600, 600, 10, 10));  // outside the clip around it
    fill(*r, 0, 0, 960, 640, {255, 0, 255, 255});
    r->popClip();
    r->popClip();
    // With two clips popped, the band shows only from x 100 to 300: cyan at (200, 255), black at
    // (50, 255).
    fill(*r, 0, 250, 960, 10, {0, 255, 255, 255});  // only inside the outer clip
    r->popClip();
    r->popClip();  // one pop too many is ignored
    fill(*r, 0, 600, 10, 10, {255, 255, 255, 255});
    r->endFrame();
    std::string png = shot(*r);
    // At 960 by 640 one design unit is one pixel, so only y needs flipping.
    auto at = [&](int x, int y) { return pixelAt(png, x, 639 - y); };
    EXPECT_EQ(at(200, 120), (Rgba8{255, 255, 0, 255}));
    EXPECT_EQ(at(120, 120), (Rgba8{0, 0, 0, 255}));  // outside the inner clip
    EXPECT_EQ(at(200, 160), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(605, 605), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(200, 255), (Rgba8{0, 255, 255, 255}));
    EXPECT_EQ(at(50, 255), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(at(5, 605), (Rgba8{255, 255, 255, 255}));
}

TEST_F(RendererTest, QuadsOfOneTextureAndBlendGoOutInOneCall) {
    auto r = createRenderer(nullptr, 960, 640);
    r->beginFrame({0, 0, 0, 255});
    for (int i = 0; i < 100; ++i) quad(*r, "res/image/white.png", float(i), 0, 10, 10);
    r->endFrame();
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().quads, 100);

    r->beginFrame({0, 0, 0, 255});
    // Alternating pictures break the batch at each quad, which makes 10 calls. The two plain fills
    // share one more, and the additive fill needs its own: 12 calls for 13 quads. The counts cover
    // this frame alone, without the 100 quads before it.
    for (int i = 0; i < 10; ++i)
        quad(*r, i % 2 ? "res/image/white.png" : "res/image/halves.png", float(i), 0, 10, 10);
    fill(*r, 0, 0, 1, 1, {});
    fill(*r, 0, 0, 1, 1, {});
    r->setBlendMode(BlendMode::Additive);
    fill(*r, 0, 0, 1, 1, {});
    r->endFrame();
    EXPECT_EQ(r->lastFrameStats().drawCalls, 12);
    EXPECT_EQ(r->lastFrameStats().quads, 13);
}

TEST_F(RendererTest, TexturesUploadAgainForTheNextRenderer) {
    // This reference outlives both renderers. Each round destroys its renderer at the end, so the
    // second must upload the picture anew rather than use what was made for the first.
    RefPtr<Texture> t = TextureStore::instance().load("res/image/halves.png");
    for (int round = 0; round < 2; ++round) {
        auto r = createRenderer(nullptr, 960, 640);
        r->beginFrame({0, 0, 0, 255});
        quad(*r, "res/image/halves.png", 0, 0, 100, 100);
        r->endFrame();
        std::string png = shot(*r);
        EXPECT_EQ(pixelAt(png, 25, 590), (Rgba8{255, 0, 0, 255})) << round;
        EXPECT_EQ(pixelAt(png, 75, 590), (Rgba8{0, 0, 255, 255})) << round;
    }
    EXPECT_EQ(t->size(), Size(4, 2));
}

TEST_F(RendererTest, ScreenshotToAnUnwritablePlaceFails) {
    auto r = createRenderer(nullptr, 64, 64);
    r->beginFrame({0, 0, 0, 255});
    r->endFrame();
    LogCapture logs;
    // The folder was never made, so the file cannot be opened; the failure has to come back as
    // false with one log line.
    EXPECT_FALSE(r->saveScreenshot(root.file("no/such/folder/shot.png")));
    EXPECT_EQ(logs.count("cannot save screenshot"), 1);
}

}  // namespace
