// The shop in a real menu: its rows and the packs they grant, the tabs with their delayed
// offers, the gold offer declined in the hangar, the power rows' one-time rule, and the road
// from the top bar's "+" to a granted pack in the save file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SignedSaveFile.h"
#include "config/Config.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/MenuOffersFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "tests/support/AnalyticsSwap.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIShopLayer.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

using namespace menu_test;
using offers_test::closeOffer;
using offers_test::shownPack;

namespace {

// Drives the shop inside a running menu and checks what the player sees and what the record gains.
// openShop or enterMenu sets `menu`, which offers() and tip() read, so one of them has to come
// first. Purchases go through a row's buy panel and are read back from recorded "buy" events, from
// g_data and, at the end, from the save file. Selecting the gold or power tab brings an offer
// about 0.3 seconds later, so the tests wait 0.35 seconds and close it before going on.
constexpr engine::Rgb8 kSelected{165, 116, 0};
constexpr engine::Rgb8 kIdle{0, 130, 153};

// The recorder is put in place after the menu fixture is set up and removed after it is torn down,
// so it stays installed for as long as the menu lives. `analytics` comes from the swap and must
// not be used once that is reset.
struct ShopFixture : offers_test::MenuOffersFixture {
    engine::RecordingAnalytics* analytics = nullptr;
    std::optional<engine::test::RecordingAnalyticsSwap> analyticsSwap;
    MainScene* menu = nullptr;

    void SetUp() override {
        MenuOffersFixture::SetUp();
        analytics = analyticsSwap.emplace(false).recording();
    }
    void TearDown() override {
        MenuOffersFixture::TearDown();
        analyticsSwap.reset();
    }

    // The menu with its shop shown on `tab` by the top bar, the tab's own offer declined.
    UIShopLayer* openShop(int tab) {
        menu = enterMenu();
        menu->MainLayer->onaddBtnClicked(nullptr, engine::TouchPhase::Ended, tab);
        // An offer is not there at 0.28 seconds but is at 0.33, so 0.35 is just past it. Tab 3 has
        // none; closeOffer then returns false, which is ignored here.
        h().runFor(0.35);
        closeOffer(menu);
        return menu->ShopLayer;
    }
    // Page and slot count from 1, the lists from 0: page 1, slot 3 is "Panel_Good3" in the first
    // item of shopViewLists[0].
    static engine::Widget* slot(UIShopLayer* shop, int page, int k) {
        engine::ListView* list = shop->shopViewLists[static_cast<size_t>(page - 1)];
        return engine::findWidget<engine::Widget>(list->item(0), "Panel_Good" + std::to_string(k));
    }
    // The packs granted since the last clear, in order.
    std::vector<std::string> granted() const {
        std::vector<std::string> out;
        // Events with another label are passed over, so showing or declining an offer cannot be
        // taken for a purchase unless it is labelled "buy".
        for (const auto& r : analytics->records())
            if (r.kind == engine::Analytics::Kind::Event && r.label == "buy") out.push_back(r.name);
        return out;
    }
    std::vector<GiftPop*> offers() const { return childrenOf<GiftPop>(menu); }
    // The tip shown now, or "".
    std::string tip() const {
        // Tips are known only by their wording: the first text in child order with "已经" (already)
        // or "成功" (success) is returned, so a tip worded otherwise gives "".
        for (const auto& c : menu->children()) {
            std::vector<std::string> texts;
            collectTexts(c.get(), texts);
            for (const std::string& t : texts)
                if (t.find("已经") != std::string::npos || t.find("成功") != std::string::npos)
                    return t;
        }
        return "";
    }
    void waitTipGone() {
        // Gives up after 5 seconds. Waiting between purchases keeps tip() from reading the text of
        // the one before.
        h().runUntil([] { return !isShowTip; }, 5);
    }
};

}  // namespace

