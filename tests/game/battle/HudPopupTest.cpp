// The pause dialog opened by the HUD's pause button, the level-goal tip, and the result popup
// over the HUD.
#include "HudFixture.h"
#include "engine/ui/TextWidgets.h"
#include "scenes/MainScene.h"
#include "tests/game/offers/OfferProbe.h"
#include "tests/support/WorldRect.h"
#include "ui/Victory.h"

namespace battle_test {
namespace {

using engine::Vec2;

// The tests share one way in: openPause taps the HUD's pause button and waits out the pop-in,
// because the button centres below hold only for the dialog at rest.
class HudPopupTest : public HudFixture {
protected:
    // Centres of the dialog's buttons once its pop-in is over.
    static constexpr Vec2 kConfirmAt{385, 244};
    static constexpr Vec2 kCancelAt{575, 244};

    // Returns nullptr when the tap opened no dialog, and then runs no time, so callers assert on
    // the result before using it.
    Pause* openPause() {
        h().tap(kPauseAt);
        Pause* p = pausePopup();
        if (p) h().runFor(0.3);  // the pop-in
        return p;
    }
};

TEST_F(HudPopupTest, PauseButtonOpensTheDimmedDialogWithTheLevelGoals) {
    // Set before the tap, since the goal tip reads the current level when it is constructed.
    dm->_runTime.curLevel = 1;
    Pause* p = openPause();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->m_widget);
    auto* title = engine::findWidget<engine::Text>(p->m_widget.get(), "Label_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "是否继续游戏");
    ASSERT_NE(p->_mask, nullptr);
    // The local z orders stack the dialog: mask at 0, widget at 2 above it, goal tip at 10 on top.
    EXPECT_EQ(p->_mask->localZOrder(), 0);
    EXPECT_EQ(p->m_widget->localZOrder(), 2);
    auto* panel = engine::findWidget(p->m_widget.get(), "Panel_1");
    ASSERT_NE(panel, nullptr);
    // A scale of 1 shows that the pop-in has ended within the 0.3 s openPause runs.
    EXPECT_FLOAT_EQ(panel->scale(), 1);

    TaskTip* tip = nullptr;
    for (const auto& child : p->children())
        if (auto* t = dynamic_cast<TaskTip*>(child.get())) tip = t;
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->localZOrder(), 10);

