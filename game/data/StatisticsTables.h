// The three statistics tables (monsters, fighters by level, weapons and armour by level) and
// their loaders. A table file is a JSON array whose first two entries are headings; every
// further entry is a row object. Ids may be numbers or texts and are kept as decimal text.
//
// Loaders never throw: a missing, malformed or too short file gives an empty table and one log
// line; a row without a usable id or level is skipped with one log line. Lookups of an id or
// level without a row give nullptr.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"

struct MonsterRow {
    std::string monsterID;
    std::string resID;
    double hp = 0;
    double atk = 0;
    std::optional<double> scaleX, scaleY;
    std::string skin;   // empty or "null": none
    std::string jewel;  // drop set: "small", "middle", "big" or empty
    double crashAtk = 0;

    bool hasSkin() const { return !skin.empty() && skin != "null"; }
};

struct RoleRow {
    std::string roleID;
    int level = 0;
    std::string resID;
    std::string wingresID;
    double hp = 0;
    double atk = 0;
    std::optional<double> scaleX, scaleY;
    std::string skin;
    std::string roleName;
    std::string icon;  // frame "role/" + icon + ".png"
    int Color = 0;     // grade 1 to 5: D, C, B, A, S
    int evaluate = 0;
    std::string ASPD;  // shown unchanged
    std::string wingName;
    int levelPrice = 0;
    int buyPrice = 0;
    int sort = 0;

    bool hasSkin() const { return !skin.empty() && skin != "null"; }
};

struct EquipmentRow {
    std::string equipID;
    int equipLevel = 0;
    int equipType = 0;  // 2: armour; anything else: weapon
    std::string equipName;
    std::string icon;  // frame "equip/" + icon + ".png"
    std::string description;
    int Color = 0;
    double atk = 0;
    double hp = 0;
    int evaluate = 0;
    int levelPrice = 0;
    int buyPrice = 0;
    int maxLevel = 0;
    int sort = 0;
    std::string equipresID;  // frame name without ".png" on the fighter's bone
    double offsetX = 0, offsetY = 0;
};

using MonsterTable = std::map<std::string, MonsterRow>;
template <typename Row>
using RowsByLevel = std::map<std::string, std::map<int, Row>>;  // id -> level -> row
using RoleTable = RowsByLevel<RoleRow>;
using EquipmentTable = RowsByLevel<EquipmentRow>;

// Parsers over a file's text. Each answers false, leaving its table empty, when the text is not
// a JSON array of at least three entries (the caller logs its "没有数据" line). Rows are added
// in file order; a later row with the same id (and level) replaces the earlier.
bool parseMonsterTable(std::string_view text, MonsterTable& out);
bool parseRoleTable(std::string_view text, RoleTable& out);
bool parseEquipmentTable(std::string_view text, EquipmentTable& weapons, EquipmentTable& protects);

// The row of an id at a level, or nullptr.
template <typename Row>
const Row* findRow(const RowsByLevel<Row>& table, std::string_view id, int level) {
    auto it = table.find(std::string(id));
    if (it == table.end()) return nullptr;
    auto jt = it->second.find(level);
    return jt == it->second.end() ? nullptr : &jt->second;
}

// The decimal text of an id given as a number or a text; nothing for any other value.
std::optional<std::string> idText(const engine::Json& v);
