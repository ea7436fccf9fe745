// A menu whose offers show as the player sees them: the menu fixture with the tool tables
// loaded too, the offers' own hooks, offer popups on and reward tips off.
#pragma once

#include "tests/game/menu/MenuFixture.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

namespace offers_test {

struct MenuOffersFixture : menu_test::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        dm->loadTool();
        dm->loadEquipment();
        dm->loadRole();
        resetOfferHooks();
        isPopGifPackage = true;
        isShowTip = false;
    }
    void TearDown() override {
        isPopGifPackage = true;
        MenuFixture::TearDown();
    }
};

}  // namespace offers_test
