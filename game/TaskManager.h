// The task manager g_tm: the state of each task chain's current task, computed from the player
// record, the task screen's rows in their display order, and the count of claimable tasks that
// drives the level map's task hint.
//
// Contract:
// - Made by the start-up after the record is loaded (it reads CurTask and TaskStuta at once);
//   it holds no record state of its own, so every state it answers is computed afresh.
// - A chain's state: 3 (finished) when its TaskStuta is true; else 2 (claimable) when the task
//   is done: types 1 to 3 when the fighter, weapon or armour needId is owned at needLevel or
//   above, type 4 when level needLevel has been passed (MapStarLevel holds it, or unlockLevel
//   lies above it); else 1 (open).
// - A CurTask id that its chain does not hold (a record written against other data) logs one
//   line; that chain counts as finished and its row shows the chain's last task without a
//   button. The record is left as it is. CurTask entries past the last chain, and chains the
//   record never started, have no row. A missing TaskStuta entry counts as false.
// - curTasklist holds one row per chain of CurTask: the claimable ones in chain order, then the
//   open ones, then the finished ones. It is rebuilt by initTaskdatalist() only; between
//   rebuilds its order may lag behind the record.
// - CountNum() recounts the claimable tasks. With some: the menu's level map shows its task
//   hint, curTasklist is rebuilt and the menu's task screen refills its rows. With none: the
//   map hides the hint. Outside the menu it only counts.
#pragma once

#include <set>
#include <vector>

#include "data/UITaskDefine.h"

class TaskManager {
public:
    static constexpr int kOpen = 1;
    static constexpr int kClaimable = 2;
    static constexpr int kFinished = 3;

    struct Row {
        const TaskEntry* task = nullptr;  // never null in curTasklist
        int tag = 0;                      // the chain's index
    };

    TaskManager();

    void initTaskdatalist();
    // The entry of chain `chain` with that id, or nullptr.
    const TaskEntry* getTableByid(int chain, int id) const;
    // The state (kOpen, kClaimable, kFinished) of chain `chain`'s entry e.
    int isFinishTask(const TaskEntry& e, int chain) const;
    // The row of curTasklist whose tag is `chain`, or nullptr.
    const Row* getcurTasklist(int chain) const;
    int CountNum();

    std::vector<Row> curTasklist;

private:
    // Chain i's current entry and its state; the entry is null for a chain with no row.
    struct Current {
        const TaskEntry* task = nullptr;
        int state = kOpen;
    };
    Current current(int chain) const;
    // Whether chain `chain`'s CurTask id names one of its entries (logs once when it does not).
    bool holdsCurrent(int chain) const;

    mutable std::set<int> _reportedChains;  // chains whose bad CurTask id was logged
};
