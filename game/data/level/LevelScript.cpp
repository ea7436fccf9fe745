// The table of level scripts: Level0 (a load test no level plays) and Level1 to Level21.
#include "data/level/LevelScript.h"

#include <string>

#include "data/level/LevelAuthoring.h"

namespace {

// Calls each level maker once and files its script by name. all() keeps the finished table in a
// static, and find() hands out pointers into it, which stay valid because the table never changes.
LevelScriptTable build() {
    using namespace level;
    LevelScriptTable t;
    t["Level0"] = level0();
    LevelScript (*const levels[])() = {level1,  level2,  level3,  level4,  level5,  level6,
                                       level7,  level8,  level9,  level10, level11, level12,
                                       level13, level14, level15, level16, level17, level18,
                                       level19, level20, level21};
    int n = 0;
    // n rises before use, so the first maker becomes Level1: the array's order sets the names.
    for (auto make : levels) t["Level" + std::to_string(++n)] = make();
    return t;
}

}  // namespace

namespace LevelScripts {

const LevelScriptTable& all() {
    static const LevelScriptTable table = build();
    return table;
}

const LevelScript* find(std::string_view name) {
    const auto& t = all();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace LevelScripts
