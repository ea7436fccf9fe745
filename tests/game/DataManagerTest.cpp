// The data manager's operations, its clamps and saves, the merged delayed save and the load.
#include <gtest/gtest.h>

#include "DataManager.h"
#include "GameTestUtil.h"
#include "config/Config.h"
#include "data/UITaskDefine.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

using engine::Json;
using game_test::slurp;
using game_test::TempDir;

namespace {

// Drives a DataManager over a temporary folder and lets the harness advance time. Changing calls
// alter _data at once and ask for a save; the first request starts a one-second timer on the
// Director's scheduler, and later requests join it. The tests count actual writes by this log line
// and requests by the saveData line. To see what reached the disk they decode the file with
// saved(), as _data shows only the state in memory.
constexpr const char* kWrite = "GameState.save() - rename successed";

// A data manager over a temporary folder with the packaged tables loaded.
struct DataFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. dm needs the folder's path and the
    // Director's scheduler, so it comes last and goes first.
    TempDir dir;
    engine::test::Harness harness;
    DataManager dm{dir.path(), engine::Director::get().scheduler()};

    // Frames of real (unscaled) time.
    void run(double seconds) { harness.runFor(seconds); }
    // Reads the file, not the manager's memory. A file that does not decode gives a default
    // record, so a test should expect a value that differs from the default.
    PlayerRecord saved() const {
        auto j = SignedSaveFile::decode(slurp(dm.saveFile().path()), SAVE_DIGEST_KEY);
        return j ? recordFromJson(*j) : PlayerRecord{};
    }
};

}  // namespace