    // The dimmed mask swallows taps and does not close the dialog.
    h().tap({50, 50});
    EXPECT_EQ(pausePopup(), p);
}

TEST_F(HudPopupTest, ConfirmClosesTheDialogAndResumes) {
    Pause* p = openPause();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(gl->_pause);
    h().tap(kConfirmAt);
    EXPECT_TRUE(h().log().contains("[Pause]：确定"));
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_FALSE(gl->_pause);
    // The pause button answers again.
    h().tap(kPauseAt);
    EXPECT_NE(pausePopup(), nullptr);
}

TEST_F(HudPopupTest, CancelResumesAndLeavesTheBattleWithoutAResult) {
    // Recognisable values, compared again at the end: leaving through cancel must neither pay gold
    // nor unlock a level.
    dm->_data.gold = 123;
    dm->_data.unlockLevel = 2;
    engine::Scene* battle = h().director().runningScene();
    ASSERT_NE(openPause(), nullptr);
    h().tap(kCancelAt);
    EXPECT_TRUE(h().log().contains("[Pause]：取消"));
    EXPECT_FALSE(gl->_pause);
    // The change of scene is looked for only after one more frame; the resume above already holds
    // right after the tap.
    h().step();
    EXPECT_NE(h().director().runningScene(), battle);
    EXPECT_NE(dynamic_cast<MainScene*>(h().director().runningScene()), nullptr);
    EXPECT_EQ(dm->_data.gold, 123);
    EXPECT_EQ(dm->_data.unlockLevel, 2);
}

TEST_F(HudPopupTest, PackEightIsOfferedHalfASecondAfterOpeningFromLevelThree) {
    struct Case {
        int unlockLevel;
        bool confirmEarly;
        bool offered;
    };
    // The cases run in one battle, so each must end with the dialog closed or the next tap on the
    // pause button would not open a new one.
    for (const Case& c : {Case{2, false, false}, Case{3, false, true}, Case{3, true, false}}) {
        SCOPED_TRACE(c.unlockLevel);
        dm->_data.unlockLevel = c.unlockLevel;
        h().log().clear();
        h().tap(kPauseAt);
        ASSERT_NE(pausePopup(), nullptr);
        h().runFor(0.3);
        if (c.confirmEarly) h().tap(kConfirmAt);
        // Together with the 0.3 s above this makes 0.7 s, past the half second. An early confirm
        // comes at about 0.3 s, so the dialog is gone before the offer is due.
        h().runFor(0.4);
        // A result of 0 stands for no pack on screen.
        EXPECT_EQ(offers_test::shownPack(scene.get()), c.offered ? 8 : 0);
        if (c.offered) {
            // Declining pack 8 leaves the battle paused under the dialog.
            ASSERT_TRUE(offers_test::closeOffer(scene.get()));
            EXPECT_TRUE(gl->_pause);
        }
        // After an early confirm there is no dialog left to close.
        if (pausePopup()) {
            EXPECT_TRUE(gl->_pause);
            h().tap(kConfirmAt);
        }
        ASSERT_EQ(pausePopup(), nullptr);
    }
}

TEST_F(HudPopupTest, TaskTipShowsTheGoalsAndColoursThem) {
    const engine::Rgb8 white{250, 250, 250}, green{20, 250, 20}, red{250, 20, 20};
    struct Case {
        int kills;
        double time;
        const char* killText;
        engine::Rgb8 killColour;
        const char* timeText;
        engine::Rgb8 timeColour;
    };
    // Level 1 asks for 30 kills within 60 seconds. The kill text turns green at 30, not at 29. The
    // time is cut to whole seconds, so 59.9 reads 59 and stays green, while exactly 60.0 is
    // already red.
    const Case cases[] = {
        {0, 0, "消灭0/30台敌机", white, "通关时间 0/60", green},
        {30, 59.9, "消灭30/30台敌机", green, "通关时间 59/60", green},
        {29, 60.0, "消灭29/30台敌机", white, "通关时间 60/60", red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killText);
        dm->_runTime.curLevel = 1;
        // Written anew for each case, so the 5 kills added at the end of the loop do not carry
        // over.
        dm->_runTime.enemy = c.kills;
        dm->_runTime.time = c.time;
        auto tip = engine::makeRef<TaskTip>();
        EXPECT_EQ(tip->_labelTitle->string(), "关卡任务：");
        EXPECT_EQ(tip->_labelKill->string(), c.killText);
        EXPECT_EQ(tip->_labelKill->color(), c.killColour);
        EXPECT_EQ(tip->_labelTime->string(), c.timeText);
        EXPECT_EQ(tip->_labelTime->color(), c.timeColour);
        // The texts are fixed at construction.
        dm->_runTime.enemy += 5;
        EXPECT_EQ(tip->_labelKill->string(), c.killText);
    }
}

TEST_F(HudPopupTest, TaskTipOfALevelWithoutGoalsShowsZeros) {
    dm->_runTime.curLevel = 99;
    auto tip = engine::makeRef<TaskTip>();
    // The tip keeps the level number even though no goals exist for it.
    EXPECT_EQ(tip->level, 99);
    EXPECT_EQ(tip->_labelKill->string(), "消灭0/0台敌机");
}

}  // namespace
// The result popup opens over the HUD, whose gift boxes stay on screen behind it: the outcome
// title keeps clear of the boxes and their captions, won or lost.
TEST_F(HudPopupTest, ResultTitleKeepsClearOfTheGiftBoxes) {
    // Without this check an empty list would let the overlap loop below pass without comparing
    // anything.
    ASSERT_EQ(giftBoxes().size(), 3u);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // The same figures serve both outcomes; the success flag handed to the popup is what
        // differs.
        g_dm->_runTime.curLevel = 1;
        g_dm->_runTime.enemy = 30;
        g_dm->_runTime.time = 20;
        auto popup = Victory::create(engine::Json{{"success", won}});
        scene->addChild(popup, 100);
        popup->showModal(true, true);
        h().runFor(0.45);  // popped in at full size
        ASSERT_NE(popup->Image_title, nullptr);
        const auto title = engine::test::worldRectOf(*popup->Image_title);
        for (engine::Picture* box : giftBoxes()) {
            // The box itself and its direct picture children are measured separately, since a
            // child may reach beyond the box's own rectangle.
            std::vector<const engine::Node*> parts{box};
            for (const auto& c : box->children())
                if (dynamic_cast<const engine::Picture*>(c.get())) parts.push_back(c.get());
            for (const engine::Node* part : parts) {
                const auto r = engine::test::worldRectOf(*part);
                EXPECT_TRUE(engine::test::intersect(title, r).empty())
                    << "title " << title << " covers " << box->name() << " " << r;
            }
        }
        // Removed so that the lost popup is not opened over the won one.
        popup->removeFromParent();
    }
}

}  // namespace battle_test
