// The global helpers and the state machine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Global.h"
#include "engine/core/Log.h"
#include "util/StateMachine.h"

// Every tie in this test is read in both orders, so a version that gave the second argument on
// equal values would fail.
TEST(Helpers, MaxAndMinGiveTheFirstArgumentOnATie) {
    EXPECT_EQ(max(2, 3), 3);
    EXPECT_EQ(min(2, 3), 2);
    // -0.0 and 0.0 are equal; the sign shows which one came back.
    EXPECT_TRUE(std::signbit(max(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(max(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(min(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(min(0.0, -0.0)));
    // The two arguments have different types here, a call for which std::max cannot deduce its one
    // template type.
    EXPECT_EQ(max(2, 2.0), 2.0);
}

TEST(Helpers, LimitAngleAlwaysAnswersInRange) {
    // Pairs of input and expected degrees in [0, 360). The last pair is the edge: -1e-20 + 360
    // rounds to exactly 360 in a double, which is outside the range, so 0 is wanted.
    const std::pair<double, double> cases[] = {{-30, 330}, {370, 10},      {360, 0},
                                               {-720, 0},  {-1, 359},      {359.5, 359.5},
                                               {0, 0},     {720.25, 0.25}, {-1e-20, 0}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(limitAngle(in), out) << in;
    // NaN compares false with every number, so range comparisons alone would not catch it.
    EXPECT_EQ(limitAngle(NAN), 0);
}

TEST(Helpers, ClearEmptiesTheSharedContainer) {
    auto shared = std::make_shared<std::map<std::string, int>>();
    (*shared)["a"] = 1;
    // A second owner of the same map shows that clear() empties the map itself and does not just
    // drop one pointer.
    auto holder = shared;
    clear(*shared);
    EXPECT_TRUE(holder->empty());
}

TEST(Helpers, PrintTableRecursionLogsLeaves) {
    engine::LogCapture log;
    printTableRecursion(engine::Json(5));
    EXPECT_TRUE(log.contains("[printTableRecursion]:参数不是table"));
    log.clear();
    // Three leaves give three lines: a, the nested c, and the array element, whose key is logged
    // as 1 and not 0. The tables b and d get no line of their own.
    printTableRecursion(engine::Json::parse(R"({"a":1,"b":{"c":"x"},"d":[true]})"));
    EXPECT_TRUE(log.contains("a\t1"));
    EXPECT_TRUE(log.contains("c\tx"));
    EXPECT_TRUE(log.contains("1\ttrue"));
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(StateMachine, ChangesOnlyAlongRegisteredPaths) {
    struct Recording : StateMachine {
        using StateMachine::StateMachine;
        std::vector<std::pair<int, int>> seen;
        void onStateChange(int last, int cur) override {
            StateMachine::onStateChange(last, cur);
            seen.emplace_back(last, cur);
        }
    };
    // The path from 0 to 1 exists straight after construction, before any registerStatePath()
    // call.
    Recording sm(StateMachineParam{1});
    EXPECT_TRUE(sm.checkPath(0, 1));
    sm.registerStatePath(1, 2);
    sm.registerStatePath(2, 2);
    engine::LogCapture log;
    sm.changeState(1);
    sm.changeState(2);
    EXPECT_EQ(sm.seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(log.count("[StateMachine:onStateChange]:---------------------"), 2);

    sm.changeState(2);  // to itself, though the path is registered
    sm.changeState(0);  // no path back
    // Both refused changes leave the pair of states as the accepted change from 1 to 2 set it.
    EXPECT_EQ(sm.curState(), 2);
    EXPECT_EQ(sm.lastState(), 1);
    EXPECT_TRUE(log.contains("[StateMachine:changeState]: 状态之间不能转化:\t2\t => \t2"));
    EXPECT_TRUE(log.contains("[StateMachine:changeState]: 状态之间不能转化:\t2\t => \t0"));
}
