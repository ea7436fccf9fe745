// Parsing the statistics files into typed rows.
#include "data/StatisticsTables.h"

#include <cmath>

#include "engine/core/Log.h"

using engine::Json;

namespace {

// Turns the text of the statistics files into maps of typed rows. The three parsers clear their
// output and give eachRow a lambda; eachRow parses the JSON, finds the id and, where asked, the
// level, and calls the lambda once per usable row. The lambda reads its fields through small
// helpers that replace a missing or wrongly typed value with a default, so a bad field does not
// cost the row; only a bad id or level does.
double num(const Json& row, const char* key, double fallback = 0) {
    const Json* v = engine::json::member(row, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

int whole(const Json& row, const char* key, int fallback = 0) {
    double d = num(row, key, fallback);
    // The range is checked before the cast because converting a double that does not fit an int is
    // undefined behaviour. A fraction is cut towards zero, so 2.9 becomes 2.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return fallback;
    return static_cast<int>(d);
}

// Keeps an absent scale distinct from a written 0, which num would merge into one value.
std::optional<double> optNum(const Json& row, const char* key) {
    const Json* v = engine::json::member(row, key);
    if (v && v->is_number()) return v->get<double>();
    return {};
}

// A number under the key gives an empty string here; numberOrText is the helper that accepts both.
std::string text(const Json& row, const char* key) {
    const Json* v = engine::json::member(row, key);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

// A number or a text, shown as it stands ("1.2" for 1.2, "快" for "快").
std::string numberOrText(const Json& row, const char* key) {
    const Json* v = engine::json::member(row, key);
    if (!v) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number()) return engine::logText(v->get<double>());
    return {};
}

// A whole-number level, or nothing (a level written as text is not a level).
std::optional<int> levelOf(const Json& row, const char* key) {
    const Json* v = engine::json::member(row, key);
    if (!v || !v->is_number()) return {};
    double d = v->get<double>();
    // 3.0 passes as level 3 and 2.5 is refused. The 1e9 bound keeps the cast below inside the
    // range of int.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e9) return {};
    return static_cast<int>(d);
}

// The rows of a table file: entries from the third on, or nothing.
const Json* rowsOf(const std::optional<Json>& doc) {
    if (!doc || !doc->is_array() || doc->size() < 3) return nullptr;
    // The pointer refers into the caller's optional, which must outlive it.
    return &*doc;
}

// Walks the rows of a table file, handing each with its id (and its level, when `levelKey` is
// given; 0 otherwise) to `take`; a row without them is skipped with `skipLine` and its row
// number. False when the text is no table.
template <typename Take>
bool eachRow(std::string_view fileText, const char* idKey, const char* levelKey,
             const char* skipLine, Take take) {
    // The document has to stay in a local for the whole walk: rows points into it, and so does the
    // row handed to take.
    auto doc = engine::json::parse(fileText);
    const Json* rows = rowsOf(doc);
    if (!rows) return false;
    // Index 2 is the first entry after the two headings.
    for (std::size_t i = 2; i < rows->size(); ++i) {
        const Json& r = (*rows)[i];
        const Json* idv = engine::json::member(r, idKey);
        auto id = idv ? idText(*idv) : std::nullopt;
        // Without a level key the level is a fixed 0, so the test below depends on the id alone.
        auto level = levelKey ? levelOf(r, levelKey) : std::optional<int>(0);
        if (!id || !level) {
            // The logged number is the entry's place in the array counted from 1, headings
            // included, so the first data row is reported as 3.
            engine::log(skipLine, i + 1);
            continue;
        }
        take(r, *id, *level);
    }
    // Also true when every row was skipped or none passed the checks, so success does not promise
    // a filled table.
    return true;
}

}  // namespace

// The number 1001 and the text "1001" give the same key, but a text is taken unchanged, so "01001"
// stays a different id.
std::optional<std::string> idText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) {
        // Unsigned values are read through their own type so that an id above the signed 64-bit
        // range keeps its value.
        return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                      : std::to_string(v.get<std::int64_t>());
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 1e15 a double holds whole numbers exactly, so two different ids cannot fall
        // together. An id such as 7.5 is refused.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return engine::logText(d);
    }
    return {};
}

