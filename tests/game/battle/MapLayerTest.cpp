// The scrolling backdrop: strip layout, scrolling speeds, recycling of images, and the rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "layers/MapLayer.h"
#include "tests/support/Harness.h"

namespace {

// Puts the map's sheet into the frame cache and measures one image. The tests express positions
// through this width, so they don't depend on the picture's actual size.
struct MapLayerTest : engine::test::HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::FrameCache::instance().addSheet("res/image/map/1.plist");
        auto frame = engine::FrameCache::instance().frame("map_1.png");
        ASSERT_NE(frame, nullptr);
        // The leading # asks for a cached frame by name, so the sheet has to be added first.
        width = engine::Sprite::create("#map_1.png")->contentSize().width;
        ASSERT_GT(width, 100);
    }
    double width = 0;
};

// The screen's 0..width span is covered by the strip's images at the strip's offset.
bool covers(const MoveLayer& strip, double screenWidth) {
    // Sorts the images by their left edge and follows how far they reach without a break. Images
    // over 0 to 500 and 499 to 999 reach 999 and cover a 960 screen; if the second began at 510,
    // the walk would stop at 500. The strip needs at least one image, because the first span is
    // read at the end.
    std::vector<std::pair<double, double>> spans;
    for (const auto& e : strip._sprites)
        spans.emplace_back(e.x + strip._x, e.x + strip._x + e.width);
    std::sort(spans.begin(), spans.end());
    double reach = 0;
    for (auto [from, to] : spans) {
        if (from > reach + 1e-6) break;
        reach = std::max(reach, to);
    }
    return spans.front().first <= 1e-6 && reach >= screenWidth;
}

TEST_F(MapLayerTest, BuildsOneStripOfThreeOverlappingCopies) {
    engine::LogCapture log;
    MapLayer map("1");
    EXPECT_TRUE(log.contains("[MapLayer:init]:---------------------"));
    ASSERT_EQ(map._layers.size(), 1u);
    const MoveLayer& strip = *map._layers[0];
    EXPECT_EQ(strip.localZOrder(), 1);
    ASSERT_EQ(strip._sprites.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Neighbours overlap by one unit. With a width of 500 the images would stand at 0, 499 and
        // 998, and _startX, the place for the next recycled one, would be 1497.
        EXPECT_DOUBLE_EQ(strip._sprites[i].x, i * (width - 1));
        EXPECT_EQ(strip._sprites[i].sprite->anchorPoint(), engine::Vec2(0, 0));
        EXPECT_FLOAT_EQ(strip._sprites[i].sprite->positionY(), 0);
    }
    EXPECT_DOUBLE_EQ(strip._startX, 3 * (width - 1));
    EXPECT_DOUBLE_EQ(map._speedRate, 1);
}

TEST_F(MapLayerTest, AnUnknownMapIsAnEmptyBackdrop) {
    engine::LogCapture log;
    MapLayer map("9");
    EXPECT_TRUE(map._layers.empty());
    // Updating with no strips must simply do nothing.
    map.update(1.0 / 60);
    EXPECT_TRUE(log.contains("[MapLayer:init]: no map\t9"));
}

TEST_F(MapLayerTest, ScrollsWithoutEndAndNeverShowsAHole) {
    MapLayer map("1");
    MoveLayer& strip = *map._layers[0];
    const double screen = 960;
    int moves = 0;
    double lastStart = strip._startX;
    // 2400 frames of 1/60 s are 40 s, and at 100 units a second the strip travels 4000 units.
    for (int frame = 0; frame < 60 * 40; ++frame) {  // 4000 units: many recycles
        map.update(1.0 / 60);
        // _startX changes only when an image is recycled. The exact difference shows that a frame
        // never moves two images.
        if (strip._startX != lastStart) {
            ++moves;
            EXPECT_NEAR(strip._startX - lastStart, width - 1, 1e-9);  // one image a frame
            lastStart = strip._startX;
        }
        ASSERT_TRUE(covers(strip, screen)) << "frame " << frame;
        ASSERT_GT(strip._startX + strip._x, screen - 2);
    }
    EXPECT_NEAR(strip._x, -4000, 1e-6);
    // The strip keeps its offset as a double, while the node's position is a float, hence the
    // wider tolerance.
    EXPECT_NEAR(strip.positionX(), -4000, 1e-2);
    EXPECT_GE(moves, static_cast<int>(4000 / width) - 1);
}

