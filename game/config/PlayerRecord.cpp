// The player record's defaults and its JSON form, read key by key.
#include "config/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "config/DefaultValue.h"
#include "data/EmailAward.h"
#include "data/LevelDefine.h"
#include "engine/core/Log.h"

using engine::Json;

// Builds a new player's record from the defaults and converts records to and from JSON.
// recordFromJson() starts from those defaults, lets KeyReader overwrite field after field, keeps
// unrecognised keys in extra, then drops entries the game does not have and limits the numbers.
// The typed readers answer nothing for a value that does not fit, and KeyReader turns that into a
// kept default. recordToJson() writes the fields over extra, so unrecognised keys survive a load
// and a save. Both functions must name the same keys: one that is written but not read would leave
// its field at the default.
PlayerRecord::PlayerRecord()
    : isPlaySound(DefaultValue::isPlaySound),
      isPlayEffect(DefaultValue::isPlayEffect),
      gold(DefaultValue::gold),
      jewel(DefaultValue::jewel),
      power(DefaultValue::power),
      maxPower(DefaultValue::power),
      roleOwnedList{{std::string(DefaultValue::curRole), OwnedLevel{1}}},
      curRole(DefaultValue::curRole),
      weaponOwnedList{{std::string(DefaultValue::curWeapon), OwnedLevel{1}}},
      curWeapon(DefaultValue::curWeapon),
      protectOwnedList{{std::string(DefaultValue::curProtect), OwnedLevel{1}}},
      curProtect(DefaultValue::curProtect),
      toolOwnedList{{"kill", ToolStock{DefaultValue::killStock}},
                    {"protect", ToolStock{DefaultValue::protectStock}}},
      curTool{"kill", "protect"},
      unlockLevel(DefaultValue::unlockLevel) {}

namespace {

// Writes the form that readOwned() expects, for example {"40006": {"level": 1}}.
Json ownedToJson(const std::map<std::string, OwnedLevel>& m) {
    Json o = Json::object();
    for (const auto& [id, e] : m) o[id] = Json{{"level", e.level}};
    return o;
}

template <typename T>
Json listToJson(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(static_cast<T>(e));
    return a;
}

// ---- Typed readers: nothing when the value does not fit -----------------------------------
// Each takes the value and its key ("gold", "MapStarLevel.3"), the key the log lines name.

// An id (of an award, a task, a pack): a whole number inside the type's range, nothing else.
template <typename Int>
std::optional<Int> readId(const Json& v, const std::string&) {
    if (v.is_number_integer()) {
        // Unsigned values are compared as unsigned: 18446744073709551615 taken as a signed 64-bit
        // number would turn negative and could pass the range check below.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return {};
            return static_cast<Int>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return {};
        return static_cast<Int>(i);
    }
    if (v.is_number_float()) {
        // A whole number written with a fraction part (1000.0) is still that number.
        double d = v.get<double>();
        // An id with a real fraction is refused, not rounded: 7.5 names nothing, while 7.0 is read
        // as 7.
        if (!std::isfinite(d) || d != std::floor(d)) return {};
        // The upper bound is exclusive because the largest 64-bit integer has no exact double. It
        // rounds up to 2^63, and casting that back would overflow.
        if (d < static_cast<double>(std::numeric_limits<Int>::min()) ||
            d >= static_cast<double>(std::numeric_limits<Int>::max()))
            return {};
        return static_cast<Int>(d);
    }
    return {};
}

// An amount, a count or a level: any JSON number, held inside the type's range (1e300 and
// 18446744073709551615 at its top, as 9223372036854775807 is), so that clampRecord then holds
// it inside the game's range with its line. A fraction is dropped (toward zero), with a line.
template <typename Int>
std::optional<Int> readNumber(const Json& v, const std::string& key) {
    std::optional<Int> held = engine::json::heldInteger<Int>(v);
    if (held && v.is_number_float()) {
        double d = v.get<double>();
        // Only a lost fraction is logged here: 12.9 becomes 12 with a line, while 1000.0 becomes
        // 1000 without one.
        if (std::trunc(d) != d)
            engine::log("[DataManager:initData]: 字段不是整数, 已取整", key, d, *held);
    }
    return held;
}

// Only a JSON true or false fits. A 0, a 1 or the text "true" is refused, and the field keeps its
// default.
std::optional<bool> readBool(const Json& v, const std::string&) {
    if (v.is_boolean()) return v.get<bool>();
    return {};
}

std::optional<std::string> readString(const Json& v, const std::string&) {
    if (v.is_string()) return v.get<std::string>();
    return {};
}

// A list may come as an array or, when empty, as an empty object.
template <typename T, typename F>
std::optional<std::vector<T>> readList(const Json& v, const std::string& key, F readOne) {
    if (v.is_object() && v.empty()) return std::vector<T>{};
    if (!v.is_array()) return {};
    std::vector<T> out;
    for (const auto& e : v) {
        auto one = readOne(e, key);
        // One bad element refuses the whole list. Skipping it would shift the later ones, and in
        // CurTask and TaskStuta the position says which chain an entry belongs to.
        if (!one) return {};
        out.push_back(*one);
    }
    return out;
}

// A keyed map may come as an object or, when empty, as an empty array.
template <typename T, typename F>
std::optional<std::map<std::string, T>> readMap(const Json& v, const std::string& key, F readOne) {
    if (v.is_array() && v.empty()) return std::map<std::string, T>{};
    if (!v.is_object()) return {};
    std::map<std::string, T> out;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // The entry's own key joins the path, so a log line can name "MapStarLevel.3" and not just
        // the map.
        auto one = readOne(*it, key + "." + it.key());
        // One bad entry refuses the whole map. If one owned fighter has no level, roleOwnedList
        // falls back to the default with its single fighter.
        if (!one) return {};
        out.emplace(it.key(), *one);
    }
    return out;
}

