// Task states from the player record, the task rows' order, and the claimable count.
#include "TaskManager.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"
#include "scenes/MainScene.h"
#include "ui/UIMapLayer.h"
#include "ui/UITaskLayer.h"

namespace {

// An id missing from the map is refused by the count test, whatever needLevel is. An item owned at
// level 3 meets a needLevel of 3.
bool ownsAtLevel(const std::map<std::string, OwnedLevel>& owned, const std::string& id, int level) {
    return owned.count(id) > 0 && DataManager::ownedLevel(owned, id) >= level;
}

// With unlockLevel 5, levels 1 to 4 count as passed and level 5 needs its MapStarLevel entry. The
// last level depends on that entry too, since loading holds unlockLevel to the level count.
bool levelPassed(const PlayerRecord& d, int level) {
    return d.MapStarLevel.count(std::to_string(level)) > 0 || d.unlockLevel > level;
}

bool chainFinished(const PlayerRecord& d, int chain) {
    auto i = static_cast<size_t>(chain);
    return i < d.TaskStuta.size() && d.TaskStuta[i];
}

}  // namespace

TaskManager::TaskManager() {
    engine::log("[TaskManager:init]:==============");
    initTaskdatalist();
}

const TaskEntry* TaskManager::getTableByid(int chain, int id) const {
    const auto& chains = UITaskDefine();
    if (chain < 0 || static_cast<size_t>(chain) >= chains.size()) return nullptr;
    for (const TaskEntry& e : chains[static_cast<size_t>(chain)])
        if (e.id == id) return &e;
    return nullptr;
}

int TaskManager::isFinishTask(const TaskEntry& e, int chain) const {
    // A type outside 1 to 4 answers open before the chain is looked at, so default in the switch
    // below means type 4.
    if (!g_data || e.tasktype < 1 || e.tasktype > 4) return kOpen;
    const PlayerRecord& d = *g_data;
    // Finished is tested before the condition, because an owned level or a passed level still
    // holds after the chain has ended and would show as claimable again.
    if (chainFinished(d, chain) || !holdsCurrent(chain)) return kFinished;
    bool done = false;
    switch (e.tasktype) {
        case 1:
            done = ownsAtLevel(d.roleOwnedList, e.needId, e.needLevel);
            break;
        case 2:
            done = ownsAtLevel(d.weaponOwnedList, e.needId, e.needLevel);
            break;
        case 3:
            done = ownsAtLevel(d.protectOwnedList, e.needId, e.needLevel);
            break;
        default:
            done = levelPassed(d, e.needLevel);
            break;
    }
    return done ? kClaimable : kOpen;
}

bool TaskManager::holdsCurrent(int chain) const {
    if (!g_data || chain < 0 || static_cast<size_t>(chain) >= g_data->CurTask.size()) return false;
    int id = g_data->CurTask[static_cast<size_t>(chain)];
    if (getTableByid(chain, id)) return true;
    // The insert reports true only for a chain not yet in the set, which limits the log to one
    // line per chain.
    if (static_cast<size_t>(chain) < UITaskDefine().size() && _reportedChains.insert(chain).second)
        engine::log("[TaskManager]: 任务链没有这个任务, 按已完成处理", chain, id);
    return false;
}

TaskManager::Current TaskManager::current(int chain) const {
    const auto& chains = UITaskDefine();
    // A negative chain becomes a huge index in the cast and is refused here too. The empty result
    // has a null task and the open state, so it gives no row and is not counted.
    if (!g_data || static_cast<size_t>(chain) >= chains.size()) return {};
    if (holdsCurrent(chain)) {
        const TaskEntry* e = getTableByid(chain, g_data->CurTask[static_cast<size_t>(chain)]);
        return {e, isFinishTask(*e, chain)};
    }
    const TaskChain& c = chains[static_cast<size_t>(chain)];
    return {c.empty() ? nullptr : &c.back(), kFinished};
}

void TaskManager::initTaskdatalist() {
    curTasklist.clear();
    if (!g_data) return;
    const int chains = static_cast<int>(g_data->CurTask.size());
    if (static_cast<size_t>(chains) > UITaskDefine().size())
        engine::log("[TaskManager]: 记录的任务链多于任务表", chains, UITaskDefine().size());
    std::vector<Current> now;
    for (int i = 0; i < chains; ++i) now.push_back(current(i));
    // One pass per state over the results taken above: states 1, 2, 3, 2 for chains 0 to 3 give
    // the tags 1, 3, 0, 2.
    for (int state : {kClaimable, kOpen, kFinished}) {
        for (int i = 0; i < chains; ++i) {
            const Current& c = now[static_cast<size_t>(i)];
            if (c.task && c.state == state) curTasklist.push_back({c.task, i});
        }
    }
}

// The pointer leads into curTasklist, so it must not be kept across initTaskdatalist(), which
// clears and refills the list.
const TaskManager::Row* TaskManager::getcurTasklist(int chain) const {
    for (const Row& row : curTasklist)
        if (row.tag == chain) return &row;
    return nullptr;
}

int TaskManager::CountNum() {
    int count = 0;
    if (g_data) {
        // Counted from the record and not from curTasklist, whose states may be out of date.
        for (int i = 0; i < static_cast<int>(g_data->CurTask.size()); ++i)
            if (current(i).state == kClaimable) ++count;
    }
    engine::log("任务完成数量 ====== ", count);
    UIMapLayer* map = g_MainScene ? g_MainScene->MapLayer : nullptr;
    if (count > 0) {
        if (map) map->TasktitleDes(true);
        initTaskdatalist();
        if (g_MainScene && g_MainScene->TaskLayer) g_MainScene->TaskLayer->initTasklistView();
    } else if (map) {
        map->TasktitleDes(false);
    }
    return count;
}
