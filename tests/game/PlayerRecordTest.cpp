// Reading a player record key by key: defaults, wrong types, empty lists, whole replacement.
#include <gtest/gtest.h>

#include <limits>

#include "config/PlayerRecord.h"
#include "engine/core/Log.h"

using engine::Json;

TEST(PlayerRecord, DefaultsAreTheNewPlayersRecord) {
    PlayerRecord r;
    EXPECT_TRUE(r.isPlaySound);
    EXPECT_TRUE(r.isPlayEffect);
    EXPECT_FALSE(r.UnPower);
    EXPECT_EQ(r.gold, 1000);
    EXPECT_EQ(r.jewel, 99999);
    EXPECT_EQ(r.power, 60);
    EXPECT_EQ(r.maxPower, 60);
    EXPECT_EQ(r.powerRecoverTime, 120);
    // Owned things are maps from an id to a level, and the ids marked as current below are the
    // ones owned here.
    EXPECT_EQ(r.roleOwnedList, (std::map<std::string, OwnedLevel>{{"40006", {1}}}));
    EXPECT_EQ(r.weaponOwnedList, (std::map<std::string, OwnedLevel>{{"710001", {1}}}));
    EXPECT_EQ(r.protectOwnedList, (std::map<std::string, OwnedLevel>{{"810001", {1}}}));
    EXPECT_EQ(r.curRole, "40006");
    EXPECT_EQ(r.curWeapon, "710001");
    EXPECT_EQ(r.curProtect, "810001");
    EXPECT_EQ(r.toolOwnedList, (std::map<std::string, ToolStock>{{"kill", {1}}, {"protect", {1}}}));
    EXPECT_EQ(r.curTool, (std::vector<std::string>{"kill", "protect"}));
    EXPECT_EQ(r.unlockLevel, 1);
    EXPECT_TRUE(r.MapStarLevel.empty());
    EXPECT_TRUE(r.CurTask.empty());
    EXPECT_EQ(r.gameCount, GameCount{});
}

TEST(PlayerRecord, JsonFormHasEveryKeyInItsShape) {
    // The names are those of the saved file, odd spellings included: renaming one would make older
    // records lose that value to its default.
    Json j = recordToJson(PlayerRecord{});
    for (const char* key : {"firstTimeEnterGame",
                            "isPlaySound",
                            "isPlayEffect",
                            "UnPower",
                            "gold",
                            "jewel",
                            "power",
                            "maxPower",
                            "AddmaxPower",
                            "powerRecoverTime",
                            "oldTime",
                            "roleOwnedList",
                            "curRole",
                            "weaponOwnedList",
                            "curWeapon",
                            "protectOwnedList",
                            "curProtect",
                            "toolOwnedList",
                            "curTool",
                            "unlockLevel",
                            "MapStarLevel",
                            "emailNum",
                            "emailRewardList",
                            "CurTask",
                            "TaskStuta",
                            "gameCount",
                            "recoverPackage"}) {
        EXPECT_TRUE(j.contains(key)) << key;
    }
    // The loop finds missing keys; the count finds a key that was added without being listed here.
    EXPECT_EQ(j.size(), 27u);
    EXPECT_EQ(j["roleOwnedList"], Json::parse(R"({"40006":{"level":1}})"));
    EXPECT_EQ(j["toolOwnedList"], Json::parse(R"({"kill":{"num":1},"protect":{"num":1}})"));
    // An empty map must be written as {} and an empty list as [], although both hold nothing.
    EXPECT_TRUE(j["MapStarLevel"].is_object());
    EXPECT_TRUE(j["CurTask"].is_array());
    EXPECT_EQ(j["gameCount"], Json::parse(R"({"maxDistance":0,"maxScore":0,"enterGameTime":0})"));
}

TEST(PlayerRecord, WrongOrMissingKeysKeepTheirDefaultWithOneLineEach) {
    struct Case {
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"gold", "1000"},
        {"gold", nullptr},
        {"isPlaySound", 0},
        {"curRole", 40006},
        {"roleOwnedList", Json::array({1})},
        {"roleOwnedList", Json::parse(R"({"40006":{"level":"3"}})")},
        {"toolOwnedList", Json::parse(R"({"kill":5})")},
        {"MapStarLevel", Json::parse(R"({"1":"3"})")},
        {"CurTask", "1"},
        {"CurTask", Json::array({1.5})},  // ids are whole numbers
        {"recoverPackage", Json::array({std::numeric_limits<std::uint64_t>::max()})},
        {"TaskStuta", Json::array({1})},
        {"gameCount", Json::parse(R"({"enterGameTime":"2"})")},
        {"recoverPackage", Json::object({{"a", 1}})},
    };
    const Json full = recordToJson(PlayerRecord{});
    const PlayerRecord defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        Json j = full;
        j["gold"] = 250;  // a good key beside the bad one is still taken
        if (std::string(c.key) == "gold") j["unlockLevel"] = 9;
        j[c.key] = c.value;
        engine::LogCapture log;
        PlayerRecord r = recordFromJson(j);
        EXPECT_EQ(log.count("[DataManager:initData]"), 1);
        EXPECT_TRUE(log.contains(c.key));
        EXPECT_EQ(recordToJson(r)[c.key], recordToJson(defaults)[c.key]);
        if (std::string(c.key) == "gold") {
            EXPECT_EQ(r.unlockLevel, 9);
        } else {
            EXPECT_EQ(r.gold, 250);
        }
    }

    Json missing = full;
    missing.erase("unlockLevel");
    missing.erase("curTool");
    engine::LogCapture log;
    PlayerRecord r = recordFromJson(missing);
    EXPECT_EQ(log.count("[DataManager:initData]"), 2);
    EXPECT_EQ(r.unlockLevel, 1);
}