std::optional<OwnedLevel> readOwned(const Json& v, const std::string& key) {
    // Only "level" is kept. Other members of the entry are gone at the next save, since extra
    // holds top-level keys alone.
    const Json* level = engine::json::member(v, "level");
    if (!level) return {};
    auto l = readNumber<int>(*level, key);
    if (!l) return {};
    return OwnedLevel{*l};
}

std::optional<ToolStock> readStock(const Json& v, const std::string& key) {
    const Json* num = engine::json::member(v, "num");
    if (!num) return {};
    auto n = readNumber<int>(*num, key);
    if (!n) return {};
    return ToolStock{*n};
}

// Fills a local value first, so a bad member leaves nothing half read: if maxScore is a text, a
// good maxDistance before it is dropped too and gameCount keeps its defaults.
std::optional<GameCount> readGameCount(const Json& v, const std::string& key) {
    if (!v.is_object()) return {};
    GameCount g;
    // Each member of gameCount is optional; a present one must be a number.
    auto readMember = [&](const char* name, auto& field) {
        const Json* m = engine::json::member(v, name);
        if (!m) return true;
        // Inside the lambda the field's type is a reference. Stripping that picks the reader for
        // the field's own integer type, so each member is held to the range it can store.
        auto x = readNumber<std::remove_reference_t<decltype(field)>>(*m, key + "." + name);
        if (x) field = *x;
        return x.has_value();
    };
    if (!readMember("maxDistance", g.maxDistance) || !readMember("maxScore", g.maxScore) ||
        !readMember("enterGameTime", g.enterGameTime))
        return {};
    return g;
}

// Reads one top-level key into its field: taken whole when it fits, else the default stays
// and one line says so.
class KeyReader {
public:
    explicit KeyReader(const Json& obj) : _obj(obj) {}

    template <typename T, typename F>
    void read(const char* key, T& field, F reader) {
        // Noted before the lookup, so a key whose value is refused still counts as known. Its bad
        // value then stays out of extra, and the next save writes the default in its place.
        _known.push_back(key);
        const Json* v = engine::json::member(_obj, key);
        if (!v) {
            engine::log("[DataManager:initData]: 缺少字段, 用默认值", key);
            return;
        }
        auto got = reader(*v, std::string(key));
        if (!got) {
            engine::log("[DataManager:initData]: 字段类型错误, 用默认值", key);
            return;
        }
        field = std::move(*got);
    }

    // Knows only the keys passed to read() so far, so it gives a full answer only after the last
    // read().
    bool known(const std::string& key) const {
        for (const char* k : _known)
            if (key == k) return true;
        return false;
    }

private:
    // A reference, not a copy: the JSON object has to outlive the reader.
    const Json& _obj;
    // Only the pointers are stored, so keys must be string literals or live as long as the reader.
    std::vector<const char*> _known;
};

// ---- Ranges: a hand-edited record may hold any number ---------------------------------------

constexpr int kMaxCount = kMaxRecordCount;
constexpr std::int64_t kMaxAmount = kMaxRecordAmount;
constexpr int kMaxStars = 3;

// Requires lo <= hi, as std::clamp does. A value already inside the range is left alone without a
// log line.
template <typename T>
void clampField(const std::string& key, T& value, T lo, T hi) {
    T held = std::clamp(value, lo, hi);
    if (held == value) return;
    engine::log("[DataManager:initData]: 字段超出范围, 已限制", key, value, held);
    value = held;
}

// Hands each entry to clampOne with a name such as "toolOwnedList.kill", so the log line says
// which entry was out of range.
template <typename Entry, typename F>
void clampEntries(const char* key, std::map<std::string, Entry>& map, F clampOne) {
    for (auto& [id, entry] : map) clampOne(std::string(key) + "." + id, entry);
}

