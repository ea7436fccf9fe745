// The picture node kinds drawn offscreen and read back: sprites (frames, images, flips, a
// dropped sheet), digit strips, clipping, radial sweeps (mirrored too) and shapes; labels'
// rendering only on change.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DigitLabel.h"
#include "engine/scene/Label.h"
#include "engine/scene/RadialProgress.h"
#include "engine/scene/ShapeNode.h"
#include "engine/scene/Sprite.h"
#include "render_test_util.h"

using namespace engine;
using render_test::FrameSpec;

namespace {

// kBlack is also the colour render() clears to, so a black pixel usually means that nothing was
// drawn there.
constexpr Rgba8 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255},
    kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};

// Gives each test a fresh sheet of two known pictures, draws a node tree to a PNG and reads single
// pixels back. Tests place nodes in design units, which at this target size are pixels.
class NodeKindsTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // "halves": left half red, right half blue; "quad": four coloured quarters.
        putSheet("image/kinds", 128, 64,
                 {{"halves.png", 0, 0, 40, 20, {}}, {"quad.png", 64, 0, 64, 64, {}}});
        // Repaint the sheet with the colours the tests look for.
        ASSERT_TRUE(render_test::writePng(root.file("image/kinds.png"), 128, 64,
                                          {{"", 0, 0, 20, 20, kRed},
                                           {"", 20, 0, 20, 20, kBlue},
                                           {"", 64, 0, 32, 32, kRed},        // top left
                                           {"", 96, 0, 32, 32, kGreen},      // top right
                                           {"", 64, 32, 32, 32, kBlue},      // bottom left
                                           {"", 96, 32, 32, 32, kWhite}}));  // bottom right
        // Loaded after the repaint, so the frames cannot show the picture that putSheet wrote
        // first.
        ASSERT_TRUE(FrameCache::instance().addSheet("res/image/kinds.plist"));
    }

    // Draws the tree on a 960 x 640 offscreen target; returns the PNG's path.
    std::string render(Node& root) {
        auto r = createRenderer(nullptr, 960, 640);
        EXPECT_TRUE(r);
        r->beginFrame(kBlack);
        // The parameter hides the fixture's `root` folder, which is why the path below goes
        // through `this`. The identity transform and opacity 255 leave the tree's own values as
        // they are.
        root.visit(r.get(), Affine::identity(), 255);
        r->endFrame();
        // Kept in the fixture because the renderer is local; the next render() overwrites it.
        lastStats = r->lastFrameStats();
        // Every render writes this same file, so the pixels of one picture have to be read before
        // the next is drawn.
        std::string path = this->root.file("frame.png");
        EXPECT_TRUE(r->saveScreenshot(path));
        return path;
    }
    // The pixel at a design point (y up).
    static Rgba8 at(const std::string& png, float x, float y) {
        // PNG rows count down from the top and the target has 640 of them, so design y 100 is row
        // 539.
        return render_test::pixelAt(png, int(x), 639 - int(y));
    }

    RenderStats lastStats;
};

// A name with "#" is looked up among the sheet's frames and a path is loaded as an image; setFrame
// also finds a frame by its bare name.
TEST_F(NodeKindsTest, SpritesFromFramesAndImages) {
    putPng("ui/img/big/bg.png", 30, 10, {{"", 0, 0, 30, 10, kGreen}});
    RefPtr<Sprite> a = Sprite::create("#halves.png");
    RefPtr<Sprite> b = Sprite::create("res/ui/img/big/bg.png");
    EXPECT_EQ(a->contentSize(), Size(40, 20));
    EXPECT_EQ(a->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->contentSize(), Size(30, 10));

    LogCapture logs;
    RefPtr<Sprite> none = Sprite::create("#nothing.png");
    // A missing frame gives an empty sprite, not null. It joins the scene below to show that
    // drawing it does no harm.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->contentSize(), Size());
    EXPECT_EQ(logs.count("nothing.png"), 1);
    EXPECT_FALSE(a->setFrame("#nothing.png"));
    EXPECT_EQ(a->frame(), nullptr) << "a missing frame is an empty picture";
    EXPECT_EQ(a->contentSize(), Size());
    // The capture has run since before the create above, so this counts both misses: each failed
    // lookup logs its own line.
    EXPECT_EQ(logs.count("nothing.png"), 2);
    EXPECT_TRUE(a->setFrame("quad.png"));
    EXPECT_EQ(a->contentSize(), Size(64, 64));
    EXPECT_TRUE(a->setFrame("#halves.png"));

    auto scene = makeRef<Node>();
    a->setPosition(100, 100);  // covers x 80..120, y 90..110
    b->setPosition(300, 100);
    auto flipped = Sprite::create("#halves.png");
    flipped->setPosition(500, 100);
    flipped->setFlipX(true);
    auto gone = Sprite::create("#halves.png");
    gone->setPosition(700, 100);
    gone->setFrame("#nothing.png");  // showed a picture; shows none now
    scene->addChild(gone);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(flipped);
    scene->addChild(none);
    std::string png = render(*scene);
    EXPECT_EQ(at(png, 90, 100), kRed);
    EXPECT_EQ(at(png, 110, 100), kBlue);
    // Five units past the right edge at 120; the next check is five above the top edge at 110.
    EXPECT_EQ(at(png, 125, 100), kBlack);
    EXPECT_EQ(at(png, 100, 115), kBlack);
    EXPECT_EQ(at(png, 300, 100), kGreen);
    EXPECT_EQ(at(png, 490, 100), kBlue);  // flipped: blue on the left
    EXPECT_EQ(at(png, 510, 100), kRed);
    EXPECT_EQ(at(png, 690, 100), kBlack);
    EXPECT_EQ(at(png, 710, 100), kBlack);
}

