// The level table: one row per level, keyed by the level number as decimal text ("1".."21").
#pragma once

#include <map>
#include <string>
#include <string_view>

struct LevelInfo {
    std::string name;   // the level's title (only logged by the loading scene)
    std::string map{};  // backdrop key "1".."5"; also the sheet "res/image/map/" + map
    std::string enemy;  // name of the level's script ("Level1" ...)
    int evaluate = 0;   // recommended player rating
    bool boss = false;  // the level map shows the level as a boss level (battles never read it)
};

using LevelTable = std::map<std::string, LevelInfo, std::less<>>;

namespace LevelDefine {
// The row under a key ("1".."21"), or nullptr for any other text.
const LevelInfo* find(std::string_view key);
// The row of a level number, or nullptr outside 1..count().
const LevelInfo* find(int level);
// The number of levels: the number of rows (21).
int count();
const LevelTable& all();
}  // namespace LevelDefine
