// The battle HUD: the one-finger drag, the pause button's finger rule, the touch switch, the
// tool buttons with their cooldowns, the boss bars and the gift boxes.
#include <cmath>

#include "HudFixture.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonStore.h"
#include "tests/game/offers/OfferProbe.h"

namespace battle_test {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class HudTest : public HudFixture {};

// The drag adds the finger's travel to the hero's own place and does not put the hero under the
// finger: from 300, 300 a travel of 50, 20 gives 350, 320.
TEST_F(HudTest, DragMovesTheHeroOneToOneAndHoldsItAQuarterInsideTheEdges) {
    h().touchBegin(0, kFree);
    h().touchMove(0, {kFree.x + 50, kFree.y + 20});
    EXPECT_DOUBLE_EQ(hero->_x, 350);
    EXPECT_DOUBLE_EQ(hero->_y, 320);

    // Far past the right and top edges: held w/4 and h/4 inside (the box is 100 x 100).
    h().touchMove(0, {kFree.x + 900, kFree.y + 600});
    // A quarter of the 100-unit box is 25, so the hero stops at 935, 615 however far the finger
    // goes on.
    EXPECT_DOUBLE_EQ(hero->_x, 960 - 25);
    EXPECT_DOUBLE_EQ(hero->_y, 640 - 25);
    // The finger's own place was kept: moving it back moves the hero back at once.
    h().touchMove(0, {kFree.x + 890, kFree.y + 590});
    // The step back counts from the held place: 935 - 10 = 925 and 615 - 10 = 605.
    EXPECT_DOUBLE_EQ(hero->_x, 960 - 35);
    EXPECT_DOUBLE_EQ(hero->_y, 640 - 35);

    h().touchMove(0, {-2000, -2000});
    EXPECT_DOUBLE_EQ(hero->_x, 25);
    EXPECT_DOUBLE_EQ(hero->_y, 25);

    h().touchEnd(0, {0, 0});
    EXPECT_FALSE(cl->_touchId);
}

// The layer follows one finger by its id, kept in _touchId from that finger's begin to its end.
// Moves and ends that carry another id must leave both the hero and _touchId alone.
TEST_F(HudTest, ASecondFingerDoesNotDragAndTheFirstGoesOn) {
    h().touchBegin(0, kFree);
    h().touchBegin(1, {200, 200});
    h().touchMove(1, {260, 260});
    EXPECT_DOUBLE_EQ(hero->_x, 300);
    EXPECT_DOUBLE_EQ(hero->_y, 300);
    EXPECT_EQ(cl->_touchId, 0);

    h().touchMove(0, {kFree.x + 10, kFree.y});
    EXPECT_DOUBLE_EQ(hero->_x, 310);

    // The second finger's end does not free the drag; the first one's does.
    h().touchEnd(1, {260, 260});
    EXPECT_EQ(cl->_touchId, 0);
    h().touchEnd(0, kFree);
    EXPECT_FALSE(cl->_touchId);
    // Then any finger starts a fresh drag from its own place.
    h().touchBegin(1, {100, 100});
    h().touchMove(1, {90, 100});
    // The hero stood at 310 after the first drag, and the new finger went 10 to the left, so it is
    // back at 300. The jump from kFree to the new finger's place must not count as travel.
    EXPECT_DOUBLE_EQ(hero->_x, 300);
}

// A pause blocks begins and moves but must still let the end through. Otherwise _touchId would
// keep a finger that has left the screen, and no later finger could take over the drag.
TEST_F(HudTest, AFingerLiftedDuringAPauseIsForgotten) {
    h().touchBegin(0, kFree);
    gl->Pause();
    h().touchMove(0, {kFree.x + 40, kFree.y});
    EXPECT_DOUBLE_EQ(hero->_x, 300) << "no drag while paused";
    h().touchBegin(1, {100, 100});
    h().touchEnd(0, kFree);
    EXPECT_FALSE(cl->_touchId);
    h().touchMove(1, {150, 100});
    EXPECT_DOUBLE_EQ(hero->_x, 300) << "a finger that began during the pause never drags";
    gl->Resume();

    // Finger 1 was never lifted, yet it does not hold the drag, so finger 2 can take it: 300 + 20
    // = 320.
    h().touchBegin(2, {600, 300});
    h().touchMove(2, {620, 300});
    EXPECT_DOUBLE_EQ(hero->_x, 320);
}

// The same tap by finger 1 is made twice, so the only difference is whether finger 0 still holds
// the drag. The refused tap must neither open the popup nor pause the battle.
TEST_F(HudTest, PauseButtonRefusesATouchWhileAnotherDrags) {
    h().touchBegin(0, kFree);
    h().tap(kPauseAt, 1);
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_FALSE(gl->_pause);

    h().touchEnd(0, kFree);
    h().tap(kPauseAt, 1);
    ASSERT_NE(pausePopup(), nullptr);
    EXPECT_TRUE(gl->_pause);
    EXPECT_EQ(pausePopup()->localZOrder(), 10);
}

// The button acts when the touch is over, wherever the finger is by then. Sliding off it does not
// call the pause back, unlike the usual button rule.
TEST_F(HudTest, PauseButtonActsOnACancelledTouchToo) {
    h().touchBegin(0, kPauseAt);
    EXPECT_EQ(pausePopup(), nullptr) << "not on began";
    h().touchMove(0, kFree);
    h().touchEnd(0, kFree);  // released outside the button: cancelled
    EXPECT_NE(pausePopup(), nullptr);
    EXPECT_TRUE(gl->_pause);
}

// setTouch(false) stops more than input: the battle's clock stands still too, and the finger being
// followed is dropped. The stock of 3 is there so that an unspent tool shows the tap was refused,
// not that there was nothing to spend.
TEST_F(HudTest, TouchSwitchOffStopsDragsButtonsAndTheClock) {
    setStock("kill", 3);
    h().touchBegin(0, kFree);
    cl->setTouch(false);
    EXPECT_FALSE(cl->_touchable);
    h().touchMove(0, {kFree.x + 40, kFree.y});
    EXPECT_DOUBLE_EQ(hero->_x, 300);

    gl->update(0.5);
    EXPECT_DOUBLE_EQ(dm->_runTime.time, 0);
    EXPECT_EQ(cl->Label_time->string(), "游戏计时: 0");
    h().tap(kKillAt, 1);
    h().tap(kPauseAt, 1);
    EXPECT_EQ(dm->getToolNum("kill"), 3);
    EXPECT_EQ(pausePopup(), nullptr);

    // On again: the finger held across the switch is no longer tracked, a new one drags and
    // the clock runs.
    cl->setTouch(true);
    h().touchBegin(1, {100, 100});
    h().touchMove(1, {110, 100});
    EXPECT_DOUBLE_EQ(hero->_x, 310);
    // The label shows whole seconds, cut off: 1.75 reads as 1. Had the 0.5 s from the switched-off
    // time been counted, the sum of 2.25 would read as 2.
    gl->update(1.75);
    EXPECT_EQ(cl->Label_time->string(), "游戏计时: 1");
}

// A press spends one tool, refreshes the label, reports the event and clears _kill.enable. The
// overlay then falls from 100 to 0 percent, and enable comes back only when the cooldown is over.
// Both follow the director's scaled time, so slow motion makes the wait longer in real time.
TEST_F(HudTest, KillButtonSpendsOneAndItsOverlayRunsDownOverTheCooldownInScaledTime) {
    setStock("kill", 2);
    cl->updateKill();
    EXPECT_EQ(cl->_labelKill->string(), "2");
    h().director().setTimeScale(0.5f);

    h().tap(kKillAt);
    EXPECT_TRUE(h().log().contains("[GameLayer:onKill]:"));
    EXPECT_EQ(dm->getToolNum("kill"), 1);
    EXPECT_EQ(cl->_labelKill->string(), "1");
    EXPECT_EQ(events->count(engine::Analytics::Kind::Event, "consume_bisha"), 1);
    EXPECT_FALSE(cl->_kill.enable);
    EXPECT_GT(cl->_kill.progress->percentage(), 99);

    // 8 s of game time at half speed: half-way after 8 real seconds.
    h().runFor(KILL_CD_TIME);
    // 8 real seconds at scale 0.5 are 4 of the 8 game seconds, so half the overlay is left. The
    // tolerance of 1 allows for the overlay moving in whole frames.
    EXPECT_NEAR(cl->_kill.progress->percentage(), 50, 1);
    h().tap(kKillAt);
    EXPECT_TRUE(h().log().contains("cd时间未到"));
    EXPECT_EQ(dm->getToolNum("kill"), 1) << "a press during the cooldown does nothing";

    h().runFor(KILL_CD_TIME);
    EXPECT_FLOAT_EQ(cl->_kill.progress->percentage(), 0);
    EXPECT_TRUE(cl->_kill.enable);
    // The stock of 2 matters here: one is left after the first press, so this press shows that the
    // button really works again and not just that its flag is set.
    h().tap(kKillAt);
    EXPECT_EQ(dm->getToolNum("kill"), 0);
}

// Spending the last shield still starts the cooldown, as the stock is checked before the press
// takes one. Only a press that finds 0 leads to the offer instead.
TEST_F(HudTest, ShieldButtonPlaysItsSoundAndCoolsDownInOneSecond) {
    setStock("protect", 1);
    h().tap(kProtectAt);
    EXPECT_TRUE(h().log().contains("[GameLayer:onProtect]:"));
    EXPECT_EQ(dm->getToolNum("protect"), 0);
    EXPECT_EQ(cl->_labelProtect->string(), "0");
    EXPECT_EQ(events->count(engine::Analytics::Kind::Event, "consume_hudun"), 1);
    EXPECT_FALSE(cl->_protect.enable);
    // The extra 0.05 s carries the run past the end of the cooldown, so the check does not hang on
    // the exact last frame.
    h().runFor(PROTECT_CD_TIME + 0.05);
    EXPECT_TRUE(cl->_protect.enable);
    EXPECT_FLOAT_EQ(cl->_protect.progress->percentage(), 0);
}

TEST_F(HudTest, AnEmptyStockOffersItsPackInsteadOfStartingTheCooldown) {
    struct Case {
        const char* key;
        Vec2 at;
        int pack;
    };
    // Each round closes its offer before the next begins, since an open offer keeps the battle
    // paused and would be found again by shownPack.
    for (const Case& c : {Case{"kill", kKillAt, 9}, Case{"protect", kProtectAt, 10}}) {
        SCOPED_TRACE(c.key);
        setStock(c.key, 0);
        // Without clearing, the message of the first round would satisfy the check in the second.
        h().log().clear();
        h().tap(c.at);
        EXPECT_TRUE(h().log().contains("道具数量不足"));
        EXPECT_EQ(offers_test::shownPack(scene.get()), c.pack);
        EXPECT_TRUE(gl->_pause);
        EXPECT_EQ(dm->getToolNum(c.key), 0);
        EXPECT_TRUE(cl->_kill.enable);
        EXPECT_TRUE(cl->_protect.enable);
        // Declining the offer resumes the battle.
        ASSERT_TRUE(offers_test::closeOffer(scene.get()));
        EXPECT_FALSE(gl->_pause);
    }
}

// Unlike the pause button, the tools accept a finger while another one drags, so the player can
// steer and use them together. Their finger must not replace the drag's in _touchId.
TEST_F(HudTest, ToolButtonsAnswerASecondFingerButNotWhileTouchIsOff) {
    setStock("kill", 2);
    h().touchBegin(0, kFree);
    h().tap(kKillAt, 1);
    EXPECT_EQ(dm->getToolNum("kill"), 1);
    EXPECT_EQ(cl->_touchId, 0) << "the button's finger is not the drag's";
    h().touchEnd(0, kFree);

    cl->_touchable = false;  // game over: buttons stop, the listener stays on
    // The cooldown from the first press is run out first, so the refusal below can only come from
    // _touchable.
    h().runFor(KILL_CD_TIME + 0.1);
    h().tap(kKillAt);
    EXPECT_EQ(dm->getToolNum("kill"), 1);
    h().touchBegin(0, kFree);
    h().touchMove(0, {kFree.x + 5, kFree.y});
    EXPECT_DOUBLE_EQ(hero->_x, 305) << "the drag does not read _touchable";
}

// The boss's HP is split evenly over the bars, and the highest bar drains first. _curHpBarIndex
// counts from 1 and names the bar now draining; those below it stay full and those above it are
// hidden.
TEST_F(HudTest, BossBarsDrainOneAfterTheOther) {
    auto shown = [&] {
        std::string s;
        for (auto* bar : cl->_bossHpBar) s += bar->isVisible() ? '1' : '0';
        return s;
    };
    cl->showBossHpBar(5);
    EXPECT_TRUE(cl->_bossHpBarBg->isVisible());
    EXPECT_EQ(shown(), "11111");

    struct Step {
        double hp;
        const char* bars;
        int index;
        float percent;
    };
    // With 1000 HP on 5 bars each holds 200. At 900, bar 5 has 100 of 200 left, which is 50
    // percent. At exactly 800 bar 5 is already gone and bar 4 is full; at 799 bar 4 has 199 of
    // 200, or 99.5. At 0 the first bar stays visible but empty, so the index does not fall to 0.
    const Step steps[] = {{900, "11111", 5, 50},  {800, "11110", 4, 100}, {799, "11110", 4, 99.5f},
                          {400, "11000", 2, 100}, {1, "10000", 1, 0.5f},  {0, "10000", 1, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.hp);
        cl->updateBossHpBar(1000, s.hp, 5);
        EXPECT_EQ(shown(), s.bars);
        EXPECT_EQ(cl->_curHpBarIndex, s.index);
        EXPECT_FLOAT_EQ(cl->_bossHpBar[s.index - 1]->percent(), s.percent);
    }

    cl->hideBossHpBar();
    EXPECT_FALSE(cl->_bossHpBarBg->isVisible());

    // A second boss with 3 bars shows them afresh, never 4 and 5.
    cl->showBossHpBar(3);
    EXPECT_EQ(shown(), "11100");
    // The index goes back to the highest bar, not to the 3 in use; the first update then moves it
    // to the right one.
    EXPECT_EQ(cl->_curHpBarIndex, 5);
    // All five are refilled, the hidden ones too, so nothing of the first boss's drained bars is
    // left for a later fight.
    for (auto* bar : cl->_bossHpBar) EXPECT_FLOAT_EQ(bar->percent(), 100);
    cl->updateBossHpBar(900, 450, 3);
    EXPECT_EQ(shown(), "11000");
    // 900 HP on 3 bars gives 300 each; 450 fills bar 1 and leaves 150 of 300 in bar 2.
    EXPECT_FLOAT_EQ(cl->_bossHpBar[1]->percent(), 50);
}

// The bar list is read at _curHpBarIndex - 1, so the index has to stay between 1 and
// MAX_HP_BAR_NUM whatever count or HP comes in.
TEST_F(HudTest, BossBarCountsOutOfRangeAndZeroHpStayInsideTheBars) {
    cl->showBossHpBar(5);
    for (int num : {0, -3, 9}) {
        SCOPED_TRACE(num);
        cl->updateBossHpBar(1000, 500, num);
        EXPECT_GE(cl->_curHpBarIndex, 1);
        EXPECT_LE(cl->_curHpBarIndex, ControlLayer::MAX_HP_BAR_NUM);
    }
    cl->showBossHpBar(5);
    cl->updateBossHpBar(0, 0, 5);  // a boss without HP
    EXPECT_EQ(cl->_curHpBarIndex, 1);
    // A share worked out as 0 / 0 would be NaN, which compares equal to nothing and would fail
    // here.
    EXPECT_FLOAT_EQ(cl->_bossHpBar[0]->percent(), 0);
}

TEST_F(HudTest, HeroBarAndClockShowWhatTheyAreGiven) {
    cl->updateHp(37.5);
    EXPECT_FLOAT_EQ(cl->_heroHpBar->percent(), 37.5f);
    cl->setTime(59.99);
    // The time is cut to whole seconds, not rounded: 59.99 must not show as 60.
    EXPECT_EQ(cl->Label_time->string(), "游戏计时: 59");
}

// Boxes take their places by their order among the packs still on offer, not by pack number. With
// pack 2 taken, gift3 moves up to the first place at 400 and gift4 follows 150 further right.
TEST_F(HudTest, GiftBoxesSkipTakenPacksWithoutGaps) {
    ASSERT_EQ(giftBoxes().size(), 3u);
    EXPECT_EQ(giftBoxes()[0]->position(), Vec2(400, 580));
    EXPECT_EQ(giftBoxes()[2]->name(), "gift4");
    ASSERT_EQ(lightSkin.size(), 3u);
    EXPECT_EQ(lightSkin[0].behind, "2");
    EXPECT_EQ(lightSkin[0].front, "b");

    dm->addRecoverPackage(2);
    cl->refreshPackageLayer();
    auto boxes = giftBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->name(), "gift3");
    EXPECT_EQ(boxes[0]->position(), Vec2(400, 580));
    EXPECT_EQ(boxes[1]->name(), "gift4");
    EXPECT_EQ(boxes[1]->position(), Vec2(550, 580));
}

