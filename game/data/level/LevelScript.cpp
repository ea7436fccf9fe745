// The table of level scripts: Level0 (a load test no level plays) and Level1 to Level21.
#include "data/level/LevelScript.h"

#include "data/level/LevelAuthoring.h"

namespace {

LevelScriptTable build() {
    using namespace level;
    LevelScriptTable t;
    t["Level1"] = level1();
    t["Level5"] = level5();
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
