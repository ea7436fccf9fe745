// The grant of a pack: each content type with its record change, toast, analytics and save;
// duplicates paid back; the one-time record; the special packs and the refreshes of the menu
// and the HUD where they exist.
#include "OffersFixture.h"
#include "engine/scene/Label.h"
#include "layers/ControlLayer.h"
#include "layers/GameLayer.h"
#include "util/GrantGiftPackage.h"

using offers_test::childrenOf;
using offers_test::OffersFixture;

namespace {

// Grants packs through GrantGiftPackage and checks the traces they leave: the fields of dm->_data,
// the recorded analytics, the hook names in `calls`, the toasts on the scene and the save file.
// toastsOver moves the harness clock and returns the list that expectToasts compares, so it has to
// run straight after the grant; stepping the clock in between would shift the times. The save is
// written with a delay, hence saved() is read only after more than a second of stepping.
struct Toast {
    double at;         // seconds after the grant
    std::string text;  // "恭喜您获得：<name> x<num>"
    std::string icon;
};

// Goes depth first, a node's own label before those below it. The space is added only once `out`
// holds text, so labels "a" and "b" give "a b" with no leading blank.
void collectLabels(const engine::Node* n, std::string& out) {
    for (const auto& c : n->children()) {
        if (auto* l = dynamic_cast<const engine::Label*>(c.get()))
            out += (out.empty() ? "" : " ") + l->string();
        collectLabels(c.get(), out);
    }
}

}  // namespace

class GrantTest : public OffersFixture {
protected:
    // Runs `seconds` and lists each reward toast when it appears.
    std::vector<Toast> toastsOver(double seconds) {
        std::vector<Toast> out;
        const double dt = engine::test::Harness::kDt;
        for (double t = 0; t < seconds; t += dt) {
            // The step comes before the scan while t still holds the time before it, so a toast
            // made by the grant itself is listed at 0 and not at kDt.
            h().step();
            for (Congrats* c : childrenOf<Congrats>(scene.get())) {
                if (c->name() == "seen") continue;  // addresses are reused once freed
                // The mark sits on the toast itself, so one that stays up for many steps is listed
                // once, even across two calls of toastsOver.
                c->setName("seen");
                Toast toast{t, "", ""};
                collectLabels(c, toast.text);
                if (auto* image = dynamic_cast<engine::Picture*>(c->image()))
                    toast.icon = image->picture().name;
                out.push_back(toast);
            }
        }
        return out;
    }
    void expectToasts(const std::vector<Toast>& got, const std::vector<Toast>& want) {
        // A wrong count ends only this helper, before the loop could index past the end of `got`;
        // the calling test goes on.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            // The tolerance allows for the frame on which a toast appears and is still far below
            // the half second between two toasts.
            EXPECT_NEAR(got[i].at, want[i].at, 0.05);
            EXPECT_EQ(got[i].text, want[i].text);
            if (!want[i].icon.empty()) {
                EXPECT_EQ(got[i].icon, want[i].icon);
            }
        }
    }
};