// An owned item has at least level 1, unlike a tool's stock, which may be 0.
void clampOwned(const char* key, std::map<std::string, OwnedLevel>& map) {
    clampEntries(key, map,
                 [](const std::string& k, OwnedLevel& e) { clampField(k, e.level, 1, kMaxCount); });
}

// Keys and ids that name nothing the game has (a hand edit made them up): dropped, one line
// each; the count of pending mails is the list's.
void dropUnknownEntries(PlayerRecord& r) {
    // The predicate does the logging as well: each entry it answers true for has just had its line
    // written and is then removed.
    std::erase_if(r.MapStarLevel, [](const auto& entry) {
        if (LevelDefine::find(entry.first)) return false;
        engine::log("[DataManager:initData]: 关卡不存在, 已删除", "MapStarLevel." + entry.first,
                    entry.second);
        return true;
    });
    std::erase_if(r.emailRewardList, [](int id) {
        if (findMailAward(id)) return false;
        engine::log("[DataManager:initData]: 邮件奖励不存在, 已删除", "emailRewardList", id);
        return true;
    });
    // Counted after the removal above, so the number fits what is left: a record with emailNum 5
    // and three mails, one of them unknown, ends with emailNum 2.
    int pending = static_cast<int>(r.emailRewardList.size());
    if (r.emailNum != pending) {
        engine::log("[DataManager:initData]: 邮件数与列表不符, 已修正", "emailNum", r.emailNum,
                    pending);
        r.emailNum = pending;
    }
}

// Every number of the record inside the range the game works in.
void clampRecord(PlayerRecord& r) {
    // The bounds are spelled as std::int64_t because clampField() takes one type for the value and
    // both limits; a plain 0 would be an int and not compile.
    clampField("gold", r.gold, std::int64_t{0}, kMaxAmount);
    clampField("jewel", r.jewel, std::int64_t{0}, kMaxAmount);
    clampField("power", r.power, 0, kMaxCount);
    clampField("maxPower", r.maxPower, 0, kMaxCount);
    clampField("AddmaxPower", r.AddmaxPower, -kMaxCount, kMaxCount);
    // clampField() alone would turn 0 or -5 into 1, the smallest value allowed. Such a number
    // takes the default instead.
    if (r.powerRecoverTime <= 0) {
        // No pace at all: the default one.
        engine::log("[DataManager:initData]: 字段超出范围, 已限制", "powerRecoverTime",
                    r.powerRecoverTime, PlayerRecord{}.powerRecoverTime);
        r.powerRecoverTime = PlayerRecord{}.powerRecoverTime;
    }
    clampField("powerRecoverTime", r.powerRecoverTime, 1, kMaxCount);
    clampField("oldTime", r.oldTime, std::int64_t{0}, kMaxAmount);
    clampOwned("roleOwnedList", r.roleOwnedList);
    clampOwned("weaponOwnedList", r.weaponOwnedList);
    clampOwned("protectOwnedList", r.protectOwnedList);
    clampEntries("toolOwnedList", r.toolOwnedList,
                 [](const std::string& k, ToolStock& e) { clampField(k, e.num, 0, kMaxCount); });
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // levels. With 10 levels, an unlockLevel of 15 becomes 10.
    clampField("unlockLevel", r.unlockLevel, 1, std::max(1, LevelDefine::count()));
    clampEntries("MapStarLevel", r.MapStarLevel,
                 [](const std::string& k, int& stars) { clampField(k, stars, 0, kMaxStars); });
    GameCount& g = r.gameCount;
    clampField("gameCount.maxDistance", g.maxDistance, std::int64_t{0}, kMaxAmount);
    clampField("gameCount.maxScore", g.maxScore, std::int64_t{0}, kMaxAmount);
    clampField("gameCount.enterGameTime", g.enterGameTime, 0, kMaxCount);
}

}  // namespace