TEST(PlayerRecord, PresentKeysAreTakenWholeAndEmptyFormsAreEmpty) {
    Json j = recordToJson(PlayerRecord{});
    // The default stock also holds "protect"; it must not come back when the record lists only
    // "kill". A stock of 0 is a valid value and is kept.
    j["toolOwnedList"] = Json::parse(R"({"kill":{"num":0}})");
    j["roleOwnedList"] = Json::array();     // an empty map written as an array
    j["emailRewardList"] = Json::object();  // an empty list written as an object
    // 2000.0 has no fractional part and is taken as 2000, unlike the 1.5 refused in the test
    // before.
    j["gold"] = 2000.0;                     // a whole number with a fraction part
    // Far beyond 32 bits, so oldTime has to be read and stored as a 64-bit number.
    j["oldTime"] = 4'000'000'000'000LL;
    // A key the record does not know is carried along and written back, so reading and saving does
    // not lose it.
    j["someday"] = "kept";
    PlayerRecord r = recordFromJson(j);
    EXPECT_EQ(r.toolOwnedList, (std::map<std::string, ToolStock>{{"kill", {0}}}));
    EXPECT_TRUE(r.roleOwnedList.empty());
    EXPECT_TRUE(r.emailRewardList.empty());
    EXPECT_EQ(r.gold, 2000);
    EXPECT_EQ(r.oldTime, 4'000'000'000'000LL);
    EXPECT_EQ(recordToJson(r)["someday"], "kept");
}

// A hand-edited record: every number outside its range is held at the nearest bound, with one
// line each, so that the game's sums and differences of record values cannot overflow.
TEST(PlayerRecord, NumbersOutOfRangeAreHeldAtTheirBounds) {
    constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case {
        const char* path;  // "key" or "key/member/..." inside the record
        Json value;
        Json held;
    };
    const Case cases[] = {
        {"gold", kInt64Min, 0},
        {"gold", kInt64Max, kMaxRecordAmount},
        {"jewel", -1, 0},
        {"power", kIntMin, 0},
        {"power", kIntMax, kMaxRecordCount},
        {"maxPower", -5, 0},
        {"AddmaxPower", kIntMax, kMaxRecordCount},
        {"AddmaxPower", kIntMin, -kMaxRecordCount},
        {"powerRecoverTime", 0, 120},
        {"powerRecoverTime", kIntMin, 120},
        {"powerRecoverTime", kIntMax, kMaxRecordCount},
        {"oldTime", kInt64Min, 0},
        {"oldTime", kInt64Max, kMaxRecordAmount},
        {"roleOwnedList/40006/level", kIntMin, 1},
        {"weaponOwnedList/710001/level", 0, 1},
        {"protectOwnedList/810001/level", kIntMax, kMaxRecordCount},
        {"toolOwnedList/kill/num", kIntMin, 0},
        {"toolOwnedList/kill/num", kIntMax, kMaxRecordCount},
        {"unlockLevel", kIntMin, 1},
        {"unlockLevel", 0, 1},
        {"unlockLevel", 22, 21},
        {"unlockLevel", kIntMax, 21},
        {"MapStarLevel/3", 4, 3},
        {"MapStarLevel/3", kIntMin, 0},
        {"gameCount/enterGameTime", kIntMax, kMaxRecordCount},
        {"gameCount/enterGameTime", kIntMin, 0},
        {"gameCount/maxScore", kInt64Min, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " = " + c.value.dump());
        Json j = recordToJson(PlayerRecord{});
        Json::json_pointer at("/" + std::string(c.path));
        j[at] = c.value;
        engine::LogCapture log;
        Json read = recordToJson(recordFromJson(j));
        EXPECT_EQ(read[at], c.held);
        EXPECT_EQ(log.count("[DataManager:initData]: 字段超出范围, 已限制"), 1);
        // Everything else is as it was.
        read[at] = j[at];
        EXPECT_EQ(read, j);
    }
    // Values inside the ranges are taken as they are, with no line.
    Json edge = recordToJson(PlayerRecord{});
    edge["unlockLevel"] = 21;
    edge["MapStarLevel"] = Json{{"1", 0}, {"2", 3}};
    edge["oldTime"] = 0;
    edge["power"] = kMaxRecordCount;
    edge["gold"] = kMaxRecordAmount;
    engine::LogCapture log;
    EXPECT_EQ(recordToJson(recordFromJson(edge)), edge);
    EXPECT_EQ(log.lines().size(), 0u);
}
