// The top bar: counters, mail badge, navigation between the content layers, and the power
// recovery by the wall clock with its cap and countdown.
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/EmailPop.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIShopLayer.h"
#include "ui/UITaskLayer.h"

using namespace menu_test;

namespace {

// Each test writes power and oldTime into the record first and builds the bar afterwards, because
// building it already credits the points earned since oldTime. The scene is made on the first call
// of makeBar and reused by later ones.
struct TopBarFixture : MenuFixture {
    engine::RefPtr<engine::Scene> scene;
    // A top bar on its own in a running scene, built from the record as it stands.
    UIMainLayer* makeBar() {
        if (!scene) scene = h().runScene();
        // The scene's reference keeps the bar alive once this local one goes, so the returned raw
        // pointer is good only while the bar stays a child of the scene.
        auto bar = UIMainLayer::create();
        scene->addChild(bar);
        return bar.get();
    }
    void TearDown() override {
        // Dropped first, so that this fixture holds no nodes while the base class tears down.
        scene = nullptr;
        MenuFixture::TearDown();
    }
    // Gives "" for a missing label as well as for a hidden one, so text left behind in a hidden
    // label does not count as a countdown.
    static std::string countdown(const UIMainLayer* bar) {
        return bar->lableLevel && bar->lableLevel->isVisible() ? bar->lableLevel->string() : "";
    }
};

}  // namespace

// A point takes 120 s, and the rest is carried by leaving oldTime that far behind now. Power 57
// after 250 s gains 250 / 120 = 2 points and keeps 10 s, so 110 s remain, shown as 00:01:50. The
// rest is kept even where the cap cuts the gain: 10'000 s make 83 points and 40 s, power stops at
// 60 and oldTime at now - 40. A record already at or above the cap moves oldTime to now instead.
TEST_F(TopBarFixture, RecoveryWhenTheBarIsBuilt) {
    const struct {
        const char* what;
        int power;
        std::int64_t elapsed;  // now - oldTime
        int powerAfter;
        std::int64_t oldTimeAfter;  // relative to now
        const char* countdown;      // "" when none shows
    } cases[] = {
        {"full at first launch", 60, kNow, 60, 0, ""},
        {"two points and a carried rest", 57, 250, 59, -10, "00:01:50"},
        {"reaches the cap", 59, 130, 60, -10, ""},
        {"far more than the cap", 50, 10'000, 60, -(10'000 % 120), ""},
        {"not a period yet", 50, 30, 50, -30, "00:01:30"},
        {"clock set back before oldTime: a full period from now", 50, -50, 50, 0, "00:02:00"},
        {"above the cap stays", 75, 500, 75, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_data->power = c.power;
        g_data->oldTime = kNow - c.elapsed;
        UIMainLayer* bar = makeBar();
        EXPECT_EQ(g_data->power, c.powerAfter);
        EXPECT_EQ(g_data->oldTime, kNow + c.oldTimeAfter);
        EXPECT_EQ(countdown(bar), c.countdown);
        EXPECT_EQ(bar->isRecovering(), *c.countdown != '\0');
        EXPECT_EQ(bar->Label_power->string(), std::to_string(c.powerAfter) + "/60");
        // Removal from the scene would otherwise free the bar, and isRecovering() could not be
        // read afterwards.
        engine::RefPtr<UIMainLayer> keep(bar);
        bar->removeFromParent();
        EXPECT_FALSE(bar->isRecovering());  // the timer stops when the bar leaves
    }
}

TEST_F(TopBarFixture, TicksCountDownGainAPointAndStopAtTheCap) {
    g_data->power = 57;
    g_data->oldTime = kNow - 250;
    UIMainLayer* bar = makeBar();
    ASSERT_EQ(countdown(bar), "00:01:50");
    // The build left 10 s on the period, so 10 s more leave 120 - 20 = 100 s.
    liveFor(10);
    EXPECT_EQ(countdown(bar), "00:01:40");
    EXPECT_EQ(g_data->power, 59);
    liveFor(100);  // 120 s after the carried start: one more point, the cap
    EXPECT_EQ(g_data->power, 60);
    EXPECT_EQ(bar->Label_power->string(), "60/60");
    EXPECT_EQ(countdown(bar), "");
    EXPECT_FALSE(bar->isRecovering());
    // Once the timer has stopped nothing moves oldTime, so 300 s at the cap must change neither
    // value.
    std::int64_t stopped = g_data->oldTime;
    liveFor(300);
    EXPECT_EQ(g_data->power, 60);
    EXPECT_EQ(g_data->oldTime, stopped);
}

