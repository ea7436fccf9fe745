// The 21 level goals in list order: level, kill goal, time goal (s), base gold.
#include "data/TaskDefine.h"

#include <cstddef>

namespace TaskDefine {

// Keeps the goals in one constant vector built on first use; goal turns a level number into a
// position there, so the records must stay in level order without gaps.
const std::vector<LevelGoal>& base_task() {
    static const std::vector<LevelGoal> list = {
        {1, 30, 60, 100},   {2, 50, 90, 200},   {3, 40, 50, 200},  {4, 55, 100, 200},
        {5, 50, 80, 200},   {6, 60, 100, 300},  {7, 55, 90, 300},  {8, 65, 110, 300},
        {9, 55, 90, 300},   {10, 70, 120, 400}, {11, 60, 90, 400}, {12, 70, 120, 400},
        {13, 60, 95, 400},  {14, 70, 135, 500}, {15, 60, 95, 500}, {16, 75, 140, 500},
        {17, 60, 90, 500},  {18, 80, 140, 600}, {19, 60, 80, 600}, {20, 80, 150, 600},
        {21, 50, 300, 600},
    };
    return list;
}

const LevelGoal* goal(int level) {
    const auto& list = base_task();
    if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
    // Level 1 reads index 0 and level 21 index 20; the pointer stays valid because the list never
    // changes.
    return &list[static_cast<size_t>(level - 1)];
}

}  // namespace TaskDefine