TEST_F(ShopFixture, RowsShowTheirAmountsAndGrantTheirPacks) {
    UIShopLayer* shop = openShop(1);
    const struct {
        int page, slot;
        const char* icon;  // nullptr: the slot is hidden
        const char* label;
        float iconScale;
        const char* pack;
    } rows[] = {
        {1, 1, "map/Gold.png", "4000", 1.5f, "package_11"},
        {1, 2, "map/Gold.png", "10000", 1.5f, "package_12"},
        {1, 3, "map/Gold.png", "30000", 1.5f, "package_13"},
        {2, 1, "map/power.png", "20个", 1.5f, "package_7"},
        {2, 2, "map/power.png", "+∞", 1.5f, "package_14"},
        {2, 3, nullptr, "", 0, ""},
        {3, 1, "gift2/tool1.png", "必杀x3", 0.7f, "package_9"},
        {3, 2, "gift2/tool2.png", "护盾x3", 0.7f, "package_10"},
        {3, 3, nullptr, "", 0, ""},
    };
    // The order of the rows matters: pack 14 retires the power rows, so pack 7 has to be bought
    // before it.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.page) + "/" + std::to_string(r.slot));
        engine::Widget* s = slot(shop, r.page, r.slot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->isVisible(), r.icon != nullptr);
        if (!r.icon) continue;
        auto* icon = engine::findWidget<engine::Picture>(s, "Image_icon");
        EXPECT_EQ(icon->picture().name, r.icon);
        EXPECT_FLOAT_EQ(icon->scaleX(), r.iconScale);
        EXPECT_EQ(engine::findWidget<engine::Text>(s, "Label_num")->string(), r.label);
        // Cleared before each press, so exactly one pack, the row's own, may be listed afterwards.
        analytics->clear();
        press(engine::findWidget<engine::Widget>(s, "Panel_Buy"));
        EXPECT_EQ(granted(), (std::vector<std::string>{r.pack}));
    }
    // The tools page ends with the tool pack: kill 5, shield 5 and power 10.
    engine::ListView* tools = shop->shopViewLists[2];
    // The first item holds the slots and the second the tool pack; the gold and power pages have
    // the first only.
    ASSERT_EQ(tools->itemCount(), 2u);
    EXPECT_EQ(shop->shopViewLists[0]->itemCount(), 1u);
    EXPECT_EQ(shop->shopViewLists[1]->itemCount(), 1u);
    // Read after the loop, since the rows bought there have already raised these counts.
    const int kill = dm->getToolNum("kill"), shield = dm->getToolNum("protect");
    const int power = g_data->power;
    analytics->clear();
    press(engine::findWidget<engine::Widget>(tools->item(1), "Panel_Buy_0"));
    EXPECT_EQ(granted(), (std::vector<std::string>{"package_8"}));
    EXPECT_EQ(dm->getToolNum("kill"), kill + 5);
    EXPECT_EQ(dm->getToolNum("protect"), shield + 5);
    // Power still grows by 10 although the loop has already bought unlimited power.
    EXPECT_EQ(g_data->power, power + 10);

    // Gold rows sell without limit.
    const auto gold = g_data->gold;
    press(engine::findWidget<engine::Widget>(slot(shop, 1, 3), "Panel_Buy"));
    press(engine::findWidget<engine::Widget>(slot(shop, 1, 3), "Panel_Buy"));
    // Two purchases of 30000 in a row.
    EXPECT_EQ(g_data->gold, gold + 60000);
}

TEST_F(ShopFixture, EachTabOffersItsPackAFractionOfASecondAfterItIsSelected) {
    menu = enterMenu();
    UIShopLayer* shop = menu->ShopLayer;
    menu->MainLayer->onaddBtnClicked(nullptr, engine::TouchPhase::Ended, 1);
    // Together with the 0.05 seconds below this pins the delay between 0.28 and 0.33 seconds.
    h().runFor(0.28);
    EXPECT_EQ(shownPack(menu), 0);
    h().runFor(0.05);
    EXPECT_EQ(shownPack(menu), 6);
    closeOffer(menu);

    // Taps at the button's centre on the screen instead of calling the handler, so the button must
    // really be reachable there. Tabs count from 1, buttons from 0.
    auto tapTab = [&](int tab) { h().tap(centre(shop->typeBtns[static_cast<size_t>(tab - 1)])); };
    tapTab(1);  // the tab already selected: nothing
    // Half a second is well past the delay, so an offer that was merely late would show.
    h().runFor(0.5);
    EXPECT_EQ(shownPack(menu), 0);

    tapTab(3);  // tools: no offer
    h().runFor(0.5);
    EXPECT_EQ(shownPack(menu), 0);
    EXPECT_EQ(shop->curType, 3);
    EXPECT_TRUE(shop->shopViewLists[2]->isVisible());
    EXPECT_FALSE(shop->shopViewLists[0]->isVisible());
    // Colour and caption picture change together: the chosen tab takes its "1" picture, the one
    // left goes back to its "2" picture.
    EXPECT_EQ(shop->typeBtns[2]->backgroundColor(), kSelected);
    EXPECT_EQ(shop->typeBtns[0]->backgroundColor(), kIdle);
    EXPECT_EQ(engine::findWidget<engine::Picture>(shop->typeBtns[2], "Image_text")->picture().name,
              "shop/tool1.png");
    EXPECT_EQ(engine::findWidget<engine::Picture>(shop->typeBtns[0], "Image_text")->picture().name,
              "shop/GoldText2.png");

    tapTab(2);
    h().runFor(0.35);
    EXPECT_EQ(shownPack(menu), 7);
    closeOffer(menu);

    // Asked again by the top bar from another layer: the same tab in full, offer included.
    menu->MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    // Whatever its name suggests, Panel_gold1 leads to tab 2, power, as pack 7 shows. Unlike a tap
    // on the selected tab, this way in brings the offer again.
    h().tap(centre(menu->MainLayer->Panel_gold1));
    h().runFor(0.35);
    EXPECT_EQ(shop->curType, 2);
    EXPECT_EQ(shownPack(menu), 7);
    closeOffer(menu);

    // Leaving the shop before the offer comes does not drop it: the shop stays in the scene.
    tapTab(1);
    // Goes back at once, while the gold tab's delay is still running.
    menu->MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    h().runFor(0.35);
    EXPECT_EQ(shownPack(menu), 6);
}

TEST_F(ShopFixture, GoldOfferDeclinedInTheHangarOpensTheGoldTabWithoutASecondOffer) {
    menu = enterMenu();
    UIShopLayer* shop = menu->ShopLayer;
    // The shop must not be the current layer here, because declining pack 6 on the shop itself
    // opens nothing.
    menu->MapLayer->OpenRoleLayerBtnClicked(nullptr, engine::TouchPhase::Ended);
    ShowGiftPackage(6);  // the hangar: gold short for a purchase
    ASSERT_EQ(shownPack(menu), 6);
    closeOffer(menu);
    EXPECT_EQ(menu->MainLayer->CurLayer, shop);
    EXPECT_EQ(shop->curType, 1);
    // Long enough for the gold tab's own offer to fall due and be swallowed. Declining lowers
    // isPopGifPackage and the swallowed offer raises it again, so the flag being true below shows
    // that it was used up and will not swallow a later one.
    h().runFor(1);
    EXPECT_TRUE(offers().empty());
    EXPECT_TRUE(isPopGifPackage);

    // A later selection of the gold tab offers it as usual.
    h().tap(centre(shop->typeBtns[1]));
    h().runFor(0.35);
    ASSERT_EQ(shownPack(menu), 7);
    closeOffer(menu);
    // The way round by tab 2 is needed because tapping the tab already selected does nothing.
    h().tap(centre(shop->typeBtns[0]));
    h().runFor(0.35);
    EXPECT_EQ(shownPack(menu), 6);
    // A single popup: the swallowed offer does not turn up late beside this one.
    EXPECT_EQ(offers().size(), 1u);
}

TEST_F(ShopFixture, PowerRowsSellUntilUnlimitedPowerIsTaken) {
    UIShopLayer* shop = openShop(2);
    auto buy = [&](int k) {
        press(engine::findWidget<engine::Widget>(slot(shop, 2, k), "Panel_Buy"));
    };
    const int power = g_data->power;
    buy(1);
    buy(1);
    // 20 for each purchase. Pack 7 is not entered as taken, so its row goes on selling.
    EXPECT_EQ(g_data->power, power + 40);
    EXPECT_FALSE(dm->isLimitRecoverPackage(7));

    buy(2);
    EXPECT_TRUE(g_data->UnPower);
    // The 999 come on top of the 40 bought before.
    EXPECT_EQ(g_data->power, power + 40 + 999);
    // Buying 14 enters 7 as well, and this is what closes both rows.
    EXPECT_EQ(g_data->recoverPackage, (std::vector<int>{7, 14}));
    EXPECT_EQ(tip(), "成功购买了无限体力！");
    EXPECT_EQ(menu->MainLayer->Label_power->string(), "无限体力");

    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        // Both refusals carry the same text, so the earlier tip must be gone before the next press
        // or it could pass for the new one.
        waitTipGone();
        analytics->clear();
        buy(k);
        EXPECT_EQ(tip(), "已经购买了无限体力！");
        EXPECT_TRUE(granted().empty());
        EXPECT_EQ(g_data->power, power + 40 + 999);
    }
    // Nor does the power tab offer pack 7 any more.
    waitTipGone();
    // The power tab is already selected, so the test leaves it for the gold tab first and closes
    // the offer that brings.
    h().tap(centre(shop->typeBtns[0]));
    h().runFor(0.35);
    closeOffer(menu);
    h().tap(centre(shop->typeBtns[1]));
    h().runFor(0.35);
    EXPECT_EQ(shownPack(menu), 0);
}

TEST_F(ShopFixture, ShowingPopsThePanelIn) {
    UIShopLayer* shop = openShop(3);
    // Hides the shop so that Show(true) starts from a hidden layer with tab 3 still chosen.
    menu->MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    EXPECT_FALSE(shop->isVisible());
    shop->Show(true);
    EXPECT_TRUE(shop->isVisible());
    EXPECT_TRUE(shop->isTouchEnabled());
    ASSERT_NE(shop->Panel_shop, nullptr);
    // Scaling works about the anchor point, so the panel grows from its middle.
    EXPECT_EQ(shop->Panel_shop->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Read before any step, so this is the starting size. The panel then overshoots 1.0 by 0.1
    // seconds and has settled exactly at 1.0 by 0.25.
    EXPECT_FLOAT_EQ(shop->Panel_shop->scaleX(), 0.1f);
    h().runFor(0.1);
    EXPECT_GT(shop->Panel_shop->scaleX(), 1.0f);
    h().runFor(0.15);
    EXPECT_FLOAT_EQ(shop->Panel_shop->scaleX(), 1.0f);
    EXPECT_EQ(shop->curType, 3);  // the tab survives hiding
}

TEST_F(ShopFixture, TopBarPlusToShopToAcceptedPackEndsInTheSaveFile) {
    menu = enterMenu();
    const auto gold = g_data->gold;
    // Real taps are used all the way here, so every button on the road must be visible and within
    // reach.
    h().tap(centre(menu->MainLayer->addBtn));
    ASSERT_TRUE(menu->ShopLayer->isVisible());
    h().runFor(0.35);
    GiftPop* offer = offers_test::shownOffer(menu);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->id, 6);
    h().tap(centre(offer->Button_buy));  // accepted: 8000 gold
    EXPECT_TRUE(offers().empty());
    // The accepted offer has to be gone by now, or it could catch this tap. Slot 1 adds 4000 to
    // the 8000, which makes 12000.
    h().tap(centre(engine::findWidget<engine::Widget>(slot(menu->ShopLayer, 1, 1), "Panel_Buy")));
    EXPECT_EQ(g_data->gold, gold + 8000 + 4000);
    EXPECT_EQ(menu->MainLayer->Label_gold->string(), std::to_string(gold + 12000));
    h().runFor(1.1);

    // Decodes the written file itself, since g_data would show the gold even if nothing had been
    // saved. The result is asserted before it is read.
    auto json = SignedSaveFile::decode(game_test::slurp(dm->saveFile().path()), SAVE_DIGEST_KEY);
    ASSERT_TRUE(json);
    EXPECT_EQ(recordFromJson(*json).gold, gold + 12000);
}