TEST_F(NodeKindsTest, QuarterTurnsAndFramesStoredTurnedInTheSheet) {
    // "turned" is the halves picture stored a quarter turn clockwise: red on top, 20 x 40.
    ASSERT_TRUE(render_test::writePng(root.file("image/turned.png"), 20, 40,
                                      {{"", 0, 0, 20, 20, kRed}, {"", 0, 20, 20, 20, kBlue}}));
    // The frame's size is given upright as 40 x 20, while `rotated` says that the sheet holds it
    // as 20 x 40 pixels.
    root.put("image/turned.plist",
             "<plist><dict><key>frames</key><dict><key>t.png</key><dict><key>frame</key>"
             "<string>{{0,0},{40,20}}</string><key>rotated</key><true/></dict></dict>"
             "</dict></plist>");
    ASSERT_TRUE(FrameCache::instance().addSheet("res/image/turned.plist"));

    auto scene = makeRef<Node>();
    auto turned = Sprite::create("#halves.png");
    // Turned about its centre, the 40 x 20 picture covers x 90..110 and y 80..120, so y 110 and y
    // 90 fall in different halves.
    turned->setRotation(90);  // clockwise: the red left half goes to the top
    turned->setPosition(100, 100);
    auto stored = Sprite::create("#t.png");
    EXPECT_EQ(stored->contentSize(), Size(40, 20));
    stored->setPosition(300, 100);
    auto back = Sprite::create("#t.png");
    back->setRotation(-90);
    back->setPosition(500, 100);
    scene->addChild(turned);
    scene->addChild(stored);
    scene->addChild(back);
    std::string png = render(*scene);
    EXPECT_EQ(at(png, 100, 110), kRed);
    EXPECT_EQ(at(png, 100, 90), kBlue);
    EXPECT_EQ(at(png, 290, 100), kRed);  // shown upright like "halves"
    EXPECT_EQ(at(png, 310, 100), kBlue);
    EXPECT_EQ(at(png, 500, 90), kRed);  // and turned back anticlockwise: red at the bottom
    EXPECT_EQ(at(png, 500, 110), kBlue);
}

TEST_F(NodeKindsTest, ASpriteKeepsShowingItsFrameAfterTheSheetIsDropped) {
    RefPtr<Sprite> s = Sprite::create("#quad.png");
    s->setPosition(200, 200);
    // Both the frame and its texture are dropped from their stores, so from here the sprite's own
    // references have to keep the picture alive.
    FrameCache::instance().removeSheet("res/image/kinds.plist");
    TextureStore::instance().remove("res/image/kinds.png");
    // Shows that the frame really left the cache; the colours below then cannot come from a new
    // lookup.
    EXPECT_EQ(FrameCache::instance().frame("quad.png"), nullptr);
    std::string png = render(*s);
    EXPECT_EQ(at(png, 180, 220), kRed);
    EXPECT_EQ(at(png, 220, 220), kGreen);
    EXPECT_EQ(at(png, 180, 180), kBlue);
    EXPECT_EQ(at(png, 220, 180), kWhite);
}

