// Task chains and the task screen: the chain table, chains started and kept, each task type's
// state from the record, the rows' order, the claim and its one save, the go-to, the map's hint
// and records the table does not fit.
#include <set>

#include "tests/game/menu/TaskFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "util/GrantGiftPackage.h"

using namespace menu_test;

namespace {

constexpr size_t kChains = 4;

TaskReward reward(const char* type, int num, const char* id = "") { return {type, num, id}; }
bool sameRewards(const std::vector<TaskReward>& a, const std::vector<TaskReward>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].num != b[i].num || a[i].id != b[i].id) return false;
    return true;
}

}  // namespace

TEST_F(TaskFixture, ChainTableIsLinkedAndNamesRealItems) {
    const auto& chains = UITaskDefine();
    ASSERT_EQ(chains.size(), kChains);
    std::set<int> types;
    for (size_t i = 0; i < chains.size(); ++i) {
        SCOPED_TRACE(i);
        const TaskChain& chain = chains[i];
        ASSERT_FALSE(chain.empty());
        // From the first entry the links visit every entry once and end at the last one.
        std::set<int> seen;
        const TaskEntry* e = &chain.front();
        while (e) {
            EXPECT_TRUE(seen.insert(e->id).second) << "a loop at " << e->id;
            if (!e->nexttask) break;
            e = tm->getTableByid(static_cast<int>(i), *e->nexttask);
            ASSERT_NE(e, nullptr);
        }
        EXPECT_EQ(seen.size(), chain.size());
        EXPECT_EQ(e, &chain.back());
        for (const TaskEntry& t : chain) {
            SCOPED_TRACE(t.id);
            types.insert(t.tasktype);
            EXPECT_FALSE(t.des.empty());
            EXPECT_GE(t.reward.size(), 1u);
            EXPECT_LE(t.reward.size(), 2u);
            for (const TaskReward& r : t.reward) {
                EXPECT_GT(r.num, 0);
                EXPECT_TRUE(r.type == "gold" || r.type == "jewel" || r.type == "power" ||
                            (r.type == "tool" && (r.id == "kill" || r.id == "protect")))
                    << r.type << " " << r.id;
            }
            switch (t.tasktype) {
                case 1:
                    EXPECT_NE(dm->getRoleData(t.needId, t.needLevel), nullptr);
                    break;
                case 2:
                    EXPECT_NE(dm->getWeaponData(t.needId, t.needLevel), nullptr);
                    break;
                case 3:
                    EXPECT_NE(dm->getProtectData(t.needId, t.needLevel), nullptr);
                    break;
                case 4:
                    EXPECT_GE(t.needLevel, 1);
                    EXPECT_LE(t.needLevel, 21);
                    break;
                default:
                    ADD_FAILURE() << "task type " << t.tasktype;
            }
        }
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));

    // Chain 1 opens with the eleven level tasks the game has always had.
    const struct {
        int id, level, next;
        std::vector<TaskReward> rewards;
    } first[] = {
        {1, 1, 2, {reward("tool", 1, "protect"), reward("tool", 1, "kill")}},
        {2, 2, 3, {reward("gold", 200)}},
        {3, 3, 4, {reward("gold", 300)}},
        {4, 4, 5, {reward("tool", 1, "protect"), reward("tool", 1, "kill")}},
        {5, 5, 6, {reward("gold", 500)}},
        {6, 6, 7, {reward("tool", 1, "protect"), reward("gold", 600)}},
        {7, 7, 8, {reward("gold", 700)}},
        {8, 8, 9, {reward("gold", 800), reward("tool", 1, "kill")}},
        {9, 9, 10, {reward("gold", 900)}},
        {10, 10, 11, {reward("tool", 1, "protect"), reward("gold", 1000)}},
        {11, 11, 12, {reward("gold", 1100)}},
    };
    for (size_t k = 0; k < std::size(first); ++k) {
        const TaskEntry& e = chains[0][k];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.id, first[k].id);
        EXPECT_EQ(e.des, "通关第" + std::to_string(first[k].level) + "关。");
        EXPECT_EQ(e.tasktype, 4);
        EXPECT_EQ(e.needId, "830003");
        EXPECT_EQ(e.needLevel, first[k].level);
        EXPECT_EQ(e.nexttask, first[k].next);
        EXPECT_TRUE(sameRewards(e.reward, first[k].rewards));
    }
}

