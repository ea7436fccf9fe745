// The level-start popup opened from the map: what it shows, its offer, the power and rating
// checks with their questions, and the paid start into the loading scene.
#include <string>

#include "data/LevelDefine.h"
#include "scenes/LoadingScene.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/GoldPop.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIShopLayer.h"

using namespace menu_test;

namespace {

// Every test goes through open(), which builds a running menu and brings up the popup by pressing
// the map button. The tests then press the popup's own buttons and look for the resulting
// question, scene change or record change. Records that the popup reads while opening, such as
// power and unlockLevel, have to be set before open().
struct FightPopFixture : MenuFixture {
    MainScene* menu = nullptr;

    // The menu running, its own offer declined, and the popup of `level` opened by its button.
    FightPop* open(int level) {
        // A test that calls open() again gets its menu from this call, so popup pointers from an
        // earlier round must not be reused.
        menu = enterMenu();
        h().runFor(0.5);
        // An offer left from entering the menu would be taken for the popup's own by the later
        // shownPack checks.
        offers_test::closeOffer(menu);
        auto it = menu->MapLayer->Buttonlevel.find(level);
        // find() is used because operator[] would insert an empty entry for an unknown level. The
        // nullptr lets the caller's ASSERT stop the test.
        if (it == menu->MapLayer->Buttonlevel.end()) return nullptr;
        press(it->second);
        return fightPop();
    }
    // The question on the menu with this title, or nullptr.
    static GoldPop* question(const std::string& title) {
        for (const auto& c : g_MainScene->children())
            if (auto* box = dynamic_cast<GoldPop*>(c.get()); box && hasText(box, title)) return box;
        return nullptr;
    }
    // Advances the game one step before looking, so a call also moves time on and is not a pure
    // query.
    bool loading() {
        h().step();
        return dynamic_cast<LoadingScene*>(h().director().runningScene()) != nullptr;
    }
};

// StartChecks compares these by address, not by text, so its table must use the constants
// themselves and not a repeated literal.
constexpr const char* kPowerQuestion = "体力不足，是否前去购买？";
constexpr const char* kRatingQuestion = "战力不足，是否前往强化？";

}  // namespace

TEST_F(FightPopFixture, ShowsTheLevelAndBothRatingsOverADimMask) {
    g_data->unlockLevel = 4;
    g_data->power = 30;
    FightPop* pop = open(4);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->localZOrder(), 10);
    ASSERT_NE(pop->_mask, nullptr);
    EXPECT_EQ(pop->_mask->backgroundColorOpacity(), 100);
    const LevelInfo* row = LevelDefine::find(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(pop->evaluate, g_dm->getCurEvaluate());
    EXPECT_EQ(pop->adviceEvaluate, row->evaluate);
    EXPECT_EQ(pop->AtlasLabel_level->string(), "4");
    EXPECT_EQ(pop->Label_fightNum->string(), std::to_string(pop->evaluate));
    EXPECT_EQ(pop->Label_AdviceNum->string(), std::to_string(row->evaluate));
    // The panel pops in to its full size.
    EXPECT_FLOAT_EQ(pop->Panel_2->scaleX(), 0.1f);
    // The small starting scale can only be seen before time runs, so that check comes ahead of
    // this wait.
    h().runFor(0.3);
    EXPECT_FLOAT_EQ(pop->Panel_2->scaleX(), 1.0f);
    // A tap on the dim area closes it; the close button too.
    h().tap({20, 20});
    EXPECT_EQ(countFightPops(), 0);
    press(menu->MapLayer->Buttonlevel[2]);
    ASSERT_NE(fightPop(), nullptr);
    press(fightPop()->closeBtn);
    EXPECT_EQ(countFightPops(), 0);
}

TEST_F(FightPopFixture, StartChecks) {
    // A start costs 3 power: 3 leaves 0, while 2 is refused and stays 2. A rating question needs a
    // rating below the advice, so 99 against 100 asks and 100 against 100 does not.
    const struct {
        int power;
        bool unPower;
        int evaluate, advice;
        bool starts;
        int powerAfter;
        const char* question;
    } cases[] = {
        {3, false, 100, 100, true, 0, nullptr},  // an equal rating asks nothing
        {2, false, 100, 100, false, 2, kPowerQuestion},
        {2, false, 10, 100, false, 2, kPowerQuestion},  // power is asked about first
        {999, true, 100, 50, true, 999, nullptr},       // unlimited power costs nothing
        {20, false, 99, 100, false, 20, kRatingQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.power);
        g_data->unlockLevel = 2;
        g_data->power = c.power;
        g_data->UnPower = c.unPower;
        // A row that starts leaves 2 here, which would break the check for 0 in a later refused
        // row.
        g_dm->_runTime.curLevel = 0;
        FightPop* pop = open(2);
        ASSERT_NE(pop, nullptr);
        // The ratings are overwritten after opening because the popup fills them in itself. The
        // start check works from these members.
        pop->evaluate = c.evaluate;
        pop->adviceEvaluate = c.advice;
        h().runFor(1.5);  // any delayed save of the menu is written
        press(pop->startBtn);
        EXPECT_EQ(g_data->power, c.powerAfter);
        if (c.starts) {
            EXPECT_EQ(g_dm->_runTime.curLevel, 2);
            // Paying power leaves a save pending. With unlimited power nothing is spent and no
            // save is due, which is only visible because earlier saves were flushed above.
            EXPECT_EQ(g_dm->savePending(), !c.unPower);
            EXPECT_TRUE(loading());
            continue;
        }
        EXPECT_EQ(g_dm->_runTime.curLevel, 0);
        GoldPop* box = question(c.question);
        ASSERT_NE(box, nullptr);
        // Above the popup's order of 10, so the question is drawn over it.
        EXPECT_EQ(box->localZOrder(), 100);
        // The power question leaves the popup showing behind it, while the rating question hides
        // it.
        EXPECT_EQ(pop->isVisible(), c.question == kPowerQuestion);
        EXPECT_FALSE(loading());
    }
}