TEST_F(NodeKindsTest, TintOpacityAndHiddenSubtrees) {
    auto scene = makeRef<Node>();
    auto s = Sprite::create("#quad.png");
    s->setPosition(100, 100);
    // Each channel is multiplied by the tint: white keeps green and blue, and red loses its only
    // channel. The black read at (80, 120) is therefore drawn, not empty.
    s->setColor({0, 255, 255});  // white becomes cyan, red becomes black
    auto hidden = Sprite::create("#quad.png");
    hidden->setPosition(300, 100);
    hidden->setVisible(false);
    // The child is itself visible and sits inside a hidden parent, which has to be enough to hide
    // it.
    hidden->addChild(Sprite::create("#quad.png"));
    scene->addChild(s);
    scene->addChild(hidden);
    std::string png = render(*scene);
    EXPECT_EQ(at(png, 120, 80), (Rgba8{0, 255, 255, 255}));
    EXPECT_EQ(at(png, 80, 120), kBlack);
    EXPECT_EQ(at(png, 300, 100), kBlack);
    // Only the tinted sprite reaches the renderer; the hidden pair is left out before drawing and
    // not merely drawn transparent.
    EXPECT_EQ(lastStats.quads, 1);
}

TEST_F(NodeKindsTest, DigitStripCellsAndLayout) {
    // Each cell gets a red of 20 times its digit, so a pixel read back names the digit that was
    // drawn: 60 for 3, 160 for 8.
    std::vector<FrameSpec> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back({"", i * 32, 0, 32, 41, Rgba8{uint8_t(i * 20), 0, 0, 255}});
    putPng("ui/num/run_damage_number.png", 320, 41, cells);
    auto d = DigitLabel::create("305", "res/ui/num/run_damage_number.png", 32, 41, '0');
    EXPECT_EQ(d->contentSize(), Size(96, 41));
    Rect cell;
    // The cell is the character's distance from the first one: '5' is 5 past '0', so it starts at
    // x 5 * 32 = 160.
    ASSERT_TRUE(d->cellOf(2, cell));
    EXPECT_EQ(cell, Rect(160, 0, 32, 41));
    d->setString("9/");
    // A character without a cell still takes its place in the layout: two characters of 32 make
    // 64.
    EXPECT_EQ(d->contentSize(), Size(64, 41));
    EXPECT_TRUE(d->cellOf(0, cell));
    EXPECT_EQ(cell, Rect(288, 0, 32, 41));
    EXPECT_FALSE(d->cellOf(1, cell));  // '/' comes before '0'
    // Index 2 is past the end of a string of two characters.
    EXPECT_FALSE(d->cellOf(2, cell));

    // A strip of two rows: the cells go on in the second row.
    putPng("ui/num/two_rows.png", 40, 40, {});
    // The strip starts at '4', so '7' is cell 3. At two cells a row, that is the second column of
    // the second row, (20, 20).
    auto two = DigitLabel::create("7", "res/ui/num/two_rows.png", 20, 20, '4');
    ASSERT_TRUE(two->cellOf(0, cell));
    EXPECT_EQ(cell, Rect(20, 20, 20, 20));

    d->setString("38");
    d->setPosition(100, 100);
    std::string png = render(*d);
    // The strip starts at the node's position, so the first cell spans x 100..132 and the second
    // 132..164; both samples are at cell centres.
    EXPECT_EQ(at(png, 116, 120), (Rgba8{60, 0, 0, 255}));
    EXPECT_EQ(at(png, 148, 120), (Rgba8{160, 0, 0, 255}));
    // Both digits come from one texture and go out in a single draw call.
    EXPECT_EQ(lastStats.drawCalls, 1);
}

TEST_F(NodeKindsTest, ClippingShowsChildrenOnlyInsideTheStencil) {
    auto stencil = makeRef<Node>();
    stencil->setContentSize({50, 30});
    stencil->setAnchorPoint({0, 0.5f});
    auto clip = ClippingNode::create(stencil);
    clip->setPosition(200, 200);  // clip: x 200..250, y 185..215
    auto big = Sprite::create("#quad.png");
    big->setScale(4);  // 256 x 256 around the clipping node's origin
    clip->addChild(big);
    std::string png = render(*clip);
    // The sprite is centred on (200, 200), so the clip's right-hand area shows its top right
    // quarter above y 200 and its bottom right one below.
    EXPECT_EQ(at(png, 220, 210), kGreen);
    EXPECT_EQ(at(png, 220, 190), kWhite);
    // This point and the next two lie well inside the sprite's 72..328 on both axes, so clipping
    // alone can make them black.
    EXPECT_EQ(at(png, 190, 200), kBlack);
    EXPECT_EQ(at(png, 260, 200), kBlack);
    EXPECT_EQ(at(png, 220, 220), kBlack);

    // The stencil is changed after the clipping node was made, so its area has to be read anew at
    // each draw.
    stencil->setContentSize({0, 30});  // an empty stencil shows nothing
    png = render(*clip);
    EXPECT_EQ(at(png, 220, 210), kBlack);
}