TEST_F(TaskFixture, ChainsStartOnANewRecordAndAreKeptOnALoadedOne) {
    // A new record: every chain at its first task, none finished, and that is what was saved.
    const std::vector<int> starts = {1, 101, 201, 301};
    EXPECT_EQ(g_data->CurTask, starts);
    EXPECT_EQ(g_data->TaskStuta, std::vector<bool>(kChains, false));
    EXPECT_EQ(onDisk().CurTask, starts);
    EXPECT_EQ(tm->curTasklist.size(), kChains);
    EXPECT_TRUE(h().log().contains("[TaskManager:init]:=============="));

    // A record with progress keeps it on the next load.
    g_data->CurTask = {7, 103, 201, 306};
    g_data->TaskStuta = {false, false, false, true};
    dm->saveData(true);
    DataManager again(dir.path(), engine::Director::get().scheduler());
    again.loadData();
    EXPECT_EQ(again._data.CurTask, (std::vector<int>{7, 103, 201, 306}));
    EXPECT_EQ(again._data.TaskStuta, (std::vector<bool>{false, false, false, true}));
}

TEST_F(TaskFixture, EachTaskTypesStateFromTheRecord) {
    const struct {
        const char* what;
        int chain, id;
        std::function<void(PlayerRecord&)> record;
        int state;
    } cases[] = {
        {"level 1 not passed", 0, 1, [](PlayerRecord&) {}, TaskManager::kOpen},
        {"level 1 passed: level 2 unlocked", 0, 1, [](PlayerRecord& d) { d.unlockLevel = 2; },
         TaskManager::kClaimable},
        {"level 5 is not passed by unlocking it", 0, 5, [](PlayerRecord& d) { d.unlockLevel = 5; },
         TaskManager::kOpen},
        {"level 21 unlocked, not won", 0, 21, [](PlayerRecord& d) { d.unlockLevel = 21; },
         TaskManager::kOpen},
        {"level 21 won: it has stars", 0, 21,
         [](PlayerRecord& d) {
             d.unlockLevel = 21;
             d.MapStarLevel["21"] = 1;
         },
         TaskManager::kClaimable},
        {"fighter below the level", 1, 101,
         [](PlayerRecord& d) { d.roleOwnedList["40006"].level = 2; }, TaskManager::kOpen},
        {"fighter at the level", 1, 101,
         [](PlayerRecord& d) { d.roleOwnedList["40006"].level = 3; }, TaskManager::kClaimable},
        {"fighter above the level", 1, 101,
         [](PlayerRecord& d) { d.roleOwnedList["40006"].level = 7; }, TaskManager::kClaimable},
        {"fighter not owned", 1, 103, [](PlayerRecord&) {}, TaskManager::kOpen},
        {"fighter bought", 1, 103, [](PlayerRecord& d) { d.roleOwnedList["40007"].level = 1; },
         TaskManager::kClaimable},
        {"weapon at the level", 2, 201,
         [](PlayerRecord& d) { d.weaponOwnedList["710001"].level = 3; }, TaskManager::kClaimable},
        {"the armour's level does not count for a weapon", 2, 201,
         [](PlayerRecord& d) { d.protectOwnedList["810001"].level = 3; }, TaskManager::kOpen},
        {"armour below the level", 3, 301,
         [](PlayerRecord& d) { d.protectOwnedList["810001"].level = 2; }, TaskManager::kOpen},
        {"armour at the level", 3, 301,
         [](PlayerRecord& d) { d.protectOwnedList["810001"].level = 3; }, TaskManager::kClaimable},
        {"finished chain, done or not", 3, 306, [](PlayerRecord& d) { d.TaskStuta[3] = true; },
         TaskManager::kFinished},
    };
    const PlayerRecord fresh = *g_data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *g_data = fresh;
        c.record(*g_data);
        const TaskEntry* e = tm->getTableByid(c.chain, c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(tm->isFinishTask(*e, c.chain), c.state);
    }
}

