// The offer gate: which packs it shows, the one-time record (14 retiring 7), the one-shot skip,
// the popup's place in the scene and the "chufa" event.
#include "OffersFixture.h"
#include "data/GiftPackDefine.h"
#include "util/GrantGiftPackage.h"

using offers_test::OffersFixture;

class GateTest : public OffersFixture {
protected:
    // Whether a call of the gate for `pack` shows a new popup; the popup is removed again.
    bool shows(int pack) {
        std::size_t before = popups().size();
        ShowGiftPackage(pack);
        bool shown = popups().size() == before + 1;
        if (shown) popup()->removeFromParent();
        return shown;
    }
};

TEST_F(GateTest, CatalogueIsInIndexOrderWithItsContent) {
    const auto& packs = PayPoint();
    ASSERT_EQ(packs.size(), 18u);
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(packs[i - 1].index, i);
    EXPECT_EQ(getGiftPack(0), nullptr);
    EXPECT_EQ(getGiftPack(19), nullptr);
    const GiftPackEntry* five = getGiftPack(5);
    ASSERT_EQ(five->content.size(), 5u);
    EXPECT_EQ(five->content[1].id, "40008");
    EXPECT_EQ(five->content[4].type, "protect");
    for (int i = 14; i <= 18; ++i) EXPECT_TRUE(getGiftPack(i)->content.empty()) << i;
    // Every fighter and piece a pack grants has its level-1 row.
    for (const auto& pack : packs) {
        for (const auto& item : pack.content) {
            bool hasRow = item.type == "role"      ? dm->getRoleData(item.id, 1) != nullptr
                          : item.type == "weapon"  ? dm->getWeaponData(item.id, 1) != nullptr
                          : item.type == "protect" ? dm->getProtectData(item.id, 1) != nullptr
                                                   : true;
            EXPECT_TRUE(hasRow) << item.id;
        }
    }
}

TEST_F(GateTest, OneTimePacksAreRefusedOnceTakenAndFourteenRetiresSeven) {
    for (int pack = 1; pack <= 18; ++pack) EXPECT_TRUE(shows(pack)) << "new record, pack " << pack;

    for (int pack = 1; pack <= 18; ++pack) GrantGiftPackage(pack == 14 ? 7 : pack);
    // Pack 7 granted on its own (any number of times) stays offerable.
    GrantGiftPackage(7);
    for (int pack = 1; pack <= 18; ++pack) {
        bool oneTime = pack <= 5;
        EXPECT_EQ(shows(pack), !oneTime) << "all but 14 granted, pack " << pack;
    }

    GrantGiftPackage(14);
    EXPECT_EQ(dm->_data.recoverPackage, (std::vector<int>{1, 2, 3, 4, 5, 7, 14}));
    for (int pack = 1; pack <= 18; ++pack) {
        bool refused = pack <= 5 || pack == 7 || pack == 14;
        EXPECT_EQ(shows(pack), !refused) << "14 granted, pack " << pack;
    }
}

TEST_F(GateTest, ShownOfferSendsChufaAndRefusedOneSendsNothing) {
    ShowGiftPackage(9);
    dm->addRecoverPackage(5);
    analytics->clear();
    ShowGiftPackage(5);  // taken
    ShowGiftPackage(0);  // no such pack
    ShowGiftPackage(19);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_TRUE(h().log().contains("[ShowGiftPackage]: 没有这个礼包\t19"));
    ShowGiftPackage(12);
    EXPECT_EQ(events(), (std::vector<std::string>{"package_12/chufa"}));
}

TEST_F(GateTest, ArmedSkipSwallowsExactlyTheNextCallWhateverItAsks) {
    isPopGifPackage = false;
    ShowGiftPackage(15);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(isPopGifPackage);
    EXPECT_TRUE(events().empty());
    ShowGiftPackage(15);
    EXPECT_EQ(popups().size(), 1u);

    // A taken pack refused while the skip is armed uses the skip up as well.
    dm->addRecoverPackage(1);
    isPopGifPackage = false;
    ShowGiftPackage(1);
    EXPECT_TRUE(isPopGifPackage);
    EXPECT_TRUE(shows(6));
}

TEST_F(GateTest, PopupSitsAtTwoHundredAboveTheResultLayerAndItsToasts) {
    auto resultPopup = engine::makeRef<engine::Node>();
    scene->addChild(resultPopup, 100);
    ShowGiftPackage(17);
    GiftPop* pop = popup();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->localZOrder(), 200);
    EXPECT_EQ(scene->children().back().get(), pop);
    EXPECT_EQ(pop->id, 17);
}

TEST_F(GateTest, PackSixteenShowsTheDetailOfTheAskingTab) {
    struct Case {
        int srcId;
        const char* frame;
    };
    const Case cases[] = {{0, "gift2/text_jiti.png"},
                          {1, "gift2/text_jiti.png"},
                          {2, "gift2/text_wuqi.png"},
                          {3, "gift2/text_hujia.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.srcId);
        ShowGiftPackage(16, c.srcId);
        auto* detail = widget<engine::Picture>("Image_detail");
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->picture().name, c.frame);
        EXPECT_TRUE(detail->isVisible());
        popup()->removeFromParent();
    }
}
