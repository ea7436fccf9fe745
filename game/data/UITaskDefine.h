// The task chains: each chain offers one task at a time, and claiming a task's reward moves the
// chain to the task its entry names next, until the chain ends. Chain i is the i-th entry of
// UITaskDefine(), and i is its index in the record's CurTask and TaskStuta.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What claiming a task pays: "gold", "jewel", "power" or "tool" (with id "kill" or "protect").
struct TaskReward {
    std::string type;
    int num = 0;
    std::string id;  // the tool key, for "tool" only
};

struct TaskEntry {
    int id = 0;  // unique within its chain
    std::string des;
    std::optional<int> nexttask;  // absent at the chain's end
    // 1: own the fighter needId at needLevel or above; 2: the same for a weapon; 3: the same
    // for an armour piece; 4: pass level needLevel (needId present but not used).
    int tasktype = 0;
    std::string needId;
    int needLevel = 0;
    std::vector<TaskReward> reward;  // one or two
};

using TaskChain = std::vector<TaskEntry>;

// The chains in order; a chain starts at its first entry.
const std::vector<TaskChain>& UITaskDefine();
// The first task id of each chain, in chain order.
std::vector<int> taskChainStarts();