TEST_F(TaskFixture, RowsClaimableThenOpenThenFinished) {
    g_data->CurTask = {2, 101, 207, 301};
    g_data->TaskStuta = {false, false, true, false};
    g_data->unlockLevel = 3;                       // chain 0: level 2 passed
    g_data->protectOwnedList["810001"].level = 3;  // chain 3: done
    tm->initTaskdatalist();
    std::vector<int> tags;
    for (const auto& r : tm->curTasklist) tags.push_back(r.tag);
    EXPECT_EQ(tags, (std::vector<int>{0, 3, 1, 2}));
    ASSERT_NE(tm->getcurTasklist(2), nullptr);
    EXPECT_EQ(tm->getcurTasklist(2)->task->id, 207);
    EXPECT_EQ(tm->getcurTasklist(7), nullptr);
}

TEST_F(TaskFixture, RecordsTheTableDoesNotFit) {
    // A current id the chain lacks counts as a finished chain shown by its last task, and the
    // record keeps the id; a list longer than the table gets no extra rows; a missing finish
    // flag counts as false.
    g_data->CurTask = {999, 101, 201, 301, 401};
    g_data->TaskStuta = {false};
    g_data->roleOwnedList["40006"].level = 3;
    h().log().clear();
    remakeTaskManager();
    EXPECT_EQ(h().log().count("[TaskManager]: 任务链没有这个任务, 按已完成处理\t0\t999"), 1);
    EXPECT_EQ(h().log().count("[TaskManager]: 记录的任务链多于任务表"), 1);
    ASSERT_EQ(tm->curTasklist.size(), kChains);
    EXPECT_EQ(tm->curTasklist.front().tag, 1);  // claimable
    EXPECT_EQ(tm->curTasklist.back().tag, 0);   // finished
    EXPECT_EQ(tm->curTasklist.back().task->id, 21);
    EXPECT_EQ(tm->CountNum(), 1);
    EXPECT_EQ(h().log().count("任务链没有这个任务"), 1);  // said once
    EXPECT_EQ(g_data->CurTask, (std::vector<int>{999, 101, 201, 301, 401}));

    UITaskLayer* screen = openTasks();
    ASSERT_EQ(screen->ListView_task->itemCount(), kChains);
    engine::Widget* last = row(screen, kChains - 1);
    EXPECT_EQ(text(last, "Label_des"), "通关第21关。");
    EXPECT_FALSE(button(last)->isVisible());
}

TEST_F(TaskFixture, CountNumDrivesTheMapsHint) {
    MainScene* s = enterMenu();
    UIMapLayer* map = s->MapLayer;
    EXPECT_FALSE(map->tasktitle->isVisible());  // a new record: nothing to claim

    g_data->unlockLevel = 2;  // the first win
    EXPECT_EQ(g_tm->CountNum(), 1);
    EXPECT_TRUE(h().log().contains("任务完成数量 ====== \t1"));
    EXPECT_TRUE(map->tasktitle->isVisible());
    // The task screen's rows followed: chain 1 now offers its claim.
    EXPECT_EQ(button(row(s->TaskLayer, 0))->backgroundColor(), (engine::Rgb8{255, 255, 0}));

    g_data->unlockLevel = 1;
    EXPECT_EQ(g_tm->CountNum(), 0);
    EXPECT_FALSE(map->tasktitle->isVisible());

    // A menu built with a reward waiting shows the hint at once.
    g_data->unlockLevel = 2;
    s = enterMenu();
    EXPECT_TRUE(s->MapLayer->tasktitle->isVisible());

    // A granted pack recounts: unlocking every level makes chain 1's task claimable.
    g_data->unlockLevel = 1;
    s = enterMenu();
    ASSERT_FALSE(s->MapLayer->tasktitle->isVisible());
    GrantGiftPackage(18);
    EXPECT_TRUE(s->MapLayer->tasktitle->isVisible());
}

