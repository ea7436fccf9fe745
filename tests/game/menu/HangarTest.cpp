// The hangar: list order and fill, selection and tabs, the preview's skins, the detail panel's
// buttons, buying, upgrading, equipping and the one-click maximum, and the road from the
// level-start popup's rating question into the hangar and back.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "tests/support/AnalyticsSwap.h"
#include "ui/GoldPop.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "util/GrantGiftPackage.h"
#include "util/ShowGiftPackage.h"

using namespace menu_test;

namespace {

struct HangarFixture : MenuFixture {
    MainScene* menu = nullptr;
    UIRoleLayer* hangar = nullptr;
    engine::RecordingAnalytics* analytics = nullptr;
    std::optional<engine::test::RecordingAnalyticsSwap> analyticsSwap;

    void SetUp() override {
        MenuFixture::SetUp();
        analytics = analyticsSwap.emplace().recording();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        analyticsSwap.reset();
        isPopGifPackage = true;
    }

    UIRoleLayer* open() {
        menu = enterMenu();
        h().runFor(0.5);
        offers_test::closeOffer(menu);
        press(menu->MapLayer->roleBtn);
        hangar = menu->RoleLayer;
        return hangar;
    }
    // Declines whatever offer shows; the pack it was, 0 when none.
    int declineOffer() {
        int pack = offers_test::shownPack(menu);
        offers_test::closeOffer(menu);
        isPopGifPackage = true;  // no shop detour for the next offer
        return pack;
    }
    std::vector<std::string> ids(const std::vector<HangarEntry>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.id);
        return out;
    }
    // The list item of tab 1..3 that shows `id`.
    engine::Widget* itemOf(int tab, const std::string& id) {
        const auto& table = tab == 1   ? hangar->roleTable
                            : tab == 2 ? hangar->EquipmentTable
                                       : hangar->ProtectTable;
        engine::ListView* view = tab == 1   ? hangar->ListView_jiti
                                 : tab == 2 ? hangar->ListView_wuqi
                                            : hangar->ListView_hujia;
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i] == id) return view->item(i);
        return nullptr;
    }
    void tab(int n) {
        engine::Panel* p = n == 1   ? hangar->Panel_jiti
                           : n == 2 ? hangar->Panel_wuqi
                                    : hangar->Panel_hujia;
        press(p);
        declineOffer();
    }
    void select(int tab, const std::string& id) { press(itemOf(tab, id)); }
    template <typename T>
    static T* child(engine::Widget* item, const char* name) {
        return engine::findWidget<T>(item, name);
    }
    // Whether the preview's weapon bone shows the skin of that frame name.
    bool wears(const std::string& frame) {
        engine::Bone* b = hangar->curRoleArm ? hangar->curRoleArm->bone("weapon") : nullptr;
        return b && b->currentFrame() &&
               b->currentFrame() == engine::FrameCache::instance().frame(frame).get();
    }
    int effects() const { return audio->count(engine::RecordingAudio::Op::PlayEffect); }
    // The custom events sent, as "name/label".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& r : analytics->records())
            if (r.kind == engine::Analytics::Kind::Event) out.push_back(r.name + "/" + r.label);
        return out;
    }
};

}  // namespace

