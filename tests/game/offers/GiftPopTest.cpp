// The offer popup: its content per pack, the badge, the pop-in, the accept and close orders
// around a fake battle and menu, and the dim layer that swallows every tap beside the panel.
#include "DataManager.h"
#include "data/GiftPackDefine.h"
#include "OffersFixture.h"
#include "engine/skeleton/Armature.h"
#include "layers/GameLayer.h"

using offers_test::centre;
using offers_test::OffersFixture;

// Shows single packs on the harness scene and checks the popup that results: its layout and texts,
// its badge, its animation, and what its two buttons set off. The usual path is offer(), which
// shows the pack and runs 0.3 s so the panel has reached full size, then a lookup by widget name,
// then a tap at that widget's centre. Effects are read from the fixture: hook names in `calls`,
// analytics through events() and currency(), and the skip flag isPopGifPackage. Lookups go through
// the topmost popup, so the loops remove or close each popup before showing the next, and anything
// wanted from a popup must be read before it goes.
class GiftPopTest : public OffersFixture {
protected:
    // The name is looked up in the popup on top, and the touch goes through the harness's input
    // phase, so it is hit-tested like a player's. A failed ASSERT leaves only this helper; the
    // calling test runs on.
    void tapWidget(const char* name) {
        engine::Widget* w = widget(name);
        ASSERT_NE(w, nullptr) << name;
        h().tap(centre(w));
    }
    std::string frameOf(engine::Node* parent, const char* name) {
        auto* image = engine::findWidget<engine::Picture>(parent, name);
        return image ? image->picture().name : std::string("<none>");
    }
    std::string textOf(engine::Node* parent, const char* name) {
        auto* text = engine::findWidget<engine::Text>(parent, name);
        return text ? text->string() : std::string("<none>");
    }
};