bool parseMonsterTable(std::string_view fileText, MonsterTable& out) {
    out.clear();
    // Monsters have no levels: the null level key makes eachRow pass 0, which the lambda ignores.
    return eachRow(fileText, "monsterID", nullptr, "[DataManager:loadFighter]: 行没有编号, 跳过",
                   [&](const Json& r, const std::string& id, int) {
                       MonsterRow m;
                       m.monsterID = id;
                       m.resID = text(r, "resID");
                       m.hp = num(r, "hp");
                       m.atk = num(r, "atk");
                       m.scaleX = optNum(r, "scaleX");
                       m.scaleY = optNum(r, "scaleY");
                       m.skin = text(r, "skin");
                       m.jewel = text(r, "jewel");
                       m.crashAtk = num(r, "crashAtk");
                       out[id] = std::move(m);
                   });
}

bool parseRoleTable(std::string_view fileText, RoleTable& out) {
    out.clear();
    return eachRow(fileText, "roleID", "level", "[DataManager:loadRole]: 行没有编号或等级, 跳过",
                   [&](const Json& r, const std::string& id, int level) {
                       RoleRow row;
                       row.roleID = id;
                       row.level = level;
                       row.resID = text(r, "resID");
                       row.wingresID = text(r, "wingresID");
                       row.hp = num(r, "hp");
                       row.atk = num(r, "atk");
                       row.scaleX = optNum(r, "scaleX");
                       row.scaleY = optNum(r, "scaleY");
                       row.skin = text(r, "skin");
                       row.roleName = text(r, "roleName");
                       row.icon = text(r, "icon");
                       row.Color = whole(r, "Color");
                       row.evaluate = whole(r, "evaluate");
                       row.ASPD = numberOrText(r, "ASPD");
                       row.wingName = text(r, "wingName");
                       row.levelPrice = whole(r, "levelPrice");
                       row.buyPrice = whole(r, "buyPrice");
                       row.sort = whole(r, "sort");
                       // The first row of an id creates its inner map; id "5" at level 2 lands in
                       // out["5"][2]. The id and level come from the checked arguments, not from a
                       // second read of the row.
                       out[id][level] = std::move(row);
                   });
}

bool parseEquipmentTable(std::string_view fileText, EquipmentTable& weapons,
                         EquipmentTable& protects) {
    // One file fills both maps, so both are emptied before parsing; a failed parse then leaves
    // neither with old rows.
    weapons.clear();
    protects.clear();
    return eachRow(fileText, "equipID", "equipLevel",
                   "[DataManager:loadEquipment]: 行没有编号或等级, 跳过",
                   [&](const Json& r, const std::string& id, int level) {
                       EquipmentRow row;
                       row.equipID = id;
                       row.equipLevel = level;
                       // The type also picks the map at the end: 2 goes to protects. A missing or
                       // non-numeric type reads as 0, which files the row under weapons.
                       row.equipType = whole(r, "equipType");
                       row.equipName = text(r, "equipName");
                       row.icon = text(r, "icon");
                       row.description = text(r, "description");
                       row.Color = whole(r, "Color");
                       row.atk = num(r, "atk");
                       row.hp = num(r, "hp");
                       row.evaluate = whole(r, "evaluate");
                       row.levelPrice = whole(r, "levelPrice");
                       row.buyPrice = whole(r, "buyPrice");
                       row.maxLevel = whole(r, "maxLevel");
                       row.sort = whole(r, "sort");
                       row.equipresID = text(r, "equipresID");
                       row.offsetX = num(r, "offsetX");
                       row.offsetY = num(r, "offsetY");
                       (row.equipType == 2 ? protects : weapons)[id][level] = std::move(row);
                   });
}
