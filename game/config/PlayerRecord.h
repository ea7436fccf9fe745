// The saved player record (g_data) and the unsaved record of the battle being played.
//
// Callers change the record's fields directly and then ask g_dm->saveData() for a save. The
// record's JSON form is the one the save file holds: every key an object member, keyed maps as
// objects, lists as arrays. Reading a record from JSON never fails: each top-level key of the
// right type replaces its default whole; a key that is absent or of the wrong type keeps its
// default and logs one line. Top-level keys the game does not know are kept and written back.
// Every number read (any JSON number; a fraction is dropped toward zero, with a line) is then
// held inside its range (one line for each one that was not): levels 1..21 for unlockLevel and
// 1.. for owned items, stars 0..3, counts 0..kMaxRecordCount, amounts and wall-clock seconds
// 0..kMaxRecordAmount, a positive powerRecoverTime (the default when it was none). So no sum or
// difference the game makes of record values can overflow. Ids in lists must be whole numbers.
// Stars under a key that names no level and mails of an award the table lacks are dropped (one
// line each), and emailNum is the number of mails left in emailRewardList.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Json.h"

// The largest count the record holds (power, stock, item levels, mails, launches): far below
// the int range, so that what the game adds to one cannot overflow.
inline constexpr int kMaxRecordCount = 1'000'000'000;
// The largest amount (gold, jewels) or wall-clock second: the largest whole number every JSON
// reader keeps exactly.
inline constexpr std::int64_t kMaxRecordAmount = (std::int64_t{1} << 53) - 1;

struct OwnedLevel {
    int level = 1;
    bool operator==(const OwnedLevel&) const = default;
};

struct ToolStock {
    int num = 0;
    bool operator==(const ToolStock&) const = default;
};

struct GameCount {
    std::int64_t maxDistance = 0;  // not used
    std::int64_t maxScore = 0;     // not used
    int enterGameTime = 0;         // launches
    bool operator==(const GameCount&) const = default;
};

struct PlayerRecord {
    PlayerRecord();  // the default record

    bool firstTimeEnterGame = true;  // not used
    bool isPlaySound = true;         // music switch
    bool isPlayEffect = true;        // sound-effect switch
    bool UnPower = false;            // unlimited power granted
    std::int64_t gold = 0;
    std::int64_t jewel = 0;
    int power = 0;
    int maxPower = 0;  // recovery cap, with AddmaxPower
    int AddmaxPower = 0;
    int powerRecoverTime = 120;  // seconds per power point regained
    std::int64_t oldTime = 0;    // wall-clock seconds of the last recovery step
    std::map<std::string, OwnedLevel> roleOwnedList;
    std::string curRole;
    std::map<std::string, OwnedLevel> weaponOwnedList;
    std::string curWeapon;
    std::map<std::string, OwnedLevel> protectOwnedList;
    std::string curProtect;
    std::map<std::string, ToolStock> toolOwnedList;
    std::vector<std::string> curTool;  // not used
    int unlockLevel = 1;
    std::map<std::string, int> MapStarLevel;  // "1".."21" -> best stars 1 to 3
    int emailNum = 0;
    std::vector<int> emailRewardList;  // award ids of the waiting mails, oldest first
    std::vector<int> CurTask;          // current task id of each task chain
    std::vector<bool> TaskStuta;       // each task chain is finished
    GameCount gameCount;
    std::vector<int> recoverPackage;  // one-time gift packs already taken

    // Members of a loaded record that this game does not know, kept as they came.
    engine::Json extra = engine::Json::object();

    bool operator==(const PlayerRecord&) const = default;
};

// The record as one JSON object.
engine::Json recordToJson(const PlayerRecord& record);
// The default record with every well-typed key of obj taken over (see above). obj must be an
// object; anything else gives the defaults.
PlayerRecord recordFromJson(const engine::Json& obj);

// The unsaved record of the battle being played.
struct RunTimeRecord {
    int curLevel = 0;  // the level being played
    double time = 0;   // seconds of the battle's run clock
    int enemy = 0;     // kills
};
