// The formation table: named layouts of spawn slots that level-script groups are placed on.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One spawn slot, relative to the group's anchor (screen width + pos.x, pos.y).
struct FormationSlot {
    float x = 0;  // to the right of the anchor
    float y = 0;  // above the anchor
    int num = 1;  // consecutive entries of the group's list placed on this same point
};

// Slots in filling order.
using Formation = std::vector<FormationSlot>;
using FormationTable = std::map<std::string, Formation, std::less<>>;

namespace FormationDefine {
// The formation of an id, or nullptr when the table has none.
const Formation* find(std::string_view id);
// The whole table (65 formations), built on first use and never changed.
const FormationTable& all();
// How many entries a formation places: the sum of its slots' `num`.
int capacity(const Formation& formation);
}  // namespace FormationDefine
