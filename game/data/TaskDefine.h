// The level goals: the kill and time goals that earn stars, and the base gold of a win, one
// record per level, found by the level number as a list position.
#pragma once

#include <vector>

struct LevelGoal {
    int level = 0;      // the record's level (equal to its position; nothing reads it)
    int task_num = 0;   // kill goal: met with at least this many kills
    int task_time = 0;  // time goal: met by a win in at most this many whole seconds
    int reward = 0;     // base gold of a win
};

namespace TaskDefine {
// The 21 records in list order.
const std::vector<LevelGoal>& base_task();
// The record at position `level` (1 = first), or nullptr outside the list.
const LevelGoal* goal(int level);
}  // namespace TaskDefine
