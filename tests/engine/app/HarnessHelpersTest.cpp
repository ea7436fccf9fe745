// The harness's finger helpers: a tap on a node found by name lands inside it, and a drag walks
// its path with one claimed touch.
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

using namespace engine;
using engine::test::HeadlessTest;

TEST_F(HeadlessTest, TapNodeAndDragFollowTheirTargets) {
    auto scene = makeRef<Scene>();
    auto pad = makeRef<Node>();
    pad->setName("pad");
    pad->setContentSize(Size(100, 50));
    pad->setPosition(200, 300);
    pad->setScale(2);
    scene->addChild(pad);
    std::vector<Vec2> seen;
    int ended = 0;
    auto listener = makeRef<TouchListener>();
    listener->onBegan = [&](const Touch& t) {
        seen.push_back(t.location);
        return true;
    };
    listener->onMoved = [&](const Touch& t) { seen.push_back(t.location); };
    listener->onEnded = [&](const Touch& t) {
        seen.push_back(t.location);
        ++ended;
    };
    pad->addTouchListener(listener);
    h().runScene(scene);

    ASSERT_TRUE(h().tapNode("pad"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(300, 350));  // the centre of 200x100 at (200, 300)
    EXPECT_FALSE(h().tapNode("nothing"));

    seen.clear();
    h().drag({{0, 0}, {40, 0}, {40, 80}}, 0, 4);
    ASSERT_EQ(seen.size(), 1u + 8u + 1u);
    EXPECT_EQ(seen[4], Vec2(40, 0));
    EXPECT_EQ(seen[8], Vec2(40, 80));
    EXPECT_EQ(ended, 2);
}