TEST_F(NodeKindsTest, RadialSweepOutlines) {
    // The outline starts at the centre, goes to the middle of the top edge, then clockwise through
    // each corner passed to the end of the sweep. 25 percent ends at (64, 32); 12.5 ends exactly
    // on the corner (64, 64), which is listed once. A full sweep is the plain rectangle, without
    // the centre.
    auto p = RadialProgress::create("#quad.png");  // 64 x 64, centre (32, 32)
    EXPECT_EQ(p->contentSize(), Size(64, 64));
    EXPECT_TRUE(p->sweptPolygon().empty());
    struct Case {
        float percent;
        std::vector<Vec2> outline;
    } cases[] = {
        {25, {{32, 32}, {32, 64}, {64, 64}, {64, 32}}},
        {50, {{32, 32}, {32, 64}, {64, 64}, {64, 0}, {32, 0}}},
        {12.5f, {{32, 32}, {32, 64}, {64, 64}}},
        {100, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}},
        {150, {{0, 0}, {64, 0}, {64, 64}, {0, 64}}},  // clamped
    };
    for (const Case& c : cases) {
        p->setPercentage(c.percent);
        std::vector<Vec2> got = p->sweptPolygon();
        // Has to stop the test on a mismatch, since the loop below indexes both lists by one size.
        ASSERT_EQ(got.size(), c.outline.size()) << c.percent;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.outline[i].x, 1e-3) << c.percent << " #" << i;
            EXPECT_NEAR(got[i].y, c.outline[i].y, 1e-3) << c.percent << " #" << i;
        }
    }
    p->setPercentage(-5);
    EXPECT_EQ(p->percentage(), 0);
}

TEST_F(NodeKindsTest, RadialProgressDrawsItsSweepAndMirrors) {
    auto scene = makeRef<Node>();
    auto plain = RadialProgress::create("#quad.png");
    plain->setPercentage(25);  // the top right quarter: green
    plain->setPosition(100, 100);
    auto mirrored = RadialProgress::create("#quad.png");
    mirrored->setPercentage(25);
    // A negative scale flips the sweep along with the picture, so it runs anticlockwise on screen.
    mirrored->setScaleX(-1);  // the same quarter, shown on the top left
    mirrored->setPosition(300, 100);
    auto half = RadialProgress::create("#quad.png");
    // 62.5 percent is 225 degrees, so the sweep ends on the diagonal from (500, 100) to the corner
    // (468, 68). The point (490, 72) is 10 left and 28 down, already swept; (472, 90) is 28 left
    // and 10 down, not yet reached.
    half->setPercentage(62.5f);  // top right, bottom right, and half of the bottom left
    half->setPosition(500, 100);
    scene->addChild(plain);
    scene->addChild(mirrored);
    scene->addChild(half);
    std::string png = render(*scene);
    EXPECT_EQ(at(png, 116, 116), kGreen);
    EXPECT_EQ(at(png, 84, 116), kBlack);
    EXPECT_EQ(at(png, 116, 84), kBlack);
    EXPECT_EQ(at(png, 284, 116), kGreen);
    EXPECT_EQ(at(png, 316, 116), kBlack);
    EXPECT_EQ(at(png, 516, 84), kWhite);
    EXPECT_EQ(at(png, 490, 72), kBlue);   // below the diagonal of the bottom left
    EXPECT_EQ(at(png, 472, 90), kBlack);  // above it
    EXPECT_EQ(at(png, 484, 116), kBlack);
}

