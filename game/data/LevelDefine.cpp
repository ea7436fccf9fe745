// The 21 level rows. Level 10's title reads "第十一关" and level 11's "次级试炼" as the game
// has always shown them.
#include "data/LevelDefine.h"

#include <string>

namespace {

// Builds the level rows once into a static map, through which both lookups and the count go. Keys
// are text, so walking the table gives "1", "10", "11" and so on before "2", not the numeric
// order.
LevelTable build() {
    return {
        {"1", {"第一关", "1", "Level1", 1200, false}},
        {"2", {"第二关", "1", "Level2", 1400, true}},
        {"3", {"第三关", "1", "Level3", 1600, false}},
        {"4", {"第四关", "1", "Level4", 1800, true}},
        {"5", {"第五关", "2", "Level5", 2000, false}},
        {"6", {"第六关", "2", "Level6", 2500, true}},
        {"7", {"第七关", "2", "Level7", 3000, false}},
        {"8", {"第八关", "2", "Level8", 3500, true}},
        {"9", {"第九关", "3", "Level9", 3800, false}},
        {"10", {"第十一关", "3", "Level10", 4000, true}},
        {"11", {"次级试炼", "3", "Level11", 4200, false}},
        {"12", {"第十二关", "3", "Level12", 4500, true}},
        {"13", {"第十三关", "4", "Level13", 4800, false}},
        {"14", {"第十四关", "4", "Level14", 5000, true}},
        {"15", {"第十五关", "4", "Level15", 5600, false}},
        {"16", {"第十六关", "4", "Level16", 6200, true}},
        {"17", {"第十七关", "5", "Level17", 7000, false}},
        {"18", {"第十八关", "5", "Level18", 7500, true}},
        {"19", {"第十九关", "5", "Level19", 8000, false}},
        {"20", {"第二十关", "5", "Level20", 9000, true}},
        {"21", {"第二十一关", "5", "Level21", 10000, true}},
    };
}

}  // namespace

namespace LevelDefine {

const LevelTable& all() {
    static const LevelTable table = build();
    return table;
}

// Matches the key's exact text, so "01" finds nothing although "1" does.
const LevelInfo* find(std::string_view key) {
    const auto& t = all();
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

// Turns the number into its decimal key, so 7 looks up "7", while 0 or 22 match no row and give
// null. The temporary string may die afterwards, because the result points into the static table.
const LevelInfo* find(int level) { return find(std::to_string(level)); }

int count() { return static_cast<int>(all().size()); }

}  // namespace LevelDefine