TEST_F(GiftPopTest, LayoutTitleAndDetailFollowThePack) {
    struct Case {
        int pack;
        const char* title;   // frame of Image_31, "" for none
        const char* detail;  // the detail panel shown
    };
    const Case cases[] = {
        {1, "gift2/title11.png", "Panel_detail3"}, {2, "gift2/title6.png", "Panel_detail2"},
        {3, "gift2/title10.png", "Panel_detail2"}, {4, "gift2/title5.png", "Panel_detail2"},
        {6, "gift2/title9.png", "Panel_detail1"},  {7, "gift2/title7.png", "Panel_detail1"},
        {8, "gift2/title1.png", "Panel_detail3"},  {14, "gift2/title14.png", "Panel_detail1"},
        {9, "gift2/title2.png", "Panel_detail"},   {10, "gift2/title4.png", "Panel_detail"},
        {15, "gift2/title3.png", "Image_detail"},  {17, "gift2/title13.png", "Image_detail"},
        {18, "gift2/title8.png", "Image_detail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        GiftPop* pop = offer(c.pack);
        ASSERT_NE(pop, nullptr);
        ASSERT_NE(pop->Button_buy, nullptr);
        ASSERT_NE(pop->Button_close, nullptr);
        EXPECT_EQ(frameOf(pop->m_widget.get(), "Image_31"), c.title);
        EXPECT_EQ(pop->m_widget->localZOrder(), 2);
        for (const char* panel :
             {"Panel_detail1", "Panel_detail2", "Panel_detail3", "Panel_detail", "Image_detail"}) {
            engine::Widget* w = widget(panel);
            // A layout need not hold all five panels. Those it has must be hidden, except the one
            // named in the case.
            if (!w) continue;
            EXPECT_EQ(w->isVisible(), std::string(panel) == c.detail) << panel;
        }
        pop->removeFromParent();
    }
    // Pack 5 is kept out of the table because it is expected to have no Image_title; its panel and
    // buy button must still be there.
    GiftPop* five = offer(5);
    ASSERT_NE(five, nullptr);
    EXPECT_NE(five->Panel, nullptr);
    EXPECT_EQ(five->Image_title, nullptr);
    ASSERT_NE(five->Button_buy, nullptr);
}

TEST_F(GiftPopTest, DetailRowsReadTheContent) {
    struct Case {
        int pack;
        const char* panel;
        std::vector<std::pair<const char*, const char*>> images, texts;
    };
    // The rows name only the widgets to compare; pack 3, for instance, checks Label_1 and leaves
    // the rest of its panel alone.
    const Case cases[] = {
        {1,
         "Panel_detail3",
         {{"Image_element1", "gift2/gold1.png"},
          {"Image_element2", "gift2/tool1.png"},
          {"Image_element3", "gift2/tool2.png"}},
         {{"Label_1", "金币x5000"}, {"Label_2", "必杀x3"}, {"Label_3", "护盾x3"}}},
        {8,
         "Panel_detail3",
         {{"Image_element1", "gift2/tool1.png"},
          {"Image_element2", "gift2/tool2.png"},
          {"Image_element3", "gift2/power2.png"}},
         {{"Label_1", "必杀x5"}, {"Label_2", "护盾x5"}, {"Label_3", "能量x10"}}},
        {2,
         "Panel_detail2",
         {{"Image_element1", "gift2/jiti.png"}},
         {{"Label_1", "购买获得A级“天使穆锐”机体"}, {"Label_2", "赠送金币x2000"}}},
        {3,
         "Panel_detail2",
         {{"Image_element1", "gift2/wuqi.png"}},
         {{"Label_1", "购买获得A级“女武神”武器"}}},
        {4,
         "Panel_detail2",
         {{"Image_element1", "gift2/hudun.png"}},
         {{"Label_1", "购买获得A级“宙斯盾”护甲"}}},
        {14,
         "Panel_detail1",
         {{"Image_63", "gift2/wuqiong.png"}},
         {{"Label_26", "购买获得无限能量"}}},
        {6, "Panel_detail1", {{"Image_16", "gift2/gold2.png"}}, {{"Label_26", "购买获得8000金币"}}},
        {10, "Panel_detail", {{"Image_element", "gift2/tool2.png"}}, {}},
        {9, "Panel_detail", {{"Image_element", "gift2/tool1.png"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        GiftPop* pop = offer(c.pack);
        ASSERT_NE(pop, nullptr);
        engine::Widget* panel = widget(c.panel);
        ASSERT_NE(panel, nullptr);
        // The search starts at the panel and not at the popup's root, because names such as
        // Label_1 are used for more than one panel.
        for (auto [name, frame] : c.images) EXPECT_EQ(frameOf(panel, name), frame) << name;
        for (auto [name, text] : c.texts) EXPECT_EQ(textOf(panel, name), text) << name;
        pop->removeFromParent();
    }
    // Pack 14 hides the count, pack 6 the count and its sign, and moves its text.
    offer(14);
    EXPECT_FALSE(widget("AtlasLabel_62")->isVisible());
    EXPECT_TRUE(widget("Image_63")->isVisible());
    popup()->removeFromParent();
    offer(6);
    EXPECT_FALSE(widget("AtlasLabel_62")->isVisible());
    EXPECT_FALSE(widget("Image_63")->isVisible());
    // The expected x is computed from the picture's own width, so the check holds if the size of
    // that frame changes.
    EXPECT_FLOAT_EQ(widget("Label_26")->position().x, widget("Image_16")->contentSize().width / 2);
}

// The offers of packs 2 to 4 name a piece and its grade; the piece the pack grants carries that
// name and grade in the hangar's tables, at every level.
TEST_F(GiftPopTest, PacksTwoToFourGrantThePieceTheirOfferNames) {
    // Indexed by Color - 1: Color 1 reads D, 4 reads A and 5 reads S.
    const char* const kGrades = "DCBAS";
    for (int pack : {2, 3, 4}) {
        SCOPED_TRACE(pack);
        GiftPop* pop = offer(pack);
        ASSERT_NE(pop, nullptr);
        // Copied into a string while the popup is still up; after the removal below, widget()
        // would find nothing.
        const std::string promise = textOf(widget("Panel_detail2"), "Label_1");
        pop->removeFromParent();
        const GiftPackEntry* entry = getGiftPack(pack);
        ASSERT_NE(entry, nullptr);
        int granted = 0;
        for (const GiftPackItem& item : entry->content) {
            // Gold is an extra beside the piece (pack 2 adds 2000), so it is left out of the
            // count, which must end at exactly 1.
            if (item.type == "gold") continue;
            ++granted;
            // The first level without a row ends the walk, so a table may stop short of level 10.
            for (int level = 1; level <= 10; ++level) {
                std::string name;
                int grade = 0;
                if (item.type == "role") {
                    const RoleRow* row = g_dm->getRoleData(item.id, level);
                    if (!row) break;
                    name = row->roleName;
                    grade = row->Color;
                } else {
                    // Every item type other than role and weapon is looked up in the protect table
                    // here.
                    const EquipmentRow* row = item.type == "weapon"
                                                  ? g_dm->getWeaponData(item.id, level)
                                                  : g_dm->getProtectData(item.id, level);
                    if (!row) break;
                    name = row->equipName;
                    grade = row->Color;
                }
                SCOPED_TRACE(level);
                // Guards the index into kGrades below, which has five letters.
                ASSERT_TRUE(grade >= 1 && grade <= 5);
                // Rebuilds the phrase the offer must contain. For pack 2, Color 4 and the name
                // 天使穆锐 give A级“天使穆锐”, which is found inside 购买获得A级“天使穆锐”机体.
                EXPECT_NE(promise.find(std::string(1, kGrades[grade - 1]) + "级“" + name + "”"),
                          std::string::npos)
                    << promise << " grants " << name << " of grade " << kGrades[grade - 1];
            }
        }
        EXPECT_EQ(granted, 1);
    }
}

TEST_F(GiftPopTest, BadgeSitsByPack) {
    struct Case {
        int pack;
        float x, y, scale;
        const char* text;
    };
    const Case cases[] = {
        {5, 150, 480, 1.2f, "gift/text_remai.png"}, {1, 250, 430, 1, "gift/text_remai.png"},
        {3, 250, 430, 1, "gift/text_chuxiao.png"},  {7, 210, 430, 1, "gift/text_remai.png"},
        {14, 210, 430, 1, "gift/text_remai.png"},   {15, 270, 400, 0.9f, "gift/text_remai.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        GiftPop* pop = offer(c.pack);
        ASSERT_NE(pop->Image_kuang, nullptr);
        // The badge is a child of the panel, so the positions in the table are in the panel's
        // space, not the screen's.
        EXPECT_EQ(pop->Image_kuang->parent(), pop->Panel);
        EXPECT_EQ(pop->Image_kuang->localZOrder(), 10);
        EXPECT_EQ(pop->Image_kuang->picture().name, "gift/kuang.png");
        EXPECT_FLOAT_EQ(pop->Image_kuang->position().x, c.x);
        EXPECT_FLOAT_EQ(pop->Image_kuang->position().y, c.y);
        EXPECT_FLOAT_EQ(pop->Image_kuang->scaleX(), c.scale);
        EXPECT_EQ(pop->Image_sale->picture().name, c.text);
        pop->removeFromParent();
    }
}

TEST_F(GiftPopTest, PanelPopsInOverADimLayerAndTheBuyButtonGlows) {
    // Called directly because offer() would run 0.3 s and miss the start of the animation. The
    // scale is 0.1 at once, above 1 after 0.1 s (the overshoot), and exactly 1 after 0.25 s.
    ShowGiftPackage(9);
    GiftPop* pop = popup();
    ASSERT_NE(pop->dimLayer(), nullptr);
    EXPECT_EQ(pop->dimLayer()->localZOrder(), 0);
    EXPECT_EQ(pop->dimLayer()->backgroundColorOpacity(), 100);
    EXPECT_EQ(pop->Panel->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(pop->Panel->scaleX(), 0.1f);
    h().runFor(0.1);
    EXPECT_GT(pop->Panel->scaleX(), 1.0f);
    h().runFor(0.15);
    EXPECT_FLOAT_EQ(pop->Panel->scaleX(), 1.0f);
    // The panel stays centred on the screen.
    EXPECT_NEAR(offers_test::centre(pop->Panel).x, 480, 0.5);
    EXPECT_NEAR(offers_test::centre(pop->Panel).y, 320, 0.5);
    bool glow = false;
    // Children that are not armatures are skipped. The scale is a float, so it is compared with a
    // small tolerance.
    for (const auto& c : pop->Button_buy->children())
        if (auto* a = dynamic_cast<engine::Armature*>(c.get()))
            glow = a->armatureName() == "purchaseButton" && c->localZOrder() == 1 &&
                   std::abs(a->scaleX() - 1.43f) < 1e-6f;
    EXPECT_TRUE(glow);
}

TEST_F(GiftPopTest, TapsBesideThePanelAreSwallowedAndCloseNothing) {
    int below = 0;
    // Covers the whole 960 x 640 screen at z-order 10, below the popup, so any tap the popup lets
    // through raises `below`.
    auto underneath = engine::Panel::create();
    underneath->setContentSize({960, 640});
    underneath->setTouchEnabled(true);
    underneath->setTouchHandler([&](engine::Widget*, engine::TouchPhase p) {
        if (p == engine::TouchPhase::Ended) ++below;
    });
    scene->addChild(underneath, 10);
    h().tap({20, 20});
    ASSERT_EQ(below, 1);  // the screen below answers taps while no offer is up

    GiftPop* pop = offer(15);
    ASSERT_NE(pop, nullptr);
    h().tap({20, 20});  // beside the panel
    h().tap({940, 620});
    // The point is given in the panel's own space and converted, so it stays on the panel wherever
    // that sits.
    h().tap(pop->Panel->convertToWorldSpace({10, 10}));  // on the panel, off its buttons
    EXPECT_EQ(below, 1);
    EXPECT_EQ(popup(), pop);
    EXPECT_TRUE(calls.empty());

    tapWidget("Button_close");
    EXPECT_EQ(popup(), nullptr);
    // The dim layer goes with the popup, so the same point reaches the screen below again and the
    // count moves from 1 to 2.
    h().tap({20, 20});
    EXPECT_EQ(below, 2);
}

TEST_F(GiftPopTest, AcceptGrantsThenSendsEventThenResumesThenCloses) {
    // The popup settles a battle only while a GameLayer exists, so this reference has to live
    // until the tap is done.
    auto director = engine::makeRef<GameLayer>();
    std::int64_t goldAtResume = -1;
    std::vector<std::string> eventsAtResume;
    bool openAtResume = false;
    // Replaces the fixture's recorder with one that takes a snapshot from inside the call. That
    // shows what had already happened when the battle resumed, which the end state could not tell.
    offerHooks().resumeBattle = [&] {
        goldAtResume = dm->_data.gold;
        eventsAtResume = events();
        openAtResume = popup() != nullptr;
        calls.push_back("resume");
    };
    offer(6);
    tapWidget("Button_buy");
    // The 8000 gold of the pack on top of the 1000 the record began with.
    EXPECT_EQ(goldAtResume, 9000);
    EXPECT_EQ(eventsAtResume,
              (std::vector<std::string>{"package_6/chufa", "package_6/buy", "package_6/event"}));
    EXPECT_TRUE(openAtResume);
    EXPECT_EQ(calls, (std::vector<std::string>{"resume"}));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(currency(), (std::vector<std::pair<double, int>>{{8000, 3}}));
}

TEST_F(GiftPopTest, ButtonsSettleTheBattleByPack) {
    struct Case {
        int pack;
        bool accept;
        bool battle;
        std::vector<std::string> calls;
    };
    // Packs 15 and 8 can be offered again after being accepted, so they may repeat here; a
    // one-time pack such as 1 would be refused the second time. The order inside `calls` counts:
    // accepting 15 revives before resuming, while closing it resumes before ending the game.
    const Case cases[] = {
        {15, true, true, {"revive", "resume"}},
        {15, false, true, {"resume", "gameOver(false)"}},
        {8, true, true, {}},
        {8, false, true, {}},
        {17, true, true, {"changeSuccess", "resume"}},
        {9, false, true, {"resume"}},
        {15, false, false, {}},
        {10, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pack << (c.accept ? " accept" : " close")
                                        << (c.battle ? " in battle" : ""));
        // Declared inside the loop so the battle ends with its case; otherwise the later cases
        // without a battle would still find one.
        engine::RefPtr<GameLayer> director;
        if (c.battle) director = engine::makeRef<GameLayer>();
        offer(c.pack);
        // Cleared after the offer is up, so its "chufa" event is not counted and only what the
        // button causes remains.
        calls.clear();
        analytics->clear();
        tapWidget(c.accept ? "Button_buy" : "Button_close");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(popup(), nullptr);
        std::string id = "package_" + std::to_string(c.pack);
        std::vector<std::string> sent;
        if (c.accept) sent = {id + "/buy", id + "/event"};
        EXPECT_EQ(events(), sent);
    }
}

TEST_F(GiftPopTest, GoldOfferClosedInTheMenuOutsideTheShopOpensItsGoldTabOnce) {
    struct Case {
        bool inMenu, shop;
        bool opens;
    };
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.inMenu << " shop " << c.shop);
        // The recording hooks menuExists and menuShowsShop answer from these two fields.
        menu = c.inMenu;
        shopShown = c.shop;
        calls.clear();
        offer(6);
        tapWidget("Button_close");
        std::vector<std::string> expected;
        if (c.opens) expected = {"shopGoldTab"};
        EXPECT_EQ(calls, expected);
        // Opening the gold tab arms the skip (false), which the next ShowGiftPackage call uses up
        // and sets back to true. In the other two cases it was never armed.
        EXPECT_EQ(isPopGifPackage, !c.opens);
        // The shop's own pack-6 offer that follows is swallowed; the one after shows.
        ShowGiftPackage(6);
        EXPECT_EQ(popup() != nullptr, !c.opens);
        if (popup()) popup()->removeFromParent();
        EXPECT_TRUE(isPopGifPackage);
    }
    // Accepting it opens nothing.
    menu = true;
    // The same state in which closing opens the gold tab, so the empty `calls` below is due to
    // accepting alone.
    shopShown = false;
    calls.clear();
    offer(6);
    tapWidget("Button_buy");
    EXPECT_EQ(calls, std::vector<std::string>{});
    EXPECT_TRUE(isPopGifPackage);
}