TEST_F(DataFixture, CurrenciesClampAtZeroWithoutACapAndSave) {
    struct Case {
        const char* what;
        std::int64_t start, add, expect;
    };
    // The first row would reach -4000 and stops at 0. The last reaches 4,000,000,000, above the
    // signed 32-bit maximum of 2,147,483,647, so the amounts must stay 64-bit throughout.
    const Case gold[] = {{"loss below 0", 1000, -5000, 0},
                         {"gain", 1000, 250, 1250},
                         {"price exactly", 300, -300, 0},
                         {"past 32 bits", 2'000'000'000, 2'000'000'000, 4'000'000'000}};
    for (const Case& c : gold) {
        SCOPED_TRACE(c.what);
        dm._data.gold = c.start;
        dm.addGold(c.add);
        EXPECT_EQ(dm._data.gold, c.expect);
    }
    dm._data.power = 60;
    dm.addPower(100);
    EXPECT_EQ(dm._data.power, 160);  // above the recovery cap
    dm.addPower(-1000);
    EXPECT_EQ(dm._data.power, 0);
    dm._data.jewel = 5;
    dm.addJewel(-6);
    EXPECT_EQ(dm._data.jewel, 0);
    // One below the maximum plus 10 would overflow, which is undefined for signed integers, so the
    // sum has to stop at the maximum.
    dm._data.gold = std::numeric_limits<std::int64_t>::max() - 1;
    dm.addGold(10);
    EXPECT_EQ(dm._data.gold, std::numeric_limits<std::int64_t>::max());
    // No time has passed in this test, so the save asked for by the first change is still waiting.
    EXPECT_TRUE(dm.savePending());
}

TEST_F(DataFixture, TopBarSeesEachNewValueWhileRegistered) {
    std::vector<std::pair<DataManager::Currency, std::int64_t>> shown;
    dm.setTopBar([&](DataManager::Currency c, std::int64_t v) { shown.emplace_back(c, v); });
    dm.addGold(-2000);
    dm.addJewel(1);
    dm.addPower(-3);
    using C = DataManager::Currency;
    // The bar receives the resulting value after clamping, not the amount added: the loss of 2000
    // gold shows as 0, and 57 is the default 60 power less 3.
    EXPECT_EQ(shown, (decltype(shown){{C::Gold, 0}, {C::Jewel, 100000}, {C::Power, 57}}));
    dm.setTopBar(nullptr);
    dm.addGold(5);  // outside the menu: the record changes and nothing is shown
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(dm._data.gold, 5);
}

TEST_F(DataFixture, OwnedItemsToolsAndOneTimePacks) {
    // Indexing creates the entry if it is absent. Adding the role again at level 1 must not lower
    // the level 3 set here.
    dm._data.roleOwnedList["40006"].level = 3;
    dm.AddRole("40006", 1);
    EXPECT_EQ(dm._data.roleOwnedList["40006"].level, 3);
    EXPECT_TRUE(dm.savePending());  // a save follows all the same
    dm.addWeapon("730002");
    dm.addProtect("830003", 2);
    EXPECT_EQ(dm._data.weaponOwnedList["730002"].level, 1);
    EXPECT_EQ(dm._data.protectOwnedList["830003"].level, 2);

    // Taking away a tool that is not held leaves its count at 0, not -1.
    dm.addTool("kill", -1);
    EXPECT_EQ(dm.getToolNum("kill"), 0);
    EXPECT_EQ(dm.getToolNum("upgrade"), 0);
    dm.addTool("upgrade", 2);
    EXPECT_EQ(dm.getToolNum("upgrade"), 2);

    // Lets the save requested above be written, so that a pending save seen below can only come
    // from addRecoverPackage.
    run(1.1);
    ASSERT_FALSE(dm.savePending());
    dm.addRecoverPackage(5);
    EXPECT_TRUE(dm.isLimitRecoverPackage(5));
    EXPECT_TRUE(dm.savePending());
    run(1.1);
    // Opened after the first purchase, so the count below covers the repeated one alone.
    engine::LogCapture log;
    dm.addRecoverPackage(5);  // already held: neither appended nor saved
    EXPECT_EQ(dm._data.recoverPackage, std::vector<int>{5});
    EXPECT_FALSE(dm.savePending());
    EXPECT_EQ(log.count("[DataManager:saveData]:"), 0);
}

TEST_F(DataFixture, MapStarsAndRuntimeReset) {
    EXPECT_EQ(dm.getTotalMapStars(), 0);
    dm._data.MapStarLevel = {{"1", 3}, {"2", 2}, {"3", 1}};
    EXPECT_EQ(dm.getTotalMapStars(), 6);
    // The values are level, time and enemy count in that order; the reset keeps the level and
    // zeroes the other two.
    dm._runTime = {4, 37.5, 12};
    dm.resetRuntimeData();
    EXPECT_EQ(dm._runTime.curLevel, 4);
    EXPECT_EQ(dm._runTime.time, 0);
    EXPECT_EQ(dm._runTime.enemy, 0);
}

TEST_F(DataFixture, TenRequestsInOneSecondGiveOneWriteWithTheLastState) {
    engine::LogCapture log;
    // Ten rounds of 0.05 take half a second, with the last request at about 0.45.
    for (int i = 1; i <= 10; ++i) {
        dm._data.gold = i;
        dm.saveData();
        run(0.05);
    }
    EXPECT_EQ(log.count("[DataManager:saveData]:-------------------"), 10);
    EXPECT_EQ(log.count(kWrite), 0);
    run(0.5 - 1.0 / 60);  // just before one second after the first request
    EXPECT_EQ(log.count(kWrite), 0);
    // This brings the total to 1 + 1/60 seconds. A timer restarted by each request would not fire
    // until about 1.45, so the write here proves that the first request sets the time.
    run(2.0 / 60);
    EXPECT_EQ(log.count(kWrite), 1);
    EXPECT_TRUE(log.contains("[DataManager:saveData]: 保存数据!!!"));
    // The record is taken when the write happens, not when it was requested: the first request was
    // made with 1 gold.
    EXPECT_EQ(saved().gold, 10);
    run(3);
    EXPECT_EQ(log.count(kWrite), 1);
}

TEST_F(DataFixture, DelayedSaveRunsInScaledTime) {
    // At this scale one scheduler second lasts five real ones: 4.9 real seconds make 0.98, and the
    // further 0.2 bring it to 1.02.
    engine::Director::get().setTimeScale(0.2f);
    engine::LogCapture log;
    dm.saveData();
    run(4.9);
    EXPECT_EQ(log.count(kWrite), 0);
    run(0.2);  // five real seconds after the request
    EXPECT_EQ(log.count(kWrite), 1);
}

TEST_F(DataFixture, AResetSchedulerLeavesNoSaveStuck) {
    dm.saveData();
    // Drops the waiting timer without running it. The next request must notice that and start a
    // new one; if the manager still believed a save was pending, nothing would be written again.
    engine::Director::get().scheduler().cancelAll();
    engine::LogCapture log;
    dm.saveData();
    run(1.05);
    EXPECT_EQ(log.count(kWrite), 1);
}

TEST_F(DataFixture, ImmediateSaveLeavesThePendingOneInPlace) {
    engine::LogCapture log;
    dm.saveData();
    dm._data.gold = 1;
    // The immediate save writes at once and leaves the timer running, so the later change to 2
    // gold still reaches the disk through the second write.
    dm.saveData(true);
    EXPECT_EQ(log.count(kWrite), 1);
    EXPECT_EQ(saved().gold, 1);
    EXPECT_TRUE(dm.savePending());
    dm._data.gold = 2;
    run(1.05);
    EXPECT_EQ(log.count(kWrite), 2);
    EXPECT_EQ(saved().gold, 2);
}

TEST_F(DataFixture, FlushWritesAPendingSaveNowAndOnlyOnce) {
    engine::LogCapture log;
    // With nothing pending, a flush writes nothing.
    dm.flushPendingSave();
    EXPECT_EQ(log.count(kWrite), 0);
    dm._data.gold = 9;
    dm.saveData();
    dm.flushPendingSave();
    EXPECT_EQ(log.count(kWrite), 1);
    EXPECT_EQ(saved().gold, 9);
    // Runs well past the original due time to show that the flush also took the timer away.
    run(2);
    EXPECT_EQ(log.count(kWrite), 1);
}

TEST_F(DataFixture, FirstLoadKeepsDefaultsLoadsTablesAndStartsTaskChains) {
    // Has to be set before loadData, which calls it to start the chains when there is no record.
    dm.setTaskChainStarts([] { return std::vector<int>{1, 101}; });
    engine::LogCapture log;
    dm.loadData();
    EXPECT_TRUE(log.contains("[DataManager:LoadData]:-------------------"));
    EXPECT_TRUE(log.contains("[DataManager:initData]: 没有数据记录, 用默认值"));
    EXPECT_EQ(dm._data.CurTask, (std::vector<int>{1, 101}));
    // Runs parallel to CurTask, with one unfinished flag for each task started.
    EXPECT_EQ(dm._data.TaskStuta, (std::vector<bool>{false, false}));
    EXPECT_EQ(dm._toolList.size(), 6u);
    EXPECT_NE(dm.getRoleData("40006"), nullptr);
    EXPECT_NE(dm.getWeaponData("710001"), nullptr);
    EXPECT_NE(dm.getProtectData("810001"), nullptr);
    EXPECT_EQ(dm.getCurEvaluate(), 1200);  // the recommended rating of level 1
    // Two requests (the load's and the task chains') merge into one write a second later.
    EXPECT_EQ(log.count("[DataManager:saveData]:-------------------"), 2);
    run(1.05);
    EXPECT_EQ(log.count(kWrite), 1);
}

TEST_F(DataFixture, LoadedTaskListsAreKeptEvenWhenShorter) {
    dm.setTaskChainStarts([] { return std::vector<int>{1, 101, 201}; });
    Json j = recordToJson(PlayerRecord{});
    // The record holds one task while three chains could start. initData takes the list as it
    // stands and does not fill it up to three.
    j["CurTask"] = Json::array({4});
    j["TaskStuta"] = Json::array({false});
    dm.initData(j);
    EXPECT_EQ(dm._data.CurTask, std::vector<int>{4});
}

TEST_F(DataFixture, RatingCountsAMissingRowAsZeroAndLogs) {
    dm.loadData();
    dm._data.roleOwnedList["40006"].level = 3;
    // The rating is the sum of the rows for the current role, weapon and armour, each at its owned
    // level.
    int withLevel3 = dm.getRoleData("40006", 3)->evaluate + dm.getWeaponData("710001")->evaluate +
                     dm.getProtectData("810001")->evaluate;
    EXPECT_EQ(dm.getCurEvaluate(), withLevel3);

    // Breaks two of the three parts in different ways: a weapon id without a row, and an armour
    // level without one. Each adds 0 and logs a line, leaving only the role's rating.
    dm._data.curWeapon = "799999";
    dm._data.protectOwnedList["810001"].level = 99;
    engine::LogCapture log;
    EXPECT_EQ(dm.getCurEvaluate(), dm.getRoleData("40006", 3)->evaluate);
    EXPECT_EQ(log.count("[DataManager:getCurEvaluate]"), 2);
}

TEST_F(DataFixture, LookupsWithoutARowGiveNothing) {
    dm.loadData();
    EXPECT_EQ(dm.getRoleData("40006", 99), nullptr);
    EXPECT_EQ(dm.getRoleData("nope"), nullptr);
    EXPECT_EQ(dm.getWeaponData("810001"), nullptr);  // armour is not a weapon
    EXPECT_EQ(dm.getProtectData("710001"), nullptr);
    EXPECT_EQ(dm.getToolData("laser"), nullptr);
    EXPECT_EQ(dm.getMonsterData("no such monster"), nullptr);
    // A known tool does give its row, so the nulls above do not come from an empty table.
    EXPECT_EQ(dm.getToolData("kill")->icon, "map/tool1.png");
    EXPECT_EQ(dm.getRoleMaxLevel("nope"), 0);
}

TEST_F(DataFixture, RejectedFileIsKeptAndTheStartUpSaveWritesDefaults) {
    // The stored hash does not match the content, so the load rejects the file and falls back to
    // the defaults.
    dir.put("data.dat", "=QP={\"s\":\"{}\",\"h\":\"00000000000000000000000000000000\"}");
    engine::LogCapture log;
    dm.loadData();
    EXPECT_TRUE(log.contains("GameState.decode_() - hash miss match"));
    EXPECT_TRUE(log.contains("[DataManager:initData]: 没有数据记录, 用默认值"));
    // Writes at once instead of waiting for the save the load has requested.
    dm.saveData(true);
    PlayerRecord defaults;  // with the task chains started
    defaults.CurTask = taskChainStarts();
    defaults.TaskStuta.assign(defaults.CurTask.size(), false);
    EXPECT_EQ(saved(), defaults);
    // The rejected file must survive byte for byte under its other path, although a new save now
    // stands in its place.
    EXPECT_EQ(slurp(dm.saveFile().badPath()),
              "=QP={\"s\":\"{}\",\"h\":\"00000000000000000000000000000000\"}");
}

// Another game on the same folder holds the save file's lock for as long as it likes: the load
// still reads the record, no save in play waits or is lost, and the last change lands the
// moment the other lets go.
TEST_F(DataFixture, ALockHeldElsewhereDelaysSavesAndLosesNone) {
    dir.put("data.dat", "{\"gold\": 77}");
    game_test::LockHolder other(dm.saveFile().lockPath());
    ASSERT_TRUE(other.holding());
    engine::LogCapture log;
    dm.loadData();
    EXPECT_EQ(dm._data.gold, 77);
    EXPECT_TRUE(log.contains("is held by another process; reading without it"));

    dm._data.gold = 1;
    dm.saveData(true);  // the start-up's save
    EXPECT_EQ(log.count(kWrite), 0);
    EXPECT_TRUE(dm.savePending());
    dm.addGold(1);
    run(3.05);  // three tries
    dm.flushPendingSave();  // going to the background: one more try, no wait
    EXPECT_EQ(log.count(kWrite), 0);
    EXPECT_TRUE(dm.savePending());
    EXPECT_EQ(log.count("is held by another process; saving later"), 1);
    EXPECT_EQ(slurp(dm.saveFile().path()), "{\"gold\": 77}");

    dm.flushPendingSave(/*atQuit=*/true);  // a quit waits, then gives up
    EXPECT_TRUE(log.contains("[DataManager:saveData]: 存档被其他进程占用, 未保存"));
    EXPECT_EQ(log.count(kWrite), 0);

    other.release();
    dm.addGold(1);
    run(1.05);
    EXPECT_EQ(log.count(kWrite), 1);
    EXPECT_EQ(saved().gold, 3);
    EXPECT_FALSE(dm.savePending());
}

// Records edited by hand, as a text editor makes them: each loads as a record whose fields fit
// together, with a line for each repair.
TEST_F(DataFixture, HandEditedRecordsLoadAsRecordsThatFitTogether) {
    const std::string big(SignedSaveFile::kMaxFileBytes, 'x');
    struct Case {
        const char* name;
        Json in;           // merged into the default record, written as plain JSON
        Json out;          // merged into the default record: what the game plays on
        const char* line;  // a line of the load's log
    };
    const Case cases[] = {
        {"unknown award ids", {{"emailNum", 3}, {"emailRewardList", {100001, 7, 100005}}},
         {{"emailNum", 2}, {"emailRewardList", {100001, 100005}}},
         "[DataManager:initData]: 邮件奖励不存在, 已删除\temailRewardList\t7"},
        {"more mails counted than listed", {{"emailNum", 3}, {"emailRewardList", {100002}}},
         {{"emailNum", 1}, {"emailRewardList", {100002}}},
         "[DataManager:initData]: 邮件数与列表不符, 已修正\temailNum\t3\t1"},
        {"a negative count of mails", {{"emailNum", -1}}, {{"emailNum", 0}},
         "[DataManager:initData]: 邮件数与列表不符, 已修正\temailNum\t-1\t0"},
        {"stars of levels that do not exist",
         {{"MapStarLevel", {{"0", 3}, {"1", 2}, {"21", 3}, {"99", 3}, {"abc", 3}, {"01", 1}}}},
         {{"MapStarLevel", {{"1", 2}, {"21", 3}}}},
         "[DataManager:initData]: 关卡不存在, 已删除\tMapStarLevel.99\t3"},
        {"gold 1e300", {{"gold", 1e300}}, {{"gold", kMaxRecordAmount}},
         "[DataManager:initData]: 字段超出范围, 已限制\tgold"},
        {"gold beyond 64 bits", {{"gold", std::numeric_limits<std::uint64_t>::max()}},
         {{"gold", kMaxRecordAmount}}, "[DataManager:initData]: 字段超出范围, 已限制\tgold"},
        {"gold at the top of 64 bits", {{"gold", std::numeric_limits<std::int64_t>::max()}},
         {{"gold", kMaxRecordAmount}}, "[DataManager:initData]: 字段超出范围, 已限制\tgold"},
        {"gold -1e300", {{"gold", -1e300}}, {{"gold", 0}},
         "[DataManager:initData]: 字段超出范围, 已限制\tgold"},
        {"power beyond 32 bits", {{"power", 1e12}}, {{"power", kMaxRecordCount}},
         "[DataManager:initData]: 字段超出范围, 已限制\tpower"},
        {"a stock beyond 64 bits",
         {{"toolOwnedList", {{"kill", {{"num", std::numeric_limits<std::uint64_t>::max()}}}}}},
         {{"toolOwnedList", {{"kill", {{"num", kMaxRecordCount}}}}}},
         "[DataManager:initData]: 字段超出范围, 已限制\ttoolOwnedList.kill"},
        {"gold not whole", {{"gold", 12.5}}, {{"gold", 12}},
         "[DataManager:initData]: 字段不是整数, 已取整\tgold\t12.5\t12"},
        {"stars not whole", {{"MapStarLevel", {{"3", 2.7}}}}, {{"MapStarLevel", {{"3", 2}}}},
         "[DataManager:initData]: 字段不是整数, 已取整\tMapStarLevel.3\t2.7\t2"},
        {"a record just under the size cap",
         {{"pad", std::string(SignedSaveFile::kMaxFileBytes - 20'000, 'x')}},
         {{"pad", std::string(SignedSaveFile::kMaxFileBytes - 20'000, 'x')}},
         "GameState.load() - get values from"},
        {"a file far larger than any record", {{"gold", 5}, {"pad", big}}, Json::object(),
         "GameState.load() - rejected file kept as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        Json in = recordToJson(PlayerRecord{});
        in.merge_patch(c.in);
        std::string content = in.dump();
        here.put("data.dat", content);
        DataManager loader(here.path(), engine::Director::get().scheduler());
        loader.setTaskChainStarts([] { return std::vector<int>{}; });
        engine::LogCapture log;
        loader.loadData();
        Json out = recordToJson(PlayerRecord{});
        out.merge_patch(c.out);
        EXPECT_EQ(recordToJson(loader._data), out);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        if (content.size() > SignedSaveFile::kMaxFileBytes) {
            EXPECT_TRUE(log.contains("GameState.load() - file \"" + loader.saveFile().path() +
                                     "\" is too large"));
            EXPECT_EQ(slurp(loader.saveFile().badPath()), content);
        }
    }
}