TEST_F(HudTest, GiftBoxesGlowLikeTheMenusEvenWithoutTheMenuBefore) {
    // The battle was reached without a menu: nothing loaded the glow files before it.
    for (const char* f : {"res/effect/caselight2/caselight2.ExportJson",
                          "res/effect/caselight/caselight.ExportJson"})
        engine::SkeletonStore::instance().removeFile(f);
    cl->refreshPackageLayer();
    // One row for each box: the movement of caselight2, then that of caselight. The first row
    // matches the behind and front values of lightSkin[0].
    const char* rows[3][2] = {{"2", "b"}, {"1", "a"}, {"1", "a"}};
    auto boxes = giftBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        // The glows are gathered in child order, so the checks below also fix caselight2 as the
        // first of the two.
        std::vector<engine::Armature*> glows;
        for (const auto& c : boxes[i]->children())
            if (auto* a = dynamic_cast<engine::Armature*>(c.get())) glows.push_back(a);
        ASSERT_EQ(glows.size(), 2u);
        EXPECT_EQ(glows[0]->armatureName(), "caselight2");
        EXPECT_EQ(glows[0]->currentMovement(), rows[i][0]);
        EXPECT_EQ(glows[1]->armatureName(), "caselight");
        EXPECT_EQ(glows[1]->currentMovement(), rows[i][1]);
        EXPECT_FALSE(glows[0]->bones().empty());
        EXPECT_FALSE(glows[1]->bones().empty());
    }
}