TEST_F(TaskFixture, ClaimPaysOnceSavesOnceAndMovesTheChain) {
    g_data->unlockLevel = 2;
    UITaskLayer* screen = openTasks();
    engine::Widget* first = row(screen, 0);
    EXPECT_EQ(text(first, "Label_des"), "通关第1关。");
    EXPECT_EQ(picture(first, "Image_item1"), "map/tool2.png");  // the shield
    EXPECT_EQ(picture(first, "Image_item2"), "map/tool1.png");  // the kill bomb
    EXPECT_EQ(text(first, "Label_item1"), "x1");
    EXPECT_TRUE(shown(first, "Image_item2"));
    EXPECT_EQ(picture(button(first), "Image_text"), "task/reward.png");

    const int kills = dm->getToolNum("kill"), shields = dm->getToolNum("protect");
    h().log().clear();
    analytics->clear();
    h().tap(centre(button(first)));
    EXPECT_EQ(h().log().count("------领取---------"), 1);
    EXPECT_EQ(dm->getToolNum("kill"), kills + 1);
    EXPECT_EQ(dm->getToolNum("protect"), shields + 1);
    ASSERT_EQ(analytics->records().size(), 2u);
    EXPECT_EQ(analytics->records()[0].name, "get_hudun");
    EXPECT_EQ(analytics->records()[1].name, "get_bisha");
    EXPECT_EQ(g_data->CurTask[0], 2);
    EXPECT_FALSE(g_MainScene->MapLayer->tasktitle->isVisible());  // nothing left to claim

    // Two fly-ups, the second 0.3 s behind the first.
    auto ups = flyUps(100);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(shows(ups[0], "map/tool2.png"));
    EXPECT_TRUE(shows(ups[1], "map/tool1.png"));
    h().runFor(0.25);
    EXPECT_FLOAT_EQ(ups[0]->scaleX(), 1);
    EXPECT_LT(ups[1]->scaleX(), 0.5f);
    h().runFor(1.0);
    EXPECT_TRUE(flyUps(100).empty());       // both gone
    EXPECT_EQ(h().log().count(kWrite), 1);  // every request of the claim in one write
    EXPECT_EQ(onDisk().CurTask[0], 2);
    EXPECT_EQ(onDisk().toolOwnedList.at("kill").num, kills + 1);

    // The same row now shows task 2: one reward, and a go-to that opens level 2's popup.
    first = row(screen, 0);
    EXPECT_EQ(text(first, "Label_des"), "通关第2关。");
    EXPECT_FALSE(shown(first, "Image_item2"));
    EXPECT_FALSE(shown(first, "Label_item2"));
    EXPECT_EQ(picture(first, "Image_item1"), "map/Gold.png");
    EXPECT_EQ(button(first)->backgroundColor(), (engine::Rgb8{1, 142, 167}));
    EXPECT_EQ(picture(button(first), "Image_text"), "task/Goto.png");
    const std::int64_t gold = g_data->gold;
    h().tap(centre(button(first)));
    EXPECT_EQ(g_data->gold, gold);  // nothing paid
    EXPECT_EQ(countFightPops(2), 1);
    EXPECT_EQ(dm->_runTime.curLevel, 2);
    EXPECT_EQ(g_MainScene->MainLayer->CurLayer, g_MainScene->MapLayer);

    // A claim on a button whose task is no longer claimable pays nothing.
    screen->onRewardBtnClicked(button(row(screen, 0)), engine::TouchPhase::Ended);
    EXPECT_EQ(g_data->gold, gold);
    EXPECT_EQ(g_data->CurTask[0], 2);
}