TEST_F(HangarFixture, ListsPutOwnedIdsFirstBySortKey) {
    // The default record: the three starting pieces lead their lists.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(hangar->roleList.front().id, "40006");
    EXPECT_EQ(hangar->EquipmetList.front().id, "710001");
    EXPECT_EQ(hangar->ProtectList.front().id, "810001");
    EXPECT_EQ(hangar->curRoleId, "40006");
    EXPECT_EQ(hangar->curWuqiId, "710001");
    EXPECT_EQ(hangar->curProtectId, "810001");
    EXPECT_EQ(hangar->roleTable, ids(hangar->roleList));

    // An owned id with sort 50 comes before an unowned one with sort 10.
    const struct {
        int ownedSort, otherSort;
        bool ownedFirst;
    } cases[] = {{50, 10, true}, {10, 50, true}, {150, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownedSort);
        g_dm->_roleList["40007"][1].sort = c.ownedSort;
        g_dm->_roleList["40008"][1].sort = c.otherSort;
        g_data->roleOwnedList["40007"] = {1};
        g_data->roleOwnedList.erase("40008");
        hangar->getRolelist();
        std::vector<std::string> order = ids(hangar->roleList);
        auto pos = [&](const char* id) { return std::find(order.begin(), order.end(), id); };
        EXPECT_EQ(pos("40007") < pos("40008"), c.ownedFirst);
        EXPECT_EQ(order.size(), 4u);
    }
    // An id without a level-1 row is left out with a log line.
    g_dm->_roleList["40009"].erase(1);
    h().log().clear();
    hangar->getRolelist();
    EXPECT_EQ(hangar->roleList.size(), 3u);
    EXPECT_TRUE(h().log().contains("没有1级数据"));
}