// A press enlarges the box from 0.8 to 0.85 and the release sets it back and opens the offer.
// Whether the pack is taken is looked up at the tap, because a box stays on screen until
// refreshPackageLayer runs again.
TEST_F(HudTest, GiftBoxOffersItsPackOrTellsItIsTaken) {
    h().touchBegin(0, {400, 580});
    EXPECT_FLOAT_EQ(giftBoxes()[0]->scale(), 0.85f);
    h().touchEnd(0, {400, 580});
    EXPECT_FLOAT_EQ(giftBoxes()[0]->scale(), 0.8f);
    EXPECT_EQ(offers_test::shownPack(scene.get()), 2);
    EXPECT_TRUE(gl->_pause);
    ASSERT_TRUE(offers_test::closeOffer(scene.get()));
    EXPECT_FALSE(gl->_pause);

    // Taken since the boxes were built: a tip, no offer, no pause.
    dm->addRecoverPackage(3);
    // This is the second box, gift3, still in place since the layer was not refreshed after pack 3
    // was taken.
    h().tap({550, 580});
    EXPECT_TRUE(isShowTip);
    EXPECT_EQ(offers_test::shownOffer(scene.get()), nullptr);
    EXPECT_FALSE(gl->_pause);
}

}  // namespace
}  // namespace battle_test
