// The data manager: the record's operations, the table loads and the merged delayed save.
#include "DataManager.h"

#include <limits>

#include "Global.h"
#include "config/Config.h"
#include "data/UITaskDefine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

using engine::Json;

namespace {

// value + n, held inside the type's range (a hand-edited record may hold huge values).
template <typename T>
T saturatingAdd(T value, T n) {
    // The builtin does the addition and reports overflow without undefined behaviour. The wrapped
    // sum it then leaves is never used, since the branch below returns a limit instead.
    T sum;
    if (__builtin_add_overflow(value, n, &sum)) {
        // Only a positive n can overflow upwards, so its sign picks the limit: for an int,
        // 2147483647 + 1 stays 2147483647, and the minimum plus -1 stays the minimum.
        return n > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    return sum;
}

}  // namespace

// Construction reads nothing from disk: the record and the tables are filled by loadData().
DataManager::DataManager(std::string_view saveDir, engine::Scheduler& scheduler)
    : _file(saveDir, SAVE_DIGEST_KEY), _scheduler(scheduler), _taskChainStarts(taskChainStarts) {
    engine::log("[DataManager:init]:---------------------");
}

// The timer's callback captures this, so it must not outlive the manager. A save still pending is
// dropped here, not written; flushPendingSave() has to run earlier to keep it.
DataManager::~DataManager() { _scheduler.cancel(_saveTimer); }

// ---- Start-up ------------------------------------------------------------------------------

void DataManager::loadData() {
    engine::log("[DataManager:LoadData]:-------------------");
    initData(_file.load(kLockWaitSeconds));
}

void DataManager::initData(const std::optional<Json>& loaded) {
    // A missing record and JSON that is not an object end the same way: _data stays as it stood.
    if (loaded && loaded->is_object()) {
        _data = recordFromJson(*loaded);
    } else {
        engine::log("[DataManager:initData]: 没有数据记录, 用默认值");
    }
    // This only schedules a write. The record is turned into JSON when the timer fires, so the
    // tasks initCurTask() sets below go into the same write.
    addNewValueToData();
    loadTool();
    loadFighter();
    loadEquipment();
    loadRole();
    initCurTask();
}

void DataManager::addNewValueToData() { saveData(); }

void DataManager::loadTool() { _toolList = ToolDefine(); }

namespace {

std::string tableText(const char* name) {
    auto text = engine::FileSystem::instance().readResource(name);
    // An unreadable table reaches its parser as empty text, so the loaders need no separate branch
    // for a missing file.
    return text ? *text : std::string();
}

}  // namespace

void DataManager::loadFighter() {
    if (!parseMonsterTable(tableText("res/json/monsterTable.json"), _fighters))
        engine::log("[DataManager:loadFighter]: 没有数据");
}

void DataManager::loadEquipment() {
    // One file fills both lists.
    if (!parseEquipmentTable(tableText("res/json/equipmentTable.json"), _weaponList, _protectList))
        engine::log("[DataManager:loadEquipment]: 没有数据");
}

void DataManager::loadRole() {
    if (!parseRoleTable(tableText("res/json/roleTable.json"), _roleList))
        engine::log("[DataManager:loadRole]: 没有数据");
}

void DataManager::initCurTask() {
    // A record that already has tasks keeps them. If the chain starts turn out empty, the list
    // stays empty and the next start tries again.
    if (!_data.CurTask.empty()) return;
    std::vector<int> starts = _taskChainStarts ? _taskChainStarts() : std::vector<int>{};
    _data.CurTask = starts;
    // TaskStuta runs parallel to CurTask, one flag per task at the same index, so the two must be
    // resized together.
    _data.TaskStuta.assign(starts.size(), false);
    saveData();
}

// ---- Saving --------------------------------------------------------------------------------

void DataManager::saveData(bool immediate) {
    engine::log("[DataManager:saveData]:-------------------");
    if (!immediate) {
        requestDelayedSave();
        return;
    }
    // An immediate save does not wait for the lock; if another holder has it, the write falls back
    // to the timer. A delayed save that was already pending is not cancelled and still runs later.
    if (writeNow(0) == SignedSaveFile::SaveResult::Busy) requestDelayedSave();
}

void DataManager::requestDelayedSave() {
    // A timer cancelled from outside (the scheduler reset) leaves no save pending.
    if (_waitToSave && _scheduler.isScheduled(_saveTimer)) return;
    _waitToSave = true;
    // Changes made within the second after the first request share one write, which holds the
    // state at firing time: three addGold() calls in a row give one save.
    _saveTimer = _scheduler.scheduleOnce(
        [this] {
            // Both fields are cleared before writing, because writePending() may ask for a new
            // delayed save when the file is busy, and that request must not be mistaken for the
            // one just fired.
            _saveTimer = 0;
            _waitToSave = false;
            writePending(false);
        },
        1.0);
}

void DataManager::writePending(bool atQuit) {
    // Only the save at quit waits for the lock; a timer save passes 0 so that the running game
    // does not stall, and tries again a second later.
    if (writeNow(atQuit ? kLockWaitSeconds : 0) == SignedSaveFile::SaveResult::Busy) {
        if (atQuit) engine::log("[DataManager:saveData]: 存档被其他进程占用, 未保存");
        requestDelayedSave();
        return;
    }
    engine::log("[DataManager:saveData]: 保存数据!!!");
}

void DataManager::flushPendingSave(bool atQuit) {
    if (!_waitToSave) return;
    // The timer is cancelled first, otherwise it would write a second time after this flush.
    _scheduler.cancel(_saveTimer);
    _saveTimer = 0;
    _waitToSave = false;
    writePending(atQuit);
}

SignedSaveFile::SaveResult DataManager::writeNow(double lockWaitSeconds) {
    return _file.save(recordToJson(_data), lockWaitSeconds);
}

// ---- Record operations ---------------------------------------------------------------------

void DataManager::resetRuntimeData() {
    _runTime.time = 0;
    _runTime.enemy = 0;
}

void DataManager::addOwned(std::map<std::string, OwnedLevel>& list, const std::string& id,
                           int level) {
    list.try_emplace(id, OwnedLevel{level});  // an owned entry keeps its level
    saveData();
}

void DataManager::AddRole(const std::string& roleID, int level) {
    addOwned(_data.roleOwnedList, roleID, level);
}

void DataManager::addWeapon(const std::string& equipID, int level) {
    addOwned(_data.weaponOwnedList, equipID, level);
}

void DataManager::addProtect(const std::string& equipID, int level) {
    addOwned(_data.protectOwnedList, equipID, level);
}

void DataManager::addTool(const std::string& key, int n) {
    // An unknown key gets an entry here, whereas getToolNum() looks up without adding one.
    int& num = _data.toolOwnedList[key].num;
    num = saturatingAdd(num, n);
    saveData();
}

int DataManager::getToolNum(const std::string& key) const {
    auto it = _data.toolOwnedList.find(key);
    return it == _data.toolOwnedList.end() ? 0 : it->second.num;
}

void DataManager::showOnTopBar(Currency which, std::int64_t value) {
    if (_topBar) _topBar(which, value);
}

void DataManager::addGold(std::int64_t n) {
    // The balance stops at 0 and the call reports no shortfall: 50 gold with n = -80 leaves 0.
    // Callers that spend must check the balance beforehand.
    _data.gold = max(saturatingAdd(_data.gold, n), std::int64_t{0});
    showOnTopBar(Currency::Gold, _data.gold);
    saveData();
}

void DataManager::addJewel(std::int64_t n) {
    _data.jewel = max(saturatingAdd(_data.jewel, n), std::int64_t{0});
    showOnTopBar(Currency::Jewel, _data.jewel);
    saveData();
}

void DataManager::addPower(int n) {
    _data.power = max(saturatingAdd(_data.power, n), 0);
    showOnTopBar(Currency::Power, _data.power);
    saveData();
}

int DataManager::ownedLevel(const std::map<std::string, OwnedLevel>& owned, const std::string& id) {
    auto it = owned.find(id);
    // An item that is not owned counts as level 1, so getCurEvaluate() can still look up a row for
    // it.
    return it == owned.end() ? 1 : it->second.level;
}

int DataManager::getCurEvaluate() const {
    int total = 0;
    const std::string& role = _data.curRole;
    const std::string& weapon = _data.curWeapon;
    const std::string& protect = _data.curProtect;
    // Each of the three parts adds its score independently; one without a row is logged and adds
    // nothing, so the total may be partial.
    if (const RoleRow* r = getRoleData(role, ownedLevel(_data.roleOwnedList, role))) {
        total += r->evaluate;
    } else {
        engine::log("[DataManager:getCurEvaluate]: 没有机体数据", role,
                    ownedLevel(_data.roleOwnedList, role));
    }
    if (const EquipmentRow* w = getWeaponData(weapon, ownedLevel(_data.weaponOwnedList, weapon))) {
        total += w->evaluate;
    } else {
        engine::log("[DataManager:getCurEvaluate]: 没有武器数据", weapon,
                    ownedLevel(_data.weaponOwnedList, weapon));
    }
    if (const EquipmentRow* p =
            getProtectData(protect, ownedLevel(_data.protectOwnedList, protect))) {
        total += p->evaluate;
    } else {
        engine::log("[DataManager:getCurEvaluate]: 没有护甲数据", protect,
                    ownedLevel(_data.protectOwnedList, protect));
    }
    return total;
}

int DataManager::getTotalMapStars() const {
    int total = 0;
    for (const auto& [level, stars] : _data.MapStarLevel) total = saturatingAdd(total, stars);
    return total;
}

bool DataManager::isLimitRecoverPackage(int pack) const {
    for (int p : _data.recoverPackage)
        if (p == pack) return true;
    return false;
}

void DataManager::addRecoverPackage(int pack) {
    // Keeps each pack in the list once; a repeated pack changes nothing and asks for no save.
    if (isLimitRecoverPackage(pack)) return;
    _data.recoverPackage.push_back(pack);
    saveData();
}

// ---- Lookups -------------------------------------------------------------------------------

const RoleRow* DataManager::getRoleData(std::string_view roleID, int level) const {
    return findRow(_roleList, roleID, level);
}

const EquipmentRow* DataManager::getWeaponData(std::string_view equipID, int level) const {
    return findRow(_weaponList, equipID, level);
}

const EquipmentRow* DataManager::getProtectData(std::string_view equipID, int level) const {
    return findRow(_protectList, equipID, level);
}

const ToolInfo* DataManager::getToolData(std::string_view key) const {
    auto it = _toolList.find(std::string(key));
    // The pointer leads into the table itself, so it must not be kept across loadTool(), which
    // replaces the whole table.
    return it == _toolList.end() ? nullptr : &it->second;
}

const MonsterRow* DataManager::getMonsterData(std::string_view monsterID) const {
    auto it = _fighters.find(std::string(monsterID));
    return it == _fighters.end() ? nullptr : &it->second;
}

int DataManager::getRoleMaxLevel(std::string_view roleID) const {
    auto it = _roleList.find(std::string(roleID));
    // The highest level is the number of rows the role has, so an unknown role gives 0.
    return it == _roleList.end() ? 0 : static_cast<int>(it->second.size());
}