TEST_F(HangarFixture, ItemsShowOwnershipEquipmentAndSelection) {
    g_data->roleOwnedList["40007"] = {1};
    ASSERT_NE(open(), nullptr);
    // Owned and equipped, owned, not owned; each selected in turn and not.
    const struct {
        const char* id;
        bool used, lock;
        const char* usedFrame;
    } kinds[] = {
        {"40006", true, false, "role/equipmentText1.png"},
        {"40007", false, false, nullptr},
        {"40008", true, true, "role/lockText.png"},
    };
    for (const auto& chosen : kinds) {
        select(1, chosen.id);
        for (const auto& c : kinds) {
            SCOPED_TRACE(std::string(chosen.id) + " selected, " + c.id);
            const bool selected = c.id == std::string(chosen.id);
            engine::Widget* item = itemOf(1, c.id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(child<engine::Widget>(item, "Panel_unRole")->isVisible(), !selected);
            auto* name = child<engine::Text>(item, "Label_name");
            EXPECT_EQ(name->string(), g_dm->getRoleData(c.id, 1)->roleName);
            EXPECT_EQ(name->color(),
                      selected ? engine::Rgb8(255, 255, 255) : engine::Rgb8(0, 155, 206));
            EXPECT_EQ(dynamic_cast<engine::Panel*>(item)->backgroundPicture().name,
                      selected ? "role/CurRoleFrame.png" : "role/RoleFrame.png");
            auto* used = child<engine::Picture>(item, "Image_used");
            EXPECT_EQ(used->isVisible(), c.used);
            if (c.usedFrame) {
                EXPECT_EQ(used->picture().name, c.usedFrame);
            }
            EXPECT_EQ(child<engine::Picture>(item, "Image_lock")->isVisible(), c.lock);
            EXPECT_EQ(child<engine::Picture>(item, "Image_role")->picture().name,
                      std::string("role/") + c.id + ".png");
        }
        EXPECT_EQ(hangar->curRoleSelectBtn, itemOf(1, chosen.id));
        EXPECT_EQ(hangar->curRoleId, chosen.id);
    }
    // A refill (after equipping) keeps the selected look on the selected item alone.
    hangar->initJitiListView();
    EXPECT_FALSE(child<engine::Widget>(itemOf(1, "40008"), "Panel_unRole")->isVisible());
    EXPECT_TRUE(child<engine::Widget>(itemOf(1, "40006"), "Panel_unRole")->isVisible());
    // Tapping the selected item plays "sure" and changes nothing.
    audio->clear();
    select(1, "40008");
    EXPECT_EQ(effects(), 1);
    EXPECT_EQ(hangar->curRoleId, "40008");
}

TEST_F(HangarFixture, TabsSwitchTheListAndOfferTheirPackEveryTime) {
    ASSERT_NE(open(), nullptr);
    const engine::Rgb8 on{148, 122, 0}, off{1, 142, 167};
    EXPECT_EQ(hangar->Panel_jiti->backgroundColor(), on);
    EXPECT_EQ(hangar->curListView, hangar->ListView_jiti);
    const struct { int tab, pack; } cases[] = {{2, 3}, {2, 3}, {3, 4}, {1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        engine::Panel* panels[3] = {hangar->Panel_jiti, hangar->Panel_wuqi, hangar->Panel_hujia};
        engine::ListView* views[3] = {hangar->ListView_jiti, hangar->ListView_wuqi,
                                      hangar->ListView_hujia};
        press(panels[c.tab - 1]);
        EXPECT_EQ(declineOffer(), c.pack);
        EXPECT_EQ(hangar->curTypeId, c.tab);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(views[i]->isVisible(), i == c.tab - 1);
            EXPECT_EQ(panels[i]->backgroundColor(), i == c.tab - 1 ? on : off);
        }
    }
    // The press scales the tab up and its release back.
    hangar->Panel_wuqi->touchHandler()(hangar->Panel_wuqi, engine::TouchPhase::Began);
    h().runFor(0.2);
    EXPECT_FLOAT_EQ(hangar->Panel_wuqi->scaleX(), 1.05f);
    hangar->Panel_wuqi->touchHandler()(hangar->Panel_wuqi, engine::TouchPhase::Ended);
    declineOffer();
    h().runFor(0.2);
    EXPECT_FLOAT_EQ(hangar->Panel_wuqi->scaleX(), 1.0f);
}

TEST_F(HangarFixture, DetailButtonsFollowTheItemsState) {
    g_data->weaponOwnedList["730002"] = {10};  // at its maximum
    ASSERT_NE(open(), nullptr);
    const struct {
        int tab;
        const char* id;
        bool price, equip, oneClick;
        const char* caption;
        int gold;
    } cases[] = {
        {1, "40006", true, false, true, "role/UpGrade.png", 300},    // owned, equipped
        {1, "40007", true, false, false, "role/buyText.png", 8000},  // not owned
        {2, "730002", false, true, false, "role/UpGrade.png", 0},    // owned at its maximum
        {2, "710001", true, false, true, "role/UpGrade.png", 200},   // equipped, upgradable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (hangar->curTypeId != c.tab) tab(c.tab);
        select(c.tab, c.id);
        EXPECT_EQ(hangar->Panel_gold->isVisible(), c.price);
        if (c.price) {
            EXPECT_EQ(hangar->Label_gold->string(), std::to_string(c.gold));
        }
        EXPECT_EQ(hangar->Panel_equipment->isVisible(), c.equip);
        EXPECT_EQ(hangar->Button_yjmj->isVisible(), c.oneClick);
        EXPECT_EQ(hangar->Image_upGradeText->picture().name, c.caption);
        // The buy-or-upgrade button makes room for the one-click button.
        float half = hangar->Panel_upGrade->contentSize().width / 2;
        EXPECT_FLOAT_EQ(hangar->Panel_upGrade->positionX(),
                        c.oneClick ? 522 - half - 10 : 522 + half);
    }
    // The weapon tab shows attack only, with its next level; the fighter tab all three rows.
    select(2, "710001");
    EXPECT_TRUE(hangar->Panel_atk->isVisible());
    EXPECT_FLOAT_EQ(hangar->Panel_atk->positionY(), 87);
    EXPECT_FALSE(hangar->Panel_hp->isVisible());
    EXPECT_TRUE(hangar->Panel_des->isVisible());
    EXPECT_TRUE(hangar->Label_atk_add->isVisible());
    tab(3);
    EXPECT_FLOAT_EQ(hangar->Panel_hp->positionY(), 87);
    EXPECT_FALSE(hangar->Panel_atk->isVisible());
    tab(1);
    select(1, "40006");
    EXPECT_FLOAT_EQ(hangar->Panel_speed->positionY(), 30);
    EXPECT_TRUE(hangar->Panel_wing->isVisible());
    EXPECT_EQ(hangar->Label_fightNum->string(), "战斗力:600");
    EXPECT_EQ(hangar->Image_type->picture().name, "role/C.png");
}

TEST_F(HangarFixture, BuyAndUpgradeSpendOnlyGoldThePlayerHas) {
    const struct {
        int tab;
        const char* id;
        bool owned;
        std::int64_t gold;
        bool done;
    } cases[] = {
        {1, "40006", true, 300, true},      // exactly the upgrade price
        {1, "40006", true, 299, false},     // one short
        {2, "730002", false, 6000, true},   // exactly the price
        {3, "830002", false, 5999, false},  // one short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        g_dm->_data = PlayerRecord();
        g_data->gold = c.gold;
        ASSERT_NE(open(), nullptr);
        if (c.tab != 1) tab(c.tab);
        select(c.tab, c.id);
        analytics->clear();
        press(hangar->Panel_upGrade);
        const auto& owned = c.tab == 1   ? g_data->roleOwnedList
                            : c.tab == 2 ? g_data->weaponOwnedList
                                         : g_data->protectOwnedList;
        if (!c.done) {
            EXPECT_EQ(declineOffer(), 6);
            EXPECT_EQ(g_data->gold, c.gold);
            EXPECT_EQ(owned.count(c.id) ? owned.at(c.id).level : 0, c.owned ? 1 : 0);
            continue;
        }
        EXPECT_EQ(offers_test::shownPack(menu), 0);
        EXPECT_EQ(g_data->gold, 0);
        EXPECT_EQ(menu->MainLayer->Label_gold->string(), "0");
        ASSERT_EQ(owned.count(c.id), 1u);
        EXPECT_EQ(owned.at(c.id).level, c.owned ? 2 : 1);
        EXPECT_EQ(h().log().contains("任务完成数量 ====== "), true);
        std::vector<std::string> sent = events();
        if (c.owned) {
            EXPECT_EQ(sent, std::vector<std::string>{std::string("shengji_") + c.id + "/2"});
            EXPECT_EQ(hangar->Label_fightNum->string(), "战斗力:800");
        } else {
            EXPECT_TRUE(sent.empty());  // a purchase sends no event
            // Bought: it moves up among the owned and stays selected, now to upgrade and equip.
            const auto& list = c.tab == 2 ? hangar->EquipmetList : hangar->ProtectList;
            EXPECT_EQ(list[1].id, c.id);
            EXPECT_EQ(hangar->Image_upGradeText->picture().name, "role/UpGrade.png");
            EXPECT_TRUE(hangar->Panel_equipment->isVisible());
            EXPECT_FALSE(child<engine::Picture>(itemOf(c.tab, c.id), "Image_lock")->isVisible());
        }
    }
}

TEST_F(HangarFixture, UpgradeAtTheMaximumDoesNothing) {
    g_data->roleOwnedList["40006"] = {9};
    g_data->gold = 100000;
    ASSERT_NE(open(), nullptr);
    press(hangar->Panel_upGrade);
    EXPECT_EQ(g_data->roleOwnedList["40006"].level, 10);
    EXPECT_FALSE(hangar->Panel_gold->isVisible());
    EXPECT_FALSE(hangar->Button_yjmj->isVisible());
    EXPECT_FALSE(hangar->Label_atk_add->isVisible());
    std::int64_t gold = g_data->gold;
    audio->clear();
    press(hangar->Panel_upGrade);
    EXPECT_EQ(g_data->gold, gold);
    EXPECT_EQ(g_data->roleOwnedList["40006"].level, 10);
    EXPECT_EQ(effects(), 1);
    EXPECT_TRUE(h().log().contains("已经满级"));
}

TEST_F(HangarFixture, EquippingChangesThePreviewAndTheRating) {
    g_data->weaponOwnedList["730003"] = {1};
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(wears("weapon_710001.png"));
    int before = g_dm->getCurEvaluate();
    tab(2);
    select(2, "730003");
    EXPECT_TRUE(wears("weapon_730003.png"));  // worn on the weapon tab, not yet equipped
    std::vector<std::string> order = ids(hangar->EquipmetList);
    ASSERT_TRUE(hangar->Panel_equipment->isVisible());
    press(hangar->Panel_equipment);
    EXPECT_EQ(g_data->curWeapon, "730003");
    EXPECT_FALSE(hangar->Panel_equipment->isVisible());
    EXPECT_EQ(ids(hangar->EquipmetList), order);
    EXPECT_TRUE(child<engine::Picture>(itemOf(2, "730003"), "Image_used")->isVisible());
    EXPECT_FALSE(child<engine::Picture>(itemOf(2, "710001"), "Image_used")->isVisible());
    EXPECT_EQ(g_dm->getCurEvaluate(), before - 350 + 800);
    // A piece not owned cannot be equipped, even from code.
    select(2, "730002");
    hangar->onEquimentClick(nullptr, engine::TouchPhase::Ended);
    EXPECT_EQ(g_data->curWeapon, "730003");
    // Back on the fighter tab the rebuilt preview wears the equipped weapon.
    select(2, "710001");
    tab(1);
    EXPECT_TRUE(wears("weapon_730003.png"));
    EXPECT_TRUE(g_dm->savePending());
}

TEST_F(HangarFixture, OneClickMaximumRaisesTheSelectedItem) {
    ASSERT_NE(open(), nullptr);
    tab(3);
    press(hangar->Button_yjmj);
    EXPECT_EQ(declineOffer(), 16);
    EXPECT_EQ(g_data->protectOwnedList["810001"].level, 1);  // only offered
    std::int64_t gold = g_data->gold;
    GrantGiftPackage(16);
    EXPECT_EQ(g_data->protectOwnedList["810001"].level, 10);
    EXPECT_EQ(g_data->gold, gold);
    EXPECT_FALSE(hangar->Button_yjmj->isVisible());
    EXPECT_EQ(hangar->Label_fightNum->string(), "战斗力:1060");
    // At the maximum a second grant changes and saves nothing.
    h().runFor(1.5);
    ASSERT_FALSE(g_dm->savePending());
    GrantGiftPackage(16);
    EXPECT_FALSE(g_dm->savePending());
    // A piece not owned keeps its level (none).
    select(3, "830003");
    GrantGiftPackage(16);
    EXPECT_EQ(g_data->protectOwnedList.count("830003"), 0u);
}

TEST_F(HangarFixture, AGiftPackOfAFighterRefreshesTheList) {
    ASSERT_NE(open(), nullptr);
    h().log().clear();
    GrantGiftPackage(2);  // gold and fighter 40007
    EXPECT_EQ(g_data->roleOwnedList.count("40007"), 1u);
    EXPECT_EQ(hangar->roleList[1].id, "40007");
    EXPECT_FALSE(child<engine::Picture>(itemOf(1, "40007"), "Image_lock")->isVisible());
    EXPECT_TRUE(h().log().contains("任务完成数量 ====== "));
}

TEST_F(HangarFixture, MissingResourcesAndBonesOnlyLog) {
    g_dm->_roleList["40007"][1].resID = "NOPE";
    g_dm->_roleList["40007"][1].wingresID = "NOPE";
    ASSERT_NE(open(), nullptr);
    h().log().clear();
    select(1, "40007");
    EXPECT_TRUE(h().log().contains("没有机体资源"));
    EXPECT_EQ(hangar->curRoleArm, nullptr);
    // A fighter model without a "weapon" bone: a wing model stands in.
    g_dm->_roleList["40008"][1].resID = "WING1";
    select(1, "40008");
    EXPECT_TRUE(h().log().contains("没有骨骼 weapon"));
    EXPECT_NE(hangar->curRoleArm, nullptr);
    // An owned level without a row: no values, no buttons, and a press does nothing.
    g_data->roleOwnedList["40009"] = {42};
    hangar->refreshList(1);
    select(1, "40009");
    EXPECT_FALSE(hangar->Panel_upGrade->isVisible());
    std::int64_t gold = g_data->gold;
    press(hangar->Panel_upGrade);
    EXPECT_EQ(g_data->gold, gold);
    h().runFor(0.5);
}

TEST_F(HangarFixture, RoadFromTheRatingQuestionToAStrongerStart) {
    g_data->unlockLevel = 2;
    g_data->gold = 2000;
    menu = enterMenu();
    h().runFor(0.5);
    offers_test::closeOffer(menu);
    // Level 2 advises more than the default rating: the question's OK opens the hangar.
    press(menu->MapLayer->Buttonlevel[2]);
    FightPop* pop = fightPop();
    ASSERT_NE(pop, nullptr);
    int advice = pop->adviceEvaluate;
    ASSERT_GT(advice, pop->evaluate);
    h().runFor(0.5);
    offers_test::closeOffer(menu);
    press(pop->startBtn);
    GoldPop* question = nullptr;
    for (const auto& c : menu->children())
        if (auto* box = dynamic_cast<GoldPop*>(c.get())) question = box;
    ASSERT_NE(question, nullptr);
    press(question->rightButton());
    hangar = menu->RoleLayer;
    EXPECT_EQ(menu->MainLayer->CurLayer, hangar);
    EXPECT_TRUE(hangar->isVisible());

    // Upgrade the fighter, buy and equip a weapon, with taps on the screen.
    h().runFor(0.3);
    ASSERT_TRUE(h().tapNode("Panel_upGrade"));
    EXPECT_EQ(g_data->roleOwnedList["40006"].level, 2);
    ASSERT_TRUE(h().tapNode("Panel_wuqi"));
    declineOffer();
    h().tap(centre(itemOf(2, "730002")));
    EXPECT_EQ(hangar->curWuqiId, "730002");
    g_data->gold += 6000;
    ASSERT_TRUE(h().tapNode("Panel_upGrade"));
    ASSERT_EQ(g_data->weaponOwnedList.count("730002"), 1u);
    ASSERT_TRUE(h().tapNode("Panel_equipment"));
    EXPECT_EQ(g_data->curWeapon, "730002");
    int rating = g_dm->getCurEvaluate();
    EXPECT_EQ(rating, 800 + 500 + 250);

    // Back to the map: the level-start popup shows the new rating and starts at once.
    ASSERT_TRUE(h().tapNode("Button_back"));
    EXPECT_TRUE(menu->MapLayer->isVisible());
    EXPECT_FALSE(hangar->isVisible());
    h().tap(centre(menu->MapLayer->Buttonlevel[2]));  // the hidden hangar takes no touch
    pop = fightPop();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Label_fightNum->string(), std::to_string(rating));
    h().runFor(1.5);  // the delayed save is written

    DataManager reread(dir.path(), h().director().scheduler());
    reread.loadData();
    EXPECT_EQ(reread._data.curWeapon, "730002");
    EXPECT_EQ(reread._data.weaponOwnedList["730002"].level, 1);
    EXPECT_EQ(reread._data.roleOwnedList["40006"].level, 2);
    EXPECT_EQ(reread._data.gold, g_data->gold);
}

// The hangar drawn as the player sees it, on each tab: pictures of its panels, list and
// preview. With SHOOTER_SCREENSHOT_DIR set, they are kept there ("hangar1.png" and so on).
TEST_F(HangarFixture, DrawsEveryTab) {
    g_data->roleOwnedList["40007"] = {3};  // owned, not equipped: all three buttons
    ASSERT_NE(open(), nullptr);
    std::unique_ptr<engine::Renderer> r = engine::createRenderer(nullptr, 960, 640);
    ASSERT_TRUE(r);
    const char* keep = std::getenv("SHOOTER_SCREENSHOT_DIR");
    const char* pick[4] = {"", "40007", "730002", "830003"};
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) tab(n);
        select(n, pick[n]);
        h().runFor(0.5);
        r->beginFrame({0, 0, 0, 255});
        h().director().runningScene()->visit(r.get(), engine::Affine::identity(), 255);
        r->endFrame();
        std::string name = "hangar" + std::to_string(n) + ".png";
        std::string png = keep ? std::string(keep) + "/" + name : dir.file(name);
        ASSERT_TRUE(r->saveScreenshot(png));
        EXPECT_GT(std::filesystem::file_size(png), 10000u);
    }
}
