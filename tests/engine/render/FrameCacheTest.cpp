// The frame cache and the animation cache over sheets written into a temporary root.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "render_test_util.h"

using namespace engine;
using render_test::FrameSpec;

namespace {

// Loads small sheets from a temporary folder into the shared frame cache and checks which names it
// answers and who keeps a frame alive. A sheet adds its frames by name and its picture to the
// texture store; sprites, animations and local references share those objects, so dropping a sheet
// only ends the lookup. Animations are built from frames already cached and can then be kept by
// name in a store of their own. The last test covers the name patterns behind that lookup and
// needs no files.
class FrameCacheTest : public render_test::RenderTest {
protected:
    FrameCache& frames = FrameCache::instance();
};

TEST_F(FrameCacheTest, AddSheetGivesFramesWithSizesHeadless) {
    putSheet("image/bullet", 64, 32,
             {{"ZD__1.png", 0, 0, 16, 32, {255, 0, 0, 255}},
              {"ZD__2.png", 16, 0, 48, 10, {0, 255, 0, 255}}});
    // No renderer exists here, so sizes must be known without drawing: the frame's from the plist,
    // the texture's from its picture.
    ASSERT_EQ(Renderer::current(), nullptr);
    LogCapture logs;
    EXPECT_TRUE(frames.addSheet("res/image/bullet.plist"));
    EXPECT_TRUE(logs.lines().empty());
    RefPtr<Frame> f = frames.frame("ZD__2.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->rect(), Rect(16, 0, 48, 10));
    EXPECT_EQ(f->originalSize(), Size(48, 10));
    EXPECT_EQ(f->texture()->size(), Size(64, 32));
    // The sheet's image is the texture cache's, under its resource name.
    EXPECT_EQ(f->texture(), TextureStore::instance().find("res/image/bullet.png"));
    // Added with the res/ prefix and found without it: both spellings name one sheet.
    EXPECT_TRUE(frames.hasSheet("image/bullet.plist"));
    EXPECT_EQ(frames.frame("ZD__3.png"), nullptr);
}

TEST_F(FrameCacheTest, RemovedSheetLeavesFramesInUseWorking) {
    putSheet("animation/A/A0", 32, 32, {{"a.png", 0, 0, 8, 8, {1, 2, 3, 255}}});
    ASSERT_TRUE(frames.addSheet("res/animation/A/A0.plist"));
    RefPtr<Frame> held = frames.frame("a.png");
    ASSERT_TRUE(held);
    // watch holds no reference, so it shows when the frame is really freed: not while held keeps
    // it, and at once when held is cleared, which means that no cache kept one back.
    WeakPtr<Frame> watch(held);

    frames.removeSheet("res/animation/A/A0.plist");
    TextureStore::instance().remove("res/animation/A/A0.png");
    EXPECT_EQ(frames.frame("a.png"), nullptr);
    EXPECT_FALSE(frames.hasSheet("res/animation/A/A0.plist"));
    // The holder keeps the frame and its picture.
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(held->texture()->size(), Size(32, 32));
    held = nullptr;
    EXPECT_TRUE(watch.expired());

    // And the sheet can come back.
    EXPECT_TRUE(frames.addSheet("res/animation/A/A0.plist"));
    EXPECT_TRUE(frames.frame("a.png"));
}

TEST_F(FrameCacheTest, AddingTwiceIsHarmlessAndSheetsOwnOnlyTheirFrames) {
    putSheet("image/one", 16, 16, {{"same.png", 0, 0, 4, 4, {}}, {"only1.png", 4, 0, 4, 4, {}}});
    putSheet("image/two", 16, 16, {{"same.png", 0, 0, 6, 6, {}}});
    ASSERT_TRUE(frames.addSheet("res/image/one.plist"));
    RefPtr<Frame> first = frames.frame("only1.png");
    ASSERT_TRUE(frames.addSheet("res/image/one.plist"));
    EXPECT_EQ(frames.frame("only1.png"), first);  // not read again

    ASSERT_TRUE(frames.addSheet("res/image/two.plist"));
    EXPECT_EQ(frames.frame("same.png")->rect().size, Size(6, 6));  // the later sheet's
    // same.png now belongs to sheet two. Removing by frame name alone would take it away as well,
    // so only the frames that sheet one still owns may go.
    frames.removeSheet("res/image/one.plist");
    EXPECT_EQ(frames.frame("only1.png"), nullptr);
    ASSERT_TRUE(frames.frame("same.png"));  // still sheet two's
    EXPECT_EQ(frames.frame("same.png")->rect().size, Size(6, 6));
}

TEST_F(FrameCacheTest, MissingOrMalformedSheetsLogOnceAndAddNothing) {
    root.put("image/broken.plist", "<plist><dict><key>frames</key>");
    for (const char* name : {"res/image/none.plist", "res/image/broken.plist"}) {
        // A fresh capture per name, so the count of one applies to each sheet by itself.
        LogCapture logs;
        EXPECT_FALSE(frames.addSheet(name)) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
        EXPECT_FALSE(frames.hasSheet(name));
    }
}

TEST_F(FrameCacheTest, SheetWithoutItsImageKeepsFrameSizes) {
    root.put("image/noimg.plist",
             render_test::sheetXml("noimg.png", 8, 8, {{"n.png", 0, 0, 5, 7, {}}}));
    LogCapture logs;
    EXPECT_TRUE(frames.addSheet("res/image/noimg.plist"));
    EXPECT_EQ(logs.lines().size(), 1u);
    // The 5 x 7 size stands in the plist, so layout still works without the picture; the texture
    // is empty rather than null.
    ASSERT_TRUE(frames.frame("n.png"));
    EXPECT_EQ(frames.frame("n.png")->originalSize(), Size(5, 7));
    EXPECT_TRUE(frames.frame("n.png")->texture()->isEmpty());
}

TEST_F(FrameCacheTest, AnimationsFromPatternsAndTheSameObjectFromTheCache) {
    std::vector<FrameSpec> specs;
    for (int i = 0; i < 3; ++i)
        specs.push_back({"SD_0000" + std::to_string(i) + ".png", i * 4, 0, 4, 4, {}});
    putSheet("image/effect", 16, 4, specs);
    ASSERT_TRUE(frames.addSheet("res/image/effect.plist"));

    LogCapture logs;
    RefPtr<Animation> a = Animation::fromPattern("SD_%05d.png", 0, 4, 0.125f);
    ASSERT_EQ(a->frames().size(), 3u);  // SD_00003.png is missing
    EXPECT_EQ(logs.count("SD_00003.png"), 1);
    EXPECT_EQ(a->frames()[2], frames.frame("SD_00002.png"));
    // A missing frame shortens the animation instead of leaving a gap: 3 x 0.125 s = 0.375 s, not
    // 0.5 s.
    EXPECT_FLOAT_EQ(a->duration(), 0.375f);

    AnimationStore& cache = AnimationStore::instance();
    cache.add("lightning", a);
    EXPECT_EQ(cache.get("lightning"), a);
    EXPECT_EQ(cache.get("lightning"), cache.get("lightning"));
    RefPtr<Animation> b = Animation::fromPattern("SD_%05d.png", 0, 3, 0.1f);
    cache.add("lightning", b);  // a later load replaces it
    EXPECT_EQ(cache.get("lightning"), b);
    EXPECT_EQ(a->frames().size(), 3u);  // the old one lives on with its holders
    cache.remove("lightning");
    EXPECT_EQ(cache.get("lightning"), nullptr);
}

// The formatter reads the pattern itself, since handing such a string to printf would let %s or %n
// reach for arguments that are not there. It fills the first %d, with its width and padding, turns
// %% into %, and copies the rest as it stands. The width includes the sign: -12 in %05d gives
// -0012.
TEST(FrameName, PatternsAreDataNotFormats) {
    struct Case {
        const char* pattern;
        int n;
        const char* out;
    } cases[] = {
        {"Blue_Jewel%d.png", 7, "Blue_Jewel7.png"},
        {"SouJi_N_%05d.png", 23, "SouJi_N_00023.png"},
        {"BaoZha_N__%05d.png", 0, "BaoZha_N__00000.png"},
        {"x%3d", 5, "x  5"},
        {"%d%d", 1, "1%d"},  // one number only
        {"%s%n%x.png", 3, "%s%n%x.png"},
        {"100%%_%d", 2, "100%_2"},
        {"end%", 1, "end%"},
        {"%05d", -12, "-0012"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFrameName(c.pattern, c.n), c.out) << c.pattern;
}

}  // namespace
