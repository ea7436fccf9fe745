// The task chains: one of levels to pass, then one each for the fighters, the weapons and the
// armour. Rewards grow with what the task asks; the last tasks of each chain pay the most.
#include "data/UITaskDefine.h"

namespace {

// Holds four fixed task chains in one table that is built once and then shared by reference. The
// small helpers at the top turn each reward into a type, a number and a tool key, so that an entry
// reads as one line. Within a chain the entries are linked by id through nexttask, not by their
// place in the list, and the last entry has none. The other function walks the same table to give
// each chain's first id, so the starts follow the data without a second list to keep in step.
TaskReward gold(int n) { return {"gold", n, ""}; }
TaskReward jewel(int n) { return {"jewel", n, ""}; }
TaskReward power(int n) { return {"power", n, ""}; }
// The key comes first in the call but last in the struct: tool("kill", 2) gives {"tool", 2,
// "kill"}. The other helpers leave that last field empty.
TaskReward tool(const char* key, int n) { return {"tool", n, key}; }

}  // namespace

// The static table is filled on the first call and stays for the rest of the program, so callers
// may keep references into it. The order of the chains is part of the data, because a chain's
// index is also its place in the player's record: a new chain belongs at the end. Each nexttask
// must name an id of the same chain; 105, for example, leads to 106, which returns to fighter
// 40006 at level 10.
const std::vector<TaskChain>& UITaskDefine() {
    // id, des, nexttask, tasktype, needId, needLevel, rewards
    static const std::vector<TaskChain> chains = {
        // Chain 1: pass the levels.
        {
            {1, "通关第1关。", 2, 4, "830003", 1, {tool("protect", 1), tool("kill", 1)}},
            {2, "通关第2关。", 3, 4, "830003", 2, {gold(200)}},
            {3, "通关第3关。", 4, 4, "830003", 3, {gold(300)}},
            {4, "通关第4关。", 5, 4, "830003", 4, {tool("protect", 1), tool("kill", 1)}},
            {5, "通关第5关。", 6, 4, "830003", 5, {gold(500)}},
            {6, "通关第6关。", 7, 4, "830003", 6, {tool("protect", 1), gold(600)}},
            {7, "通关第7关。", 8, 4, "830003", 7, {gold(700)}},
            {8, "通关第8关。", 9, 4, "830003", 8, {gold(800), tool("kill", 1)}},
            {9, "通关第9关。", 10, 4, "830003", 9, {gold(900)}},
            {10, "通关第10关。", 11, 4, "830003", 10, {tool("protect", 1), gold(1000)}},
            {11, "通关第11关。", 12, 4, "830003", 11, {gold(1100)}},
            {12, "通关第12关。", 13, 4, "830003", 12, {gold(1200), power(5)}},
            {13, "通关第13关。", 14, 4, "830003", 13, {gold(1300)}},
            {14, "通关第14关。", 15, 4, "830003", 14, {tool("protect", 2), gold(1400)}},
            {15, "通关第15关。", 16, 4, "830003", 15, {gold(1500), power(5)}},
            {16, "通关第16关。", 17, 4, "830003", 16, {gold(1600), tool("kill", 2)}},
            {17, "通关第17关。", 18, 4, "830003", 17, {gold(1700)}},
            {18, "通关第18关。", 19, 4, "830003", 18, {tool("protect", 2), gold(1800)}},
            {19, "通关第19关。", 20, 4, "830003", 19, {gold(1900), power(10)}},
            {20, "通关第20关。", 21, 4, "830003", 20, {gold(2000), tool("kill", 2)}},
            {21, "通关第21关。", std::nullopt, 4, "830003", 21, {gold(3000), jewel(100)}},
        },
        // Chain 2: the fighters.
        {
            {101, "将雷霆号升到3级。", 102, 1, "40006", 3, {gold(500)}},
            {102, "将雷霆号升到5级。", 103, 1, "40006", 5, {gold(800), power(5)}},
            {103, "获得天使穆锐。", 104, 1, "40007", 1, {jewel(50), tool("kill", 1)}},
            {104, "将天使穆锐升到5级。", 105, 1, "40007", 5, {gold(1500)}},
            {105, "获得托维克。", 106, 1, "40008", 1, {jewel(80), power(10)}},
            {106, "将雷霆号升到10级。", 107, 1, "40006", 10, {gold(2500), tool("protect", 2)}},
            {107, "将托维克升到5级。", 108, 1, "40008", 5, {gold(2500)}},
            {108, "获得苍穹号。", 109, 1, "40009", 1, {jewel(120), power(15)}},
            {109,
             "将苍穹号升到10级。",
             std::nullopt,
             1,
             "40009",
             10,
             {gold(6000), tool("kill", 3)}},
        },
        // Chain 3: the weapons.
        {
            {201, "将脉冲炮升到3级。", 202, 2, "710001", 3, {gold(400)}},
            {202, "将脉冲炮升到5级。", 203, 2, "710001", 5, {gold(700), tool("kill", 1)}},
            {203, "获得女武神。", 204, 2, "730002", 1, {jewel(50), power(5)}},
            {204, "将女武神升到5级。", 205, 2, "730002", 5, {gold(1200)}},
            {205, "获得歼星炮。", 206, 2, "730003", 1, {jewel(100), tool("kill", 2)}},
            {206, "将脉冲炮升到10级。", 207, 2, "710001", 10, {gold(2000)}},
            {207, "将歼星炮升到10级。", std::nullopt, 2, "730003", 10, {gold(5000), power(15)}},
        },
        // Chain 4: the armour.
        {
            {301, "将轻型护甲升到3级。", 302, 3, "810001", 3, {gold(400)}},
            {302, "将轻型护甲升到5级。", 303, 3, "810001", 5, {gold(700), tool("protect", 1)}},
            {303, "获得宙斯盾。", 304, 3, "830002", 1, {jewel(50), power(5)}},
            {304, "将宙斯盾升到5级。", 305, 3, "830002", 5, {gold(1200)}},
            {305, "获得星盾护甲。", 306, 3, "830003", 1, {jewel(100), tool("protect", 2)}},
            {306, "将星盾护甲升到10级。", std::nullopt, 3, "830003", 10, {gold(5000), power(15)}},
        },
    };
    return chains;
}

// With the table above the result is 1, 101, 201, 301. Position i matches chain i as long as no
// chain is empty.
std::vector<int> taskChainStarts() {
    std::vector<int> starts;
    // The emptiness test comes first because front() on an empty vector is undefined.
    for (const TaskChain& chain : UITaskDefine())
        if (!chain.empty()) starts.push_back(chain.front().id);
    return starts;
}