TEST_F(FightPopFixture, PowerQuestionCancelKeepsThePopupAndOkOpensThePowerShop) {
    g_data->power = 2;
    FightPop* pop = open(1);
    ASSERT_NE(pop, nullptr);
    press(pop->startBtn);
    press(question(kPowerQuestion)->leftButton());
    EXPECT_EQ(question(kPowerQuestion), nullptr);
    EXPECT_EQ(countFightPops(1), 1);
    EXPECT_TRUE(pop->isVisible());

    // The same popup is pressed again, which shows that cancelling left it usable. After OK it is
    // gone, so pop is not touched below.
    press(pop->startBtn);
    press(question(kPowerQuestion)->rightButton());
    EXPECT_EQ(countFightPops(), 0);
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->ShopLayer);
    EXPECT_TRUE(menu->ShopLayer->isVisible());
    EXPECT_EQ(menu->ShopLayer->curType, 2);
    EXPECT_TRUE(menu->MainLayer->backBtn->isVisible());
    EXPECT_EQ(g_data->power, 2);
}

TEST_F(FightPopFixture, RatingQuestionCancelStartsAnywayAndOkOpensTheHangar) {
    g_data->power = 20;
    FightPop* pop = open(1);
    ASSERT_NE(pop, nullptr);
    // One point is the smallest gap that brings the question, since equal ratings pass.
    pop->adviceEvaluate = pop->evaluate + 1;
    press(pop->startBtn);
    press(question(kRatingQuestion)->rightButton());
    EXPECT_EQ(countFightPops(), 0);
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->RoleLayer);
    EXPECT_TRUE(menu->RoleLayer->isVisible());
    EXPECT_FALSE(menu->MapLayer->isVisible());
    EXPECT_EQ(g_data->power, 20);

    // The hangar has replaced the map, so the test goes back before pressing a level button.
    menu->MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    press(menu->MapLayer->Buttonlevel[1]);
    pop = fightPop();
    ASSERT_NE(pop, nullptr);
    // The new popup has read its own ratings, so the gap must be made again.
    pop->adviceEvaluate = pop->evaluate + 1;
    press(pop->startBtn);
    press(question(kRatingQuestion)->leftButton());
    // Here the left button means start anyway, so the 3 power is paid: 20 becomes 17.
    EXPECT_EQ(g_data->power, 17);
    EXPECT_EQ(g_dm->_runTime.curLevel, 1);
    EXPECT_TRUE(loading());
}

TEST_F(FightPopFixture, RatingQuestionDismissedBringsThePopupBack) {
    g_data->power = 20;
    FightPop* pop = open(1);
    ASSERT_NE(pop, nullptr);
    pop->adviceEvaluate = pop->evaluate + 1;
    press(pop->startBtn);
    ASSERT_NE(question(kRatingQuestion), nullptr);
    EXPECT_FALSE(pop->isVisible());
    // A third way out, which neither starts the level nor opens the hangar.
    h().tap({20, 20});  // the question's dim area
    EXPECT_EQ(question(kRatingQuestion), nullptr);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(g_data->power, 20);
    EXPECT_FALSE(loading());
    // It answers as before: the start asks again.
    press(pop->startBtn);
    EXPECT_NE(question(kRatingQuestion), nullptr);
}

TEST_F(FightPopFixture, OffersAPackShortlyAfterOpening) {
    const struct {
        int power, unlock, pack;  // pack 0: no offer
    } cases[] = {{9, 1, 14}, {9, 5, 14}, {10, 3, 1}, {10, 2, 0}};
    // Power below 10 brings pack 14 at either unlock level. At 10 power the choice turns on the
    // unlocked level: 3 brings pack 1, 2 brings nothing.
    for (const auto& c : cases) {
        // Gives each row its own number, such as 905 for power 9 and unlock 5.
        SCOPED_TRACE(c.power * 100 + c.unlock);
        g_data->power = c.power;
        g_data->unlockLevel = c.unlock;
        ASSERT_NE(open(1), nullptr);
        h().runFor(0.3);
        EXPECT_EQ(offers_test::shownPack(menu), 0);
        // Nothing shows at 0.3 s and the pack is there at 0.5 s, so the delay ends between the
        // two.
        h().runFor(0.2);
        EXPECT_EQ(offers_test::shownPack(menu), c.pack);
        offers_test::closeOffer(menu);
    }
    // Pack 14 taken already: the gate skips it and pack 1 is not offered instead.
    g_data->power = 5;
    // Level 5 is high enough for pack 1, so its absence shows that a skipped pack 14 does not fall
    // through to it.
    g_data->unlockLevel = 5;
    g_dm->addRecoverPackage(14);
    ASSERT_NE(open(1), nullptr);
    // Emptied so that the check below sees only lines logged from here on.
    h().log().clear();
    h().runFor(0.5);
    EXPECT_EQ(offers_test::shownPack(menu), 0);
    EXPECT_FALSE(h().log().contains("[ShowGiftPackage]: 弹出礼包"));

    // Closed before the delay: no offer.
    g_data->power = 50;
    FightPop* pop = open(1);
    ASSERT_NE(pop, nullptr);
    // Closing at 0.2 s falls before the offer is due, and the further 0.5 s runs well past that
    // moment.
    h().runFor(0.2);
    pop->Close();
    h().runFor(0.5);
    EXPECT_EQ(offers_test::shownPack(menu), 0);
}