TEST_F(TopBarFixture, PowerRaisedAboveTheCapStopsTheCountdown) {
    g_data->power = 50;
    g_data->oldTime = kNow - 10;
    UIMainLayer* bar = makeBar();
    ASSERT_TRUE(bar->isRecovering());
    dm->addPower(12);  // a mail
    EXPECT_EQ(bar->Label_power->string(), "62/60");
    // addPower refreshes the label at once, but the countdown ends only on the next tick, which
    // finds 62 above the cap of 60, moves oldTime to the present and stops the timer.
    liveFor(1);
    EXPECT_EQ(g_data->power, 62);
    EXPECT_EQ(g_data->oldTime, engine::wallSeconds());
    EXPECT_EQ(countdown(bar), "");
    EXPECT_FALSE(bar->isRecovering());
}

TEST_F(TopBarFixture, ClockSetBackWhileCountingStartsAFreshPeriodAndKeepsRecovering) {
    g_data->power = 50;
    g_data->oldTime = kNow - 30;
    UIMainLayer* bar = makeBar();
    ASSERT_EQ(countdown(bar), "00:01:30");
    engine::setWallSeconds(kNow - 86'400);  // the phone's clock put back a day
    // One tick has to notice that oldTime now lies in the future. It restarts the period at the
    // new time, where waiting for the old oldTime would block recovery for a day.
    h().runFor(1.0);
    EXPECT_EQ(g_data->oldTime, kNow - 86'400);
    EXPECT_EQ(countdown(bar), "00:02:00");
    // The moved oldTime has to reach the saved record too, so the tick marks it for saving.
    EXPECT_TRUE(dm->savePending());
    liveFor(10);
    EXPECT_EQ(countdown(bar), "00:01:50");  // counting again, not frozen
    // With the 10 s before, 610 s have passed since the restart: five points and 10 s over, so 50
    // becomes 55.
    liveFor(600);
    EXPECT_EQ(g_data->power, 55);
    EXPECT_EQ(bar->Label_power->string(), "55/60");
}

// The cap is 60 plus AddmaxPower, here 70, so a power of 60 still recovers: 240 s give two points.
TEST_F(TopBarFixture, CapIncludesAddedMaximumAndUnlimitedPowerShowsItsText) {
    g_data->power = 60;
    g_data->AddmaxPower = 10;
    g_data->oldTime = kNow - 240;
    UIMainLayer* bar = makeBar();
    EXPECT_EQ(g_data->power, 62);
    EXPECT_EQ(bar->Label_power->string(), "62/70");
    g_data->UnPower = true;
    // The flag is written straight into the record, which tells the bar nothing; setPower draws
    // the label again.
    bar->setPower(g_data->power);
    EXPECT_EQ(bar->Label_power->string(), "无限体力");
}

// With a period of 0 the bar reckons with 120 s: 250 s give two points and leave 110 s to count.
// The log names the field that was wrong.
TEST_F(TopBarFixture, BrokenRecoverPeriodFallsBackInsteadOfDividingByZero) {
    g_data->power = 50;
    g_data->powerRecoverTime = 0;
    g_data->oldTime = kNow - 250;
    UIMainLayer* bar = makeBar();
    EXPECT_EQ(g_data->power, 52);
    EXPECT_EQ(countdown(bar), "00:01:50");
    EXPECT_TRUE(h().log().contains("powerRecoverTime"));
}

TEST_F(TopBarFixture, CountersFollowTheDataManager) {
    g_data->gold = 1200;
    g_data->jewel = 7;
    UIMainLayer* bar = makeBar();
    EXPECT_EQ(bar->Label_gold->string(), "1200");
    EXPECT_EQ(bar->Label_jewel->string(), "7");
    dm->addGold(-200);
    dm->addJewel(3);
    dm->addPower(-3);
    EXPECT_EQ(bar->Label_gold->string(), "1000");
    EXPECT_EQ(bar->Label_jewel->string(), "10");
    EXPECT_EQ(bar->Label_power->string(), "57/60");
    // Spending power does not touch oldTime.
    EXPECT_EQ(g_data->oldTime, kNow);

    // Once the bar is gone the data manager no longer reaches it.
    engine::WeakPtr<UIMainLayer> weak(bar);
    // The scene held the last reference, so the bar is destroyed here, and the addGold below must
    // work without it.
    bar->removeFromParent();
    EXPECT_EQ(weak.get(), nullptr);
    dm->addGold(5);
    EXPECT_EQ(g_data->gold, 1005);
}

// Up to three mails show as a number; from four on a picture takes the number's place. Without
// mail the badge is hidden and the button takes no touch.
TEST_F(TopBarFixture, MailBadge) {
    const struct {
        int mails;
        bool badge, number, picture;
        const char* text;
    } cases[] = {{0, false, false, false, ""},
                 {2, true, true, false, "2"},
                 {3, true, true, false, "3"},
                 {4, true, false, true, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mails);
        g_data->emailNum = c.mails;
        UIMainLayer* bar = makeBar();
        EXPECT_EQ(bar->Image_tishi->isVisible(), c.badge);
        EXPECT_EQ(bar->letterBtn->isTouchEnabled(), c.mails > 0);
        EXPECT_EQ(bar->Image_N->isVisible(), c.picture);
        EXPECT_EQ(bar->AtlasLabel_letter->string(), c.text);
        bar->removeFromParent();
    }
    // The bare scene is given up before enterMenu puts up the whole menu, where a tap can really
    // open the mail popup.
    scene = nullptr;
    g_data->emailNum = 0;
    MainScene* s = enterMenu();
    UIMainLayer* bar = s->MainLayer;
    h().tap(centre(bar->letterBtn));
    EXPECT_TRUE(childrenOf<EmailPop>(s).empty());
    g_data->emailNum = 1;
    g_data->emailRewardList = {100001};
    // emailNum was changed behind the bar's back, so the button stays disabled until setLetter
    // reads it again.
    bar->setLetter();
    h().tap(centre(bar->letterBtn));
    auto pops = childrenOf<EmailPop>(s);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->localZOrder(), 10);
}

TEST_F(TopBarFixture, NavigationBetweenMapAndShop) {
    MainScene* s = enterMenu();
    UIMainLayer* bar = s->MainLayer;
    // The counts below must see only the offers made by this test's own taps.
    h().log().clear();

    h().tap(centre(bar->addBtn));
    EXPECT_EQ(bar->CurLayer, s->ShopLayer);
    EXPECT_TRUE(s->ShopLayer->isVisible());
    EXPECT_FALSE(s->MapLayer->isVisible());
    EXPECT_TRUE(bar->backBtn->isVisible());
    EXPECT_EQ(s->ShopLayer->curType, 1);

    // The add button on the gold tab already shown: only the sound, no second offer.
    h().tap(centre(bar->addBtn));
    // The offer comes up a moment after the tap. The wait is long enough for a second one to be
    // logged as well, had the second tap asked for it.
    h().runFor(0.35);
    EXPECT_EQ(h().log().count("[ShowGiftPackage]: 弹出礼包\t6"), 1);
    ASSERT_TRUE(offers_test::closeOffer(s));
    // The power counter: the shop switches to its power tab and offers its pack.
    h().tap(centre(bar->Panel_gold1));
    EXPECT_EQ(s->ShopLayer->curType, 2);
    h().runFor(0.35);
    EXPECT_EQ(h().log().count("[ShowGiftPackage]: 弹出礼包\t7"), 1);
    ASSERT_TRUE(offers_test::closeOffer(s));

    h().tap(centre(bar->backBtn));
    EXPECT_EQ(bar->CurLayer, s->MapLayer);
    EXPECT_TRUE(s->MapLayer->isVisible());
    EXPECT_FALSE(s->ShopLayer->isVisible());
    EXPECT_FALSE(bar->backBtn->isVisible());

    // The map's own doors: the hangar and the task screen, each back to the map.
    press(s->MapLayer->roleBtn);
    EXPECT_EQ(bar->CurLayer, s->RoleLayer);
    EXPECT_TRUE(s->RoleLayer->isVisible());
    EXPECT_FALSE(s->MapLayer->isVisible());
    EXPECT_TRUE(bar->backBtn->isVisible());
    // Called directly with a null sender, so the handler has to work from the touch phase alone.
    bar->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    EXPECT_FALSE(s->RoleLayer->isVisible());
    press(s->MapLayer->taskBtn);
    EXPECT_EQ(bar->CurLayer, s->TaskLayer);
    bar->onbackBtnClicked(nullptr, engine::TouchPhase::Began);  // not the ended phase
    EXPECT_EQ(bar->CurLayer, s->TaskLayer);
    bar->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    EXPECT_EQ(bar->CurLayer, s->MapLayer);
    EXPECT_FALSE(s->TaskLayer->isVisible());
}
