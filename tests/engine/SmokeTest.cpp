// First checks of the scene graph, scheduler and actions on the headless harness.
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "tests/support/Harness.h"

namespace engine {
namespace {

using test::HeadlessTest;

TEST_F(HeadlessTest, SceneRunsAndActionsMoveNodes) {
    auto scene = h().runScene();
    ASSERT_EQ(h().director().runningScene(), scene.get());
    auto node = makeRef<Node>();
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    node->runAction(moveBy(1.0, {60, 0}));
    h().runFor(1.0);
    EXPECT_NEAR(node->positionX(), 60, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(HeadlessTest, TimersFire) {
    int fired = 0;
    h().director().scheduler().scheduleOnce([&] { ++fired; }, 0.5);
    h().runFor(1.0);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine
