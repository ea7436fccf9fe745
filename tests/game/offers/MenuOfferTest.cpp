// The offers in a real menu: the gold offer declined outside the shop opens the shop's gold tab
// and the shop's own pack-6 offer that follows is swallowed; declined on the shop it does
// nothing more; unlocking every level rebuilds the map.
#include "scenes/MainScene.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIShopLayer.h"
#include "util/GrantGiftPackage.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"

using offers_test::closeOffer;
using offers_test::shownPack;

struct MenuOfferTest : menu_test::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        resetOfferHooks();
        isPopGifPackage = true;
    }
    void TearDown() override {
        isPopGifPackage = true;
        MenuFixture::TearDown();
    }
};

TEST_F(MenuOfferTest, GoldOfferDeclinedOutsideTheShopOpensItsGoldTabOnce) {
    MainScene* menu = enterMenu();
    ASSERT_NE(menu->MainLayer, nullptr);
    ASSERT_NE(menu->ShopLayer, nullptr);
    EXPECT_NE(menu->MainLayer->CurLayer, menu->ShopLayer);

    ShowGiftPackage(6);
    ASSERT_EQ(shownPack(menu), 6);
    ASSERT_TRUE(closeOffer(menu));
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->ShopLayer);
    EXPECT_EQ(menu->ShopLayer->curType, 1);
    EXPECT_FALSE(isPopGifPackage);
    ShowGiftPackage(6);  // the gold tab's own offer
    EXPECT_EQ(shownPack(menu), 0);
    EXPECT_TRUE(isPopGifPackage);

    // Declined on the shop: nothing more happens and the next offer shows.
    ShowGiftPackage(6);
    ASSERT_TRUE(closeOffer(menu));
    EXPECT_TRUE(isPopGifPackage);
    EXPECT_EQ(menu->MainLayer->CurLayer, menu->ShopLayer);
    ShowGiftPackage(6);
    EXPECT_EQ(shownPack(menu), 6);
}

TEST_F(MenuOfferTest, UnlockingEveryLevelSavesAndRebuildsTheMap) {
    MainScene* menu = enterMenu();
    ASSERT_NE(menu->MapLayer, nullptr);
    // Unlocked level buttons carry their number.
    auto numbered = [&] {
        int n = 0;
        for (auto [level, button] : menu->MapLayer->Buttonlevel)
            if (button->findDescendant("level")) ++n;
        return n;
    };
    int before = numbered();
    GrantGiftPackage(18);
    EXPECT_EQ(g_data->unlockLevel, 21);
    EXPECT_GT(numbered(), before + 5);
    EXPECT_TRUE(dm->savePending());
    h().runFor(1.1);
    EXPECT_FALSE(dm->savePending());
}