TEST_F(TaskFixture, ClaimingTheLastTaskEndsTheChain) {
    g_data->CurTask = {1, 101, 201, 306};
    g_data->protectOwnedList["830003"].level = 10;
    remakeTaskManager();
    UITaskLayer* screen = openTasks();
    engine::Widget* first = row(screen, 0);
    ASSERT_EQ(button(first)->tag(), 3);
    const std::int64_t gold = g_data->gold;
    const int power = g_data->power;
    analytics->clear();
    h().tap(centre(button(first)));
    EXPECT_EQ(g_data->gold, gold + 5000);
    EXPECT_EQ(g_data->power, power + 15);
    ASSERT_EQ(analytics->records().size(), 1u);
    EXPECT_EQ(analytics->records()[0].amount, 5000);
    EXPECT_EQ(analytics->records()[0].source, 4);
    EXPECT_TRUE(g_data->TaskStuta[3]);
    EXPECT_EQ(g_data->CurTask[3], 306);
    // The finished chain's row went to the end, without a button.
    engine::Widget* last = row(screen, kChains - 1);
    EXPECT_EQ(button(last)->tag(), 3);
    EXPECT_FALSE(button(last)->isVisible());
    EXPECT_EQ(g_MainScene->MainLayer->Label_gold->string(), std::to_string(gold + 5000));
}

TEST_F(TaskFixture, GotoLeadsToWhereTheTaskIsDone) {
    // A level not unlocked yet: only the log line.
    g_data->CurTask = {5, 101, 201, 301};
    g_data->unlockLevel = 2;  // (from 3 on the menu would offer a pack over the screen)
    remakeTaskManager();
    UITaskLayer* screen = openTasks();
    ASSERT_EQ(button(row(screen, 0))->tag(), 0);
    h().tap(centre(button(row(screen, 0))));
    EXPECT_TRUE(h().log().contains("改关卡还未解锁"));
    EXPECT_EQ(countFightPops(), 0);
    EXPECT_EQ(g_MainScene->MainLayer->CurLayer, screen);

    // Fighter, weapon and armour tasks open the hangar on their tab.
    for (int chain = 1; chain <= 3; ++chain) {
        SCOPED_TRACE(chain);
        screen = openTasks();
        engine::Panel* b = nullptr;
        for (size_t i = 0; i < kChains; ++i)
            if (button(row(screen, i))->tag() == chain) b = button(row(screen, i));
        ASSERT_NE(b, nullptr);
        h().tap(centre(b));
        auto* hangar = g_MainScene->RoleLayer;
        EXPECT_EQ(g_MainScene->MainLayer->CurLayer, hangar);
        EXPECT_TRUE(hangar->isVisible());
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(hangar->curTypeId, chain);
        h().runFor(0.5);  // the tab offers its pack, as a tap on the tab does
        EXPECT_EQ(offers_test::shownPack(g_MainScene), chain + 1);
        offers_test::closeOffer(g_MainScene);
        g_MainScene->MainLayer->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
    }
}

TEST_F(TaskFixture, JewelRewardShowsAJewelAndIsPaid) {
    g_data->CurTask = {1, 103, 201, 301};
    g_data->roleOwnedList["40007"].level = 1;
    remakeTaskManager();
    UITaskLayer* screen = openTasks();
    engine::Widget* first = row(screen, 0);
    EXPECT_EQ(picture(first, "Image_item1"), "task/jewel.png");
    EXPECT_EQ(text(first, "Label_item1"), "x50");
    const std::int64_t jewels = g_data->jewel;
    h().tap(centre(button(first)));
    EXPECT_EQ(g_data->jewel, jewels + 50);
    EXPECT_EQ(g_MainScene->MainLayer->Label_jewel->string(), std::to_string(jewels + 50));
    ASSERT_EQ(flyUps(100).size(), 1u);  // the kill bomb's; a jewel has none
    EXPECT_TRUE(shows(flyUps(100)[0], "map/tool1.png"));
    EXPECT_EQ(g_data->CurTask[1], 104);
}