TEST_F(GrantTest, EachContentTypeChangesTheRecordAndIsSavedOnce) {
    struct Case {
        int pack;
        std::int64_t gold;
        int power, kill, protect;
        std::vector<int> recover;
    };
    // Starting from 1000 gold, 60 power, one kill and one shield tool.
    const Case cases[] = {
        {1, 6000, 60, 4, 4, {1}}, {6, 9000, 60, 1, 1, {}},
        {7, 1000, 80, 1, 1, {}},  // above the recovery cap of 60
        {8, 1000, 70, 6, 6, {}},  {9, 1000, 60, 4, 1, {}},
        {10, 1000, 60, 1, 4, {}}, {13, 31000, 60, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        // A new record for each row keeps amounts from adding up and the one-time list empty: pack
        // 1 must give 1000 + 5000 = 6000 gold and 1 + 3 = 4 of both tools.
        dm->_data = PlayerRecord{};
        GrantGiftPackage(c.pack);
        EXPECT_EQ(dm->_data.gold, c.gold);
        EXPECT_EQ(dm->_data.power, c.power);
        EXPECT_EQ(dm->getToolNum("kill"), c.kill);
        EXPECT_EQ(dm->getToolNum("protect"), c.protect);
        EXPECT_EQ(dm->_data.recoverPackage, c.recover);
        EXPECT_TRUE(dm->savePending());
        // The save is pending right after the grant and written within 1.1 seconds. The file is
        // then compared with the whole record, so a field left out of it fails too.
        h().runFor(1.1);
        EXPECT_FALSE(dm->savePending());
        EXPECT_EQ(saved(), dm->_data);
    }
}

TEST_F(GrantTest, ToastsFollowTheContentHalfASecondApart) {
    GrantGiftPackage(8);
    expectToasts(toastsOver(1.5), {{0, "恭喜您获得：必杀 x5", "gift2/tool1.png"},
                                   {0.5, "恭喜您获得：护盾 x5", "gift2/tool2.png"},
                                   {1.0, "恭喜您获得：体力 x10", "map/power.png"}});
    // Pack 8's toasts are already marked, so any still on the scene are not listed again, and the
    // new toast starts at 0.
    GrantGiftPackage(6);
    expectToasts(toastsOver(1.0), {{0, "恭喜您获得：金币 x8000", "map/Gold.png"}});
}

TEST_F(GrantTest, OwnedFighterIsPaidBackAtItsLevelOnePrice) {
    dm->_data.roleOwnedList["40007"].level = 3;
    // The refund is read from the level 1 row although the fighter stands at level 3, and the
    // grant must leave that level alone.
    const RoleRow* row = dm->getRoleData("40007", 1);
    ASSERT_NE(row, nullptr);
    GrantGiftPackage(2);
    EXPECT_EQ(dm->_data.gold, 1000 + 2000 + row->buyPrice);
    EXPECT_EQ(dm->_data.roleOwnedList["40007"].level, 3);
    EXPECT_EQ(dm->_data.recoverPackage, (std::vector<int>{2}));
    // The refund is a currency grant of its own with the same source, 3, and is not added to the
    // pack's 2000.
    EXPECT_EQ(currency(), (std::vector<std::pair<double, int>>{{2000, 3}, {row->buyPrice, 3}}));
    expectToasts(toastsOver(1.0),
                 {{0, "恭喜您获得：金币 x2000", "map/Gold.png"},
                  {0.5, "恭喜您获得：返回金币 x" + std::to_string(row->buyPrice), "map/Gold.png"}});
}

TEST_F(GrantTest, LuxurySetInTheMenuGrantsFivePiecesAndRefreshesTheHangarAndBoxes) {
    // The menuExists hook answers from this flag, so it must be set before the grant.
    menu = true;
    GrantGiftPackage(5);
    EXPECT_EQ(dm->_data.gold, 11000);
    for (const char* id : {"40008", "40009"}) EXPECT_EQ(dm->_data.roleOwnedList.count(id), 1u);
    EXPECT_EQ(dm->_data.weaponOwnedList.count("730003"), 1u);
    EXPECT_EQ(dm->_data.protectOwnedList.count("830003"), 1u);
    // The two fighters refresh tab 1 once each, the weapon tab 2 and the shield tab 3; the gift
    // boxes follow once, after all the pieces.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hangar1", "hangar1", "hangar2", "hangar3", "refreshUI"}));
    auto name = [&](const char* id) { return dm->getRoleData(id, 1)->roleName; };
    expectToasts(toastsOver(2.5),
                 {{0, "恭喜您获得：金币 x10000", "map/Gold.png"},
                  {0.5, "恭喜您获得：" + name("40008") + " x1", "role/40008.png"},
                  {1.0, "恭喜您获得：" + name("40009") + " x1", "role/40009.png"},
                  {1.5, "恭喜您获得：" + dm->getWeaponData("730003", 1)->equipName + " x1",
                   "equip/730003.png"},
                  {2.0, "恭喜您获得：" + dm->getProtectData("830003", 1)->equipName + " x1",
                   "equip/830003.png"}});
    // Outside the menu nothing of it is refreshed.
    menu = false;
    // Without this the five names recorded above would still be in the list.
    calls.clear();
    GrantGiftPackage(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(GrantTest, UnlimitedPowerRetiresSevenThenFourteenWithOnlyATip) {
    dm->_data.power = 12;
    dm->_data.recoverPackage = {3};
    GrantGiftPackage(14);
    EXPECT_TRUE(dm->_data.UnPower);
    // 12 + 999 = 1011: the amount is added to what the player had.
    EXPECT_EQ(dm->_data.power, 1011);
    // Pack 14 enters 7 ahead of itself and keeps the earlier 3.
    EXPECT_EQ(dm->_data.recoverPackage, (std::vector<int>{3, 7, 14}));
    EXPECT_TRUE(isShowTip);
    EXPECT_TRUE(toastsOver(1.0).empty());
    // Together with the second spent in toastsOver this makes 1.5 seconds, enough for the delayed
    // save.
    h().runFor(0.5);
    EXPECT_TRUE(saved().UnPower);
    EXPECT_EQ(saved().recoverPackage, (std::vector<int>{3, 7, 14}));
}

TEST_F(GrantTest, SpecialPacksActOnlyWhereTheirTargetExists) {
    struct Case {
        int pack;
        bool battle, inMenu;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {15, true, false, {"revive"}},
        {15, false, true, {}},
        {16, false, true, {"YiJianManji"}},
        {16, true, false, {}},
        {17, true, false, {"changeSuccess"}},
        {17, false, true, {}},
        {18, false, true, {"initMapPageView"}},
        {18, false, false, {}},
        {2, true, false, {"refreshPackageLayer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pack << " battle " << c.battle);
        // Declared inside the loop so that both layers are released at the end of each round and
        // the next row starts without a battle.
        engine::RefPtr<GameLayer> director;
        engine::RefPtr<ControlLayer> hud;
        if (c.battle) {
            director = engine::makeRef<GameLayer>();
            hud = engine::makeRef<ControlLayer>();
        }
        menu = c.inMenu;
        calls.clear();
        analytics->clear();
        GrantGiftPackage(c.pack);
        EXPECT_EQ(calls, c.calls);
        // The purchase is reported first, also for rows whose expected calls are empty.
        EXPECT_EQ(events().front(), "package_" + std::to_string(c.pack) + "/buy");
    }
    // The record is not reset between rows, so the unlock by pack 18 is still there after pack 2.
    EXPECT_EQ(dm->_data.unlockLevel, 21);
    h().runFor(1.1);
    EXPECT_EQ(saved().unlockLevel, 21);
}

TEST_F(GrantTest, UnknownPackGrantsNothing) {
    // A full copy, so that a change to any compared field shows.
    PlayerRecord before = dm->_data;
    GrantGiftPackage(0);
    GrantGiftPackage(42);
    EXPECT_EQ(dm->_data, before);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(h().log().contains("[GrantGiftPackage]: 不能发放礼包\t42"));
}