TEST_F(NodeKindsTest, ShapesOutlineAndDot) {
    auto s = ShapeNode::create();
    // The two points are opposite corners, and the line lies along the edges between them, leaving
    // the inside empty.
    s->drawRect({100, 100}, {200, 150}, {0, 0.76f, 1, 1}, 4);
    s->drawRect({300, 100}, {400, 150}, {1, 1, 1, 1}, 0.5f);  // thin lines still show
    s->drawDot({600, 300}, 10, {1, 0, 0, 1});
    EXPECT_EQ(s->shapeCount(), 3u);
    std::string png = render(*s);
    // A blue-green channel of 0.76 becomes 0.76 * 255 = 193.8, rounded to 194.
    EXPECT_EQ(at(png, 150, 100), (Rgba8{0, 194, 255, 255}));
    EXPECT_EQ(at(png, 100, 125), (Rgba8{0, 194, 255, 255}));
    EXPECT_EQ(at(png, 150, 125), kBlack);
    EXPECT_EQ(at(png, 350, 100), kWhite);
    EXPECT_EQ(at(png, 600, 300), kRed);
    // About 7.2 units from the centre, within the radius of 10; the next point is 12 away.
    EXPECT_EQ(at(png, 606, 304), kRed);
    EXPECT_EQ(at(png, 612, 300), kBlack);
    s->clear();
    EXPECT_EQ(s->shapeCount(), 0u);
}

TEST_F(NodeKindsTest, LabelsRenderOnlyWhenTheirTextOrFontChanges) {
    if (FontLibrary::instance().fontFile().empty()) GTEST_SKIP() << "no CJK font installed";
    auto l = Label::create("Lv:1", "微软雅黑", 32);
    EXPECT_EQ(l->renderCount(), 1);
    Size first = l->contentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);
    EXPECT_EQ(l->anchorPoint(), Vec2(0.5f, 0.5f));

    // Setting equal text, font or size is noticed and skipped, while colour and opacity are
    // applied when drawing, so none of these five calls renders again.
    l->setString("Lv:1");
    l->setFontName("微软雅黑");
    l->setFontSize(32);
    l->setColor({0, 255, 0});
    l->setOpacity(100);
    EXPECT_EQ(l->renderCount(), 1);

    l->setString("Lv:10");
    EXPECT_EQ(l->renderCount(), 2);
    EXPECT_GT(l->contentSize().width, first.width);
    l->setFontName("Arial");
    // The name itself is compared: a new name renders again even where it leads to the same font.
    EXPECT_EQ(l->renderCount(), 3);
    l->setFontSize(16);
    EXPECT_EQ(l->renderCount(), 4);
    EXPECT_LT(l->contentSize().height, first.height);

    auto cn = Label::create("金币不够，复活失败!", "微软雅黑", 24);
    auto two = Label::create("金币不够\n复活失败!", "微软雅黑", 24);
    EXPECT_GT(cn->contentSize().width, two->contentSize().width);
    // Half as much again, not double, leaves room for line spacing while still ruling out a single
    // line.
    EXPECT_GT(two->contentSize().height, cn->contentSize().height * 1.5f);
    auto wrapped = Label::create("收集60颗星星开启最后关卡！", "", 22);
    wrapped->setWrapWidth(100);
    // A wrapped label reports the wrap width itself, whatever the length of its longest line.
    EXPECT_EQ(wrapped->contentSize().width, 100);
    EXPECT_GT(wrapped->contentSize().height, cn->contentSize().height * 1.5f);

    auto empty = Label::create("", "", 20);
    // An empty label has no size at all, not the height of an empty line.
    EXPECT_EQ(empty->contentSize(), Size());
}