TEST_F(MapLayerTest, TheFrontStripMovesAHundredUnitsASecondAndBackStripsSlower) {
    MapLayer map("1");
    map.update(1.0 / 60);
    EXPECT_NEAR(map._layers[0]->_x, -100.0 / 60, 1e-9);

    // A second and third strip behind the front one.
    MapStrip back{0, 0, {{"map_1.png", 0}, {"map_1.png", 0}, {"map_1.png", 0}}};
    for (int i = 0; i < 2; ++i) {
        auto layer = engine::makeRef<MoveLayer>(back);
        // The list takes a plain pointer. The local reference ends with this pass, so adding the
        // layer as a child is what keeps it alive.
        map._layers.push_back(layer.get());
        map.addChild(layer);
    }
    map.update(1);
    // Each strip runs at 0.6 of the speed of the one in front: 100, 60, 36.
    EXPECT_NEAR(map._layers[1]->_x, -60, 1e-9);
    EXPECT_NEAR(map._layers[2]->_x, -36, 1e-9);
}

TEST_F(MapLayerTest, RateAndPauseGateTheScrolling) {
    MapLayer map("1", 2);
    map.update(1);
    EXPECT_NEAR(map._layers[0]->_x, -200, 1e-9);
    // Both values are refused and the old rate of 2 stays. NaN needs its own case because a plain
    // test for less than zero is false for it. Zero, set afterwards, is accepted and stops the
    // strip.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        map.setSpeedRate(bad);
        EXPECT_DOUBLE_EQ(map._speedRate, 2);
    }
    map.setSpeedRate(0);
    map.update(1);
    EXPECT_NEAR(map._layers[0]->_x, -200, 1e-9);
    map.setSpeedRate(1);
    map.Pause();
    map.update(1);
    EXPECT_NEAR(map._layers[0]->_x, -200, 1e-9);
    map.Resume();
    // Ends at -300, not -400: the paused second is not made up after resuming.
    map.update(1);
    EXPECT_NEAR(map._layers[0]->_x, -300, 1e-9);
}

TEST_F(MapLayerTest, RecyclesTheLeftmostImageTheFirstOnATie) {
    MoveLayer strip(MapStrip{0, 0, {{"map_1.png", 0}, {"map_1.png", 0}, {"map_1.png", 0}}});
    // Positions are set by hand so that the second and third image tie for leftmost. Only the
    // second may move, to the old _startX, which is saved first because recycling advances it.
    strip._sprites[0].x = 50;
    strip._sprites[1].x = 10;
    strip._sprites[2].x = 10;
    const double start = strip._startX;
    strip.addElement();
    EXPECT_DOUBLE_EQ(strip._sprites[1].x, start);
    EXPECT_DOUBLE_EQ(strip._sprites[2].x, 10);
    EXPECT_FLOAT_EQ(strip._sprites[1].sprite->positionX(), static_cast<float>(start));
}

TEST_F(MapLayerTest, GapsOnlyWhenTheRangeIsOpen) {
    struct Case {
        int minspace, maxspace;
        double lo, hi;  // gap range of each step
    };
    // A gap appears only if the minimum is below the maximum. Equal limits (5, 5) and reversed
    // ones (8, 3) give none, while 10 and 20 give a whole number from 10 to 20.
    for (Case c : {Case{5, 5, 0, 0}, Case{8, 3, 0, 0}, Case{10, 20, 10, 20}}) {
        MoveLayer strip(MapStrip{c.minspace, c.maxspace, {{"map_1.png", 0}, {"map_1.png", 0}}});
        // The usual distance of width - 1 is taken off, so only the gap remains.
        double step = strip._sprites[1].x - strip._sprites[0].x - (width - 1);
        EXPECT_GE(step, c.lo) << c.minspace << "/" << c.maxspace;
        EXPECT_LE(step, c.hi) << c.minspace << "/" << c.maxspace;
        EXPECT_EQ(step, std::floor(step));
    }
}

}  // namespace