Json recordToJson(const PlayerRecord& r) {
    // extra goes in first, so on a clash the record's own field wins. When extra is not an object,
    // the result starts empty.
    Json o = r.extra.is_object() ? r.extra : Json::object();
    o["firstTimeEnterGame"] = r.firstTimeEnterGame;
    o["isPlaySound"] = r.isPlaySound;
    o["isPlayEffect"] = r.isPlayEffect;
    o["UnPower"] = r.UnPower;
    o["gold"] = r.gold;
    o["jewel"] = r.jewel;
    o["power"] = r.power;
    o["maxPower"] = r.maxPower;
    o["AddmaxPower"] = r.AddmaxPower;
    o["powerRecoverTime"] = r.powerRecoverTime;
    o["oldTime"] = r.oldTime;
    o["roleOwnedList"] = ownedToJson(r.roleOwnedList);
    o["curRole"] = r.curRole;
    o["weaponOwnedList"] = ownedToJson(r.weaponOwnedList);
    o["curWeapon"] = r.curWeapon;
    o["protectOwnedList"] = ownedToJson(r.protectOwnedList);
    o["curProtect"] = r.curProtect;
    Json tools = Json::object();
    for (const auto& [key, s] : r.toolOwnedList) tools[key] = Json{{"num", s.num}};
    o["toolOwnedList"] = tools;
    o["curTool"] = listToJson(r.curTool);
    o["unlockLevel"] = r.unlockLevel;
    Json stars = Json::object();
    for (const auto& [level, n] : r.MapStarLevel) stars[level] = n;
    o["MapStarLevel"] = stars;
    o["emailNum"] = r.emailNum;
    o["emailRewardList"] = listToJson(r.emailRewardList);
    o["CurTask"] = listToJson(r.CurTask);
    Json done = Json::array();
    // std::vector<bool> yields proxy objects, so each element is taken as a plain bool before it
    // goes into the JSON.
    for (bool b : r.TaskStuta) done.push_back(b);
    o["TaskStuta"] = done;
    o["gameCount"] = Json{{"maxDistance", r.gameCount.maxDistance},
                          {"maxScore", r.gameCount.maxScore},
                          {"enterGameTime", r.gameCount.enterGameTime}};
    o["recoverPackage"] = listToJson(r.recoverPackage);
    return o;
}

PlayerRecord recordFromJson(const Json& obj) {
    PlayerRecord r;
    // Anything but an object yields the pure defaults, without a line per missing key.
    if (!obj.is_object()) return r;
    KeyReader k(obj);
    k.read("firstTimeEnterGame", r.firstTimeEnterGame, readBool);
    k.read("isPlaySound", r.isPlaySound, readBool);
    k.read("isPlayEffect", r.isPlayEffect, readBool);
    k.read("UnPower", r.UnPower, readBool);
    k.read("gold", r.gold, readNumber<std::int64_t>);
    k.read("jewel", r.jewel, readNumber<std::int64_t>);
    k.read("power", r.power, readNumber<int>);
    k.read("maxPower", r.maxPower, readNumber<int>);
    k.read("AddmaxPower", r.AddmaxPower, readNumber<int>);
    k.read("powerRecoverTime", r.powerRecoverTime, readNumber<int>);
    k.read("oldTime", r.oldTime, readNumber<std::int64_t>);
    // Shared by fighters, weapons and armours, whose maps all have the same form.
    auto owned = [](const Json& v, const std::string& key) {
        return readMap<OwnedLevel>(v, key, readOwned);
    };
    k.read("roleOwnedList", r.roleOwnedList, owned);
    k.read("curRole", r.curRole, readString);
    k.read("weaponOwnedList", r.weaponOwnedList, owned);
    k.read("curWeapon", r.curWeapon, readString);
    k.read("protectOwnedList", r.protectOwnedList, owned);
    k.read("curProtect", r.curProtect, readString);
    k.read("toolOwnedList", r.toolOwnedList, [](const Json& v, const std::string& key) {
        return readMap<ToolStock>(v, key, readStock);
    });
    k.read("curTool", r.curTool, [](const Json& v, const std::string& key) {
        return readList<std::string>(v, key, readString);
    });
    k.read("unlockLevel", r.unlockLevel, readNumber<int>);
    k.read("MapStarLevel", r.MapStarLevel, [](const Json& v, const std::string& key) {
        return readMap<int>(v, key, readNumber<int>);
    });
    k.read("emailNum", r.emailNum, readNumber<int>);
    // Ids go through readId(), not readNumber(): dropping a fraction or holding a number at its
    // limit would make it name a different mail, task or pack.
    auto ids = [](const Json& v, const std::string& key) {
        return readList<int>(v, key, readId<int>);
    };
    k.read("emailRewardList", r.emailRewardList, ids);
    k.read("CurTask", r.CurTask, ids);
    k.read("TaskStuta", r.TaskStuta,
           [](const Json& v, const std::string& key) { return readList<bool>(v, key, readBool); });
    k.read("gameCount", r.gameCount, readGameCount);
    k.read("recoverPackage", r.recoverPackage, ids);
    // Has to follow the last read(), because a key not yet asked for would be taken for an unknown
    // one and copied into extra.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!k.known(it.key())) r.extra[it.key()] = *it;
    }
    // Dropping comes before limiting, so an entry that is removed anyway is not limited first: 9
    // stars on a level that does not exist log the removal only.
    dropUnknownEntries(r);
    clampRecord(r);
    return r;
}