// A label keeps and draws at most kMaxLabelBytes of its text, cut before a character that
// would straddle the cap, with one log line; text up to the cap is kept whole and says nothing.
TEST(LabelText, LongTextIsCutAtACharacterBoundaryWithOneLogLine) {
    // Appends whole units until the size is reached, so it may run past it but never splits a
    // character: 6000 bytes of a three-byte character are 2000 of them.
    auto repeat = [](std::string_view unit, std::size_t bytes) {
        std::string s;
        while (s.size() < bytes) s += unit;
        return s;
    };
    struct Row {
        const char* what;
        std::string text;
        std::size_t keptBytes;
    };
    // The kept size is the last character boundary at or below the cap. With three-byte characters
    // a cap of 100 would keep 99 bytes. The four-byte one starts two bytes before the cap, so it
    // goes as a whole, along with the letter behind it.
    const std::vector<Row> rows = {
        {"ASCII at the cap", repeat("a", kMaxLabelBytes), kMaxLabelBytes},
        {"ASCII over it", repeat("a", 100000), kMaxLabelBytes},
        {"three-byte characters", repeat("金", 6000), kMaxLabelBytes - kMaxLabelBytes % 3},
        {"a four-byte character across the cap", repeat("a", kMaxLabelBytes - 2) + "😀b",
         kMaxLabelBytes - 2},
        {"a lead byte just inside", repeat("a", kMaxLabelBytes - 1) + "金", kMaxLabelBytes - 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const bool cut = row.keptBytes < row.text.size();
        // The cap has to hold both for text given at creation and for text set later.
        for (bool byConstruction : {true, false}) {
            // A new capture for each way, so one way's line is not counted for the other.
            LogCapture log;
            auto l = Label::create(byConstruction ? row.text : "", "", 20);
            if (!byConstruction) l->setString(row.text);
            EXPECT_EQ(l->string(), row.text.substr(0, row.keptBytes));
            EXPECT_EQ(log.count("[Label]: text too long, cut"), cut ? 1 : 0);
            const int renders = l->renderCount();
            // The uncut text is passed again, so it has to be compared by its shortened form;
            // otherwise it would differ from the kept text and render each time.
            l->setString(row.text);  // the same text again changes nothing
            EXPECT_EQ(l->renderCount(), renders);
        }
    }
}

TEST_F(NodeKindsTest, LabelGlyphsTakeTheNodeColour) {
    if (FontLibrary::instance().fontFile().empty()) GTEST_SKIP() << "no CJK font installed";
    auto l = Label::create("■■■■", "", 64);
    l->setColor({0, 255, 0});
    l->setPosition(480, 320);
    std::string png = render(*l);
    int green = 0, other = 0;
    // Samples 40 points along the label's middle row. Pure green counts as glyph; a darker green
    // at a blended edge has no red or blue and counts as neither, so `other` stays 0 unless a
    // wrong colour shows.
    for (int x = 400; x < 560; x += 4) {
        Rgba8 c = at(png, float(x), 320);
        if (c == kGreen)
            ++green;
        else if (c != kBlack && (c.r > 0 || c.b > 0))
            ++other;
    }
    EXPECT_GT(green, 5);
    EXPECT_EQ(other, 0);
}

// An outline rings the glyphs in its own colour, under them, without moving or resizing the
// label; its alpha follows the node's opacity, and width 0 takes it away.
TEST_F(NodeKindsTest, LabelOutlineRingsTheGlyphsInItsOwnColour) {
    if (FontLibrary::instance().fontFile().empty()) GTEST_SKIP() << "no CJK font installed";
    auto plain = Label::create("■", "", 64);
    auto l = Label::create("■", "", 64);
    l->setColor({0, 255, 0});
    l->setOutline(kRed, 4);
    // One rendering at creation and one for the outline. A changed width needs new pixels, while
    // the colour is applied when drawing, as the next check shows.
    EXPECT_EQ(l->renderCount(), 2);
    EXPECT_EQ(l->contentSize(), plain->contentSize()) << "the outline never moves a label";
    l->setOutline(kBlue, 4);
    EXPECT_EQ(l->renderCount(), 2) << "a new colour alone needs no rendering";
    l->setOutline(kRed, 4);
    l->setPosition(480, 320);
    std::string png = render(*l);
    EXPECT_EQ(at(png, 480, 320), kGreen) << "the glyph is drawn over its outline";
    // Walking right from the centre: green, then red just past the glyph's edge, then black.
    int x = 480;
    while (x < 600 && at(png, float(x), 320) == kGreen) ++x;
    // `x` is the first column that is not pure green; one further skips a blended edge pixel, and
    // the loose limits allow for some mixing.
    const Rgba8 edge = at(png, float(x + 1), 320);
    EXPECT_GT(edge.r, 200) << "an outline past the glyph at x " << x;
    EXPECT_LT(edge.g, 80);
    // Twelve units past the glyph is well clear of an outline four wide.
    EXPECT_EQ(at(png, float(x + 12), 320), kBlack) << "the outline is about 4 units wide";

    l->setOpacity(0);
    // The same point as the red one above, so black here means that the outline faded with the
    // node.
    EXPECT_EQ(at(render(*l), float(x + 1), 320), kBlack) << "opacity reaches the outline";
    l->setOpacity(255);
    l->setOutline(kRed, 0);
    // Opacity is back at 255, so the missing ring can come only from the zero width.
    EXPECT_EQ(at(render(*l), float(x + 1), 320), kBlack) << "width 0 removes it";
}

}  // namespace
