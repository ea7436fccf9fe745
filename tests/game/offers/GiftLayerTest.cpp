// The menu's gift boxes: which boxes show where by the one-time record, their glow, the offer
// on a tap with its press feedback, and the rebuild after a grant.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/Armature.h"
#include "engine/ui/PictureWidget.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/MenuOffersFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/UIGiftLayer.h"
#include "util/LightSkin.h"
#include "util/OfferHooks.h"
#include "util/ShowGiftPackage.h"
#include "util/ShowTip.h"

using namespace menu_test;
using offers_test::shownPack;

namespace {

struct GiftLayerFixture : offers_test::MenuOffersFixture {
    // The boxes by pack, from their names "gift<pack>".
    static std::map<int, engine::Picture*> boxes(const UIGiftLayer* layer) {
        std::map<int, engine::Picture*> out;
        // Skips the four letters of "gift", so "gift5" gives 5. std::stoi throws on a name without
        // a number, so every picture directly under the layer has to follow this pattern.
        for (engine::Picture* box : childrenOf<engine::Picture>(layer))
            out[std::stoi(box->name().substr(4))] = box;
        return out;
    }
};

}  // namespace

// There are two rows, each filled from the left in pack order: packs 1 and 5 at y 540 from x 400
// in steps of 160, packs 2, 3 and 4 at y 55 from x 100 in steps of 150. With pack 3 taken, pack 4
// moves from 400 to 250 while the upper row stays. Packs 7 and 14 have no box, so taking them
// moves nothing.
TEST_F(GiftLayerFixture, BoxesForThePacksNotTakenFillTheirRowsWithoutGaps) {
    using Places = std::map<int, engine::Vec2>;
    const struct {
        const char* what;
        std::vector<int> taken;
        Places places;
    } cases[] = {
        {"a new record",
         {},
         {{1, {400, 540}}, {5, {560, 540}}, {2, {100, 55}}, {3, {250, 55}}, {4, {400, 55}}}},
        {"pack 1 taken", {1}, {{5, {400, 540}}, {2, {100, 55}}, {3, {250, 55}}, {4, {400, 55}}}},
        {"pack 3 taken", {3}, {{1, {400, 540}}, {5, {560, 540}}, {2, {100, 55}}, {4, {250, 55}}}},
        {"packs 2 and 5 taken, and 7 and 14",
         {2, 5, 7, 14},
         {{1, {400, 540}}, {3, {100, 55}}, {4, {250, 55}}}},
        {"all five taken", {1, 2, 3, 4, 5}, {}},
    };
    auto scene = h().runScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the layer is created, since the boxes are laid out from the record at that
        // point.
        g_data->recoverPackage = c.taken;
        auto layer = UIGiftLayer::create();
        scene->addChild(layer);
        Places places;
        for (auto [pack, box] : boxes(layer.get())) places[pack] = box->position();
        EXPECT_EQ(places, c.places);
        // boxes() sees only pictures; the child count also catches a child of another kind.
        EXPECT_EQ(layer->childCount(), c.places.size());  // the boxes are its only children
        layer->removeFromParent();
    }
}

