// The data manager g_dm: owner of the player record (published as g_data), the run-time record
// of the battle being played, the statistics and tool tables, and the save file.
//
// Contract:
// - Construction builds the default record; loadData() reads the save file and the tables once
//   at start-up (synchronously). From then on _data is the same object for the whole run.
// - Callers change _data directly and then call saveData(). A save without argument is
//   delayed: all requests made within one second of the first are merged into one write, one
//   second of scaled time after the first request, by a global timer of the scheduler (it
//   survives scene changes and pauses). saveData(true) writes at once and leaves a pending
//   delayed save in place. flushPendingSave() writes a pending delayed save now (on quit or
//   when the app goes to the background).
// - No save in play waits for another process's lock on the save file: one that finds it held
//   stays pending and is tried again a second later, until it lands with the record as it is
//   then. Only the start-up's load and the save at quit wait for the lock, at most
//   kLockWaitSeconds each.
// - Currency operations clamp at 0 and never cap; they refresh the menu's top bar while one is
//   registered, then request a delayed save.
// - Lookups of ids or levels the tables lack give nullptr, never a crash.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SignedSaveFile.h"
#include "config/PlayerRecord.h"
#include "data/StatisticsTables.h"
#include "data/ToolTable.h"
#include "engine/sched/Scheduler.h"

class DataManager {
public:
    // The top bar's three counters.
    enum class Currency { Gold, Jewel, Power };
    using TopBarRefresh = std::function<void(Currency, std::int64_t value)>;

    // saveDir: the folder of "data.dat"; scheduler: where the delayed save's timer runs.
    DataManager(std::string_view saveDir, engine::Scheduler& scheduler);
    ~DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // ---- Start-up ---------------------------------------------------------------------
    void loadData();
    // Takes a loaded record (a JSON object) or keeps the defaults, then loads the tables and
    // starts the task chains.
    void initData(const std::optional<engine::Json>& loaded);
    void addNewValueToData();
    void loadTool();
    void loadFighter();
    void loadEquipment();
    void loadRole();
    // Starts every task chain at its first task when the record has none.
    void initCurTask();
    // The first task id of each task chain, in chain order: the task table's unless a test
    // sets other starts.
    void setTaskChainStarts(std::function<std::vector<int>()> starts) {
        _taskChainStarts = std::move(starts);
    }

    // ---- Saving -----------------------------------------------------------------------
    // The longest the start-up's load and the save at quit wait for another process to let
    // the save file go (the load runs before the first frame, the quit's save after the last).
    static constexpr double kLockWaitSeconds = 0.5;

    void saveData(bool immediate = false);
    // atQuit: the save may wait kLockWaitSeconds for the lock; otherwise it never waits.
    void flushPendingSave(bool atQuit = false);
    bool savePending() const { return _waitToSave; }
    const SignedSaveFile& saveFile() const { return _file; }

    // ---- Record operations ------------------------------------------------------------
    void resetRuntimeData();
    void AddRole(const std::string& roleID, int level = 1);
    void addWeapon(const std::string& equipID, int level = 1);
    void addProtect(const std::string& equipID, int level = 1);
    void addTool(const std::string& key, int n = 1);
    int getToolNum(const std::string& key) const;
    void addGold(std::int64_t n);
    void addJewel(std::int64_t n);
    void addPower(int n);
    int getCurEvaluate() const;
    // The level an owned fighter, weapon or armour piece has reached; 1 (the level it is shown
    // and scored at before it is bought) when it is not in the list.
    static int ownedLevel(const std::map<std::string, OwnedLevel>& owned, const std::string& id);
    int getTotalMapStars() const;
    bool isLimitRecoverPackage(int pack) const;
    void addRecoverPackage(int pack);

    // ---- Table lookups (nullptr when there is no row) -----------------------------------
    const RoleRow* getRoleData(std::string_view roleID, int level = 1) const;
    const EquipmentRow* getWeaponData(std::string_view equipID, int level = 1) const;
    const EquipmentRow* getProtectData(std::string_view equipID, int level = 1) const;
    const ToolInfo* getToolData(std::string_view key) const;
    const MonsterRow* getMonsterData(std::string_view monsterID) const;
    // A fighter's maximum level: the number of its rows (0 when it has none).
    int getRoleMaxLevel(std::string_view roleID) const;

    // The menu's top bar registers itself while it exists, and clears it when it goes.
    void setTopBar(TopBarRefresh refresh) { _topBar = std::move(refresh); }

    PlayerRecord _data;
    RunTimeRecord _runTime;
    MonsterTable _fighters;
    RoleTable _roleList;
    EquipmentTable _weaponList;
    EquipmentTable _protectList;
    std::map<std::string, ToolInfo> _toolList;
    bool _waitToSave = false;

private:
    SignedSaveFile::SaveResult writeNow(double lockWaitSeconds);
    // Marks a delayed save pending and starts its timer, unless one is already running.
    void requestDelayedSave();
    // The pending save's write; a save refused the lock goes back to pending.
    void writePending(bool atQuit);
    void addOwned(std::map<std::string, OwnedLevel>& list, const std::string& id, int level);
    void showOnTopBar(Currency which, std::int64_t value);

    SignedSaveFile _file;
    engine::Scheduler& _scheduler;
    engine::SchedulerHandle _saveTimer = 0;
    TopBarRefresh _topBar;
    std::function<std::vector<int>()> _taskChainStarts;
};