TEST_F(GiftLayerFixture, EachBoxWearsItsPictureCaptionAndGlow) {
    const struct {
        int pack;
        const char* box;
        const char* caption;
        const char* behind;
        const char* front;
    } looks[] = {{1, "gift2/box2.png", "gift2/box_text2.png", "3", "c"},
                 {2, "gift2/box3.png", "gift2/box_text4.png", "2", "b"},
                 {3, "gift2/box4.png", "gift2/box_text5.png", "1", "a"},
                 {4, "gift2/box4.png", "gift2/box_text3.png", "1", "a"},
                 {5, "gift2/box1.png", "gift2/box_text1.png", "4", "d"}};
    auto scene = h().runScene();
    auto layer = UIGiftLayer::create();
    scene->addChild(layer);
    // The glow table is indexed by pack - 1, so it needs one entry for each of the five boxes.
    ASSERT_EQ(lightSkin.size(), 5u);
    auto all = boxes(layer.get());
    for (const auto& l : looks) {
        SCOPED_TRACE(l.pack);
        // operator[] yields null for a pack without a box, which the assertion below turns into a
        // clear failure.
        engine::Picture* box = all[l.pack];
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->picture().name, l.box);
        EXPECT_FLOAT_EQ(box->scaleX(), 0.8f);
        EXPECT_EQ(lightSkin[static_cast<size_t>(l.pack - 1)].behind, l.behind);
        auto captions = childrenOf<engine::Picture>(box);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->picture().name, l.caption);
        EXPECT_EQ(captions[0]->localZOrder(), 2);
        // The z orders stack the parts: the first glow at -1, the second at 1 and the caption at
        // 2, so the caption is covered by neither glow.
        auto glows = childrenOf<engine::Armature>(box);
        ASSERT_EQ(glows.size(), 2u);
        EXPECT_EQ(glows[0]->armatureName(), "caselight2");
        EXPECT_EQ(glows[0]->currentMovement(), l.behind);
        EXPECT_EQ(glows[0]->localZOrder(), -1);
        EXPECT_EQ(glows[1]->armatureName(), "caselight");
        EXPECT_EQ(glows[1]->currentMovement(), l.front);
        EXPECT_EQ(glows[1]->localZOrder(), 1);
        for (auto* g : glows) {
            EXPECT_FALSE(g->bones().empty());  // the glow file was loaded
            EXPECT_FLOAT_EQ(g->scaleX(), 1.62f);
            EXPECT_EQ(g->position(), engine::Vec2(box->contentSize().width / 2 - 1,
                                                  box->contentSize().height / 2 + 21));
        }
    }
}

// A press enlarges the box from 0.8 to 0.85, and both ways of ending it must restore 0.8. Only a
// release on the box asks for the offer; shownPack gives 0 when none is up.
TEST_F(GiftLayerFixture, ATapOffersThePackAndAPressDraggedOffOffersNothing) {
    MainScene* menu = enterMenu();
    engine::Picture* box = boxes(menu->GiftLayer)[2];
    ASSERT_NE(box, nullptr);
    const engine::Vec2 at = centre(box);

    h().touchBegin(0, at);
    EXPECT_FLOAT_EQ(box->scaleX(), 0.85f);
    h().touchMove(0, {at.x + 300, at.y + 300});
    h().touchEnd(0, {at.x + 300, at.y + 300});
    EXPECT_FLOAT_EQ(box->scaleX(), 0.8f);
    EXPECT_EQ(shownPack(menu), 0);

    h().tap(at);
    EXPECT_FLOAT_EQ(box->scaleX(), 0.8f);
    EXPECT_EQ(shownPack(menu), 2);
    // An open offer swallows taps beside its panel, so it has to go before the box can be tapped
    // again.
    offers_test::closeOffer(menu);

    // Taken since the boxes were built (no rebuild): a tip instead of an offer.
    g_data->recoverPackage = {2};
    h().tap(at);
    EXPECT_EQ(shownPack(menu), 0);
    EXPECT_TRUE(hasText(menu, "已经购买该礼包！"));
}

TEST_F(GiftLayerFixture, AcceptingAnOfferRebuildsTheBoxes) {
    MainScene* menu = enterMenu();
    h().tap(centre(boxes(menu->GiftLayer)[1]));
    GiftPop* offer = offers_test::shownOffer(menu);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->id, 1);
    // The panel grows from a tenth of its size, so the buy button is only in its final place once
    // this is over.
    h().runFor(0.3);  // the panel pops in
    h().tap(centre(offer->Button_buy));
    EXPECT_EQ(g_data->recoverPackage, (std::vector<int>{1}));
    // Collected afresh, because the pointers read before the grant belong to the boxes from before
    // the rebuild.
    auto after = boxes(menu->GiftLayer);
    // count() is used because operator[] would insert an empty entry for pack 1 and upset the size
    // check below.
    EXPECT_EQ(after.count(1), 0u);
    ASSERT_EQ(after.count(5), 1u);
    // Pack 5 has moved up into the place that pack 1 left.
    EXPECT_EQ(after[5]->position(), engine::Vec2(400, 540));
    EXPECT_EQ(after.size(), 4u);

    // Declining leaves the boxes as they are.
    h().tap(centre(after[5]));
    ASSERT_EQ(shownPack(menu), 5);
    offers_test::closeOffer(menu);
    EXPECT_EQ(boxes(menu->GiftLayer).size(), 4u);
}
