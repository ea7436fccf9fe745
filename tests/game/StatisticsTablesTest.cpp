// The statistics-table loaders: headings skipped, ids as text, levels as numbers, bad files
// and rows; and the packaged role and equipment tables against the ids the game names.
#include <gtest/gtest.h>

#include "data/StatisticsTables.h"
#include "data/ToolTable.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace {

// Two heading rows, a label row and a type row, joined by a comma but without the outer brackets.
// The tests put "[" in front and ",row,row]" behind to build a whole table text.
const std::string kHeads = R"({"id":"编号"},{"id":"int"})";

}  // namespace

TEST(StatisticsTables, FilesWithoutRowsGiveEmptyTables) {
    // In turn: no text, broken text, an object instead of an array, an array holding a bare
    // number, an array whose two rows both count as headings, and a text cut off before its end.
    // The loaders answer false to each of them.
    for (const char* text : {"", "not json", "{}", "[1]", R"([{"a":1},{"a":2}])", "[[],[],"}) {
        SCOPED_TRACE(text);
        // Starts with an entry so that the check for an empty table proves a failed load also
        // drops the old contents. A table that began empty could not show that.
        MonsterTable m{{"old", {}}};
        RoleTable r;
        EquipmentTable w, p;
        EXPECT_FALSE(parseMonsterTable(text, m));
        EXPECT_FALSE(parseRoleTable(text, r));
        EXPECT_FALSE(parseEquipmentTable(text, w, p));
        EXPECT_TRUE(m.empty());
        EXPECT_TRUE(r.empty());
    }
}

TEST(StatisticsTables, MonsterIdsAsNumberOrTextAndLaterRowsReplace) {
    MonsterTable m;
    // The last two elements, a row without an id and a bare 7, are passed over and do not make the
    // load fail.
    ASSERT_TRUE(parseMonsterTable("[" + kHeads + R"(,
        {"monsterID":10001,"resID":"a","hp":50,"atk":5,"skin":"null","jewel":"small"},
        {"monsterID":"10002","resID":"b","scaleX":1.5,"skin":"red"},
        {"monsterID":10002.0,"resID":"c"},
        {"resID":"no id"}, 7])",
                                  m));
    // Three rows carry an id but two entries remain: the text "10002" and the number 10002.0 both
    // become the key "10002".
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.at("10001").monsterID, "10001");
    EXPECT_EQ(m.at("10001").hp, 50);
    // The skin was given as the text "null", which counts as having no skin.
    EXPECT_FALSE(m.at("10001").hasSkin());
    // A number the row leaves out reads as 0.
    EXPECT_EQ(m.at("10001").crashAtk, 0);
    EXPECT_EQ(m.at("10002").resID, "c");  // the later row replaced the earlier
    // The first row for 10002 set scaleX to 1.5 and the second does not mention it. The value is
    // gone, so a later row replaces the whole entry and is not merged into it.
    EXPECT_FALSE(m.at("10002").scaleX);
}

TEST(StatisticsTables, LevelsAreNumbersAndEquipmentSplitsByType) {
    RoleTable roles;
    engine::LogCapture log;
    // Ids may be numbers or text, but a level must be a number: the row with level "3" is left out
    // while the load still succeeds. ASPD is kept as text, so the number 1.5 is read back as
    // "1.5".
    ASSERT_TRUE(parseRoleTable("[" + kHeads + R"(,
        {"roleID":40006,"level":1,"evaluate":600,"sort":1,"buyPrice":10,"ASPD":1.5},
        {"roleID":40006,"level":2,"evaluate":800,"sort":9,"ASPD":"快"},
        {"roleID":40006,"level":"3","evaluate":999}])",
                               roles));
    EXPECT_EQ(log.count("[DataManager:loadRole]"), 1);  // the level written as text
    EXPECT_EQ(roles.at("40006").size(), 2u);
    EXPECT_EQ(findRow(roles, "40006", 1)->ASPD, "1.5");
    EXPECT_EQ(findRow(roles, "40006", 2)->ASPD, "快");
    // A missing level gives a null pointer, so callers must check before they read a field.
    EXPECT_EQ(findRow(roles, "40006", 3), nullptr);

    EquipmentTable weapons, protects;
    // One text fills both tables: equipType 1 goes to the weapons and 2 to the protects.
    ASSERT_TRUE(parseEquipmentTable("[" + kHeads + R"(,
        {"equipID":710001,"equipLevel":1,"equipType":1,"offsetX":4},
        {"equipID":"810001","equipLevel":1,"equipType":2},
        {"equipID":720001,"equipLevel":1}])",
                                    weapons, protects));
    EXPECT_NE(findRow(weapons, "710001", 1), nullptr);
    EXPECT_EQ(findRow(weapons, "710001", 1)->offsetX, 4);
    EXPECT_NE(findRow(weapons, "720001", 1), nullptr);  // no equipType: a weapon
    EXPECT_NE(findRow(protects, "810001", 1), nullptr);
    // The protect is in its own table only, so looking an id up in the wrong table finds nothing.
    EXPECT_EQ(findRow(weapons, "810001", 1), nullptr);
}

// Every fighter, weapon and armour the record and the gift packs name has a row at every level
// the hangar can reach, and the rows hold what the hangar and the battle read.
TEST(StatisticsTables, PackagedTablesHoldEveryIdTheGameNames) {
    auto& fs = engine::FileSystem::instance();
    auto roleText = fs.readResource("res/json/roleTable.json");
    auto equipText = fs.readResource("res/json/equipmentTable.json");
    ASSERT_TRUE(roleText);
    ASSERT_TRUE(equipText);
    RoleTable roles;
    EquipmentTable weapons, protects;
    engine::LogCapture log;
    ASSERT_TRUE(parseRoleTable(*roleText, roles));
    ASSERT_TRUE(parseEquipmentTable(*equipText, weapons, protects));
    // The capture was opened before both loads, so a single complaint about a packaged row, such
    // as a level written as text, fails here.
    EXPECT_TRUE(log.lines().empty());

    for (const char* id : {"40006", "40007", "40008", "40009"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(roles.count(id));
        const auto& levels = roles.at(id);
        // The number of rows is used as the top level. That holds because the loop below finds a
        // row for each of 1 to n, which leaves no room among n rows for a gap or a stray level.
        int n = static_cast<int>(levels.size());
        EXPECT_GE(n, 2);
        for (int l = 1; l <= n; ++l) {
            const RoleRow* r = findRow(roles, id, l);
            ASSERT_NE(r, nullptr) << "level " << l;  // levels 1..n without gaps
            EXPECT_FALSE(r->resID.empty());
            EXPECT_FALSE(r->wingresID.empty());
            EXPECT_FALSE(r->roleName.empty());
            EXPECT_GT(r->hp, 0);
            EXPECT_GT(r->atk, 0);
            EXPECT_GE(r->Color, 1);
            EXPECT_LE(r->Color, 5);
            if (l > 1) {
                // The rating must rise strictly from level to level; two equal neighbours fail.
                EXPECT_GT(r->evaluate, findRow(roles, id, l - 1)->evaluate);
            }
            // The last level is exempt because no further level can be bought from it.
            if (l < n) {
                EXPECT_GT(r->levelPrice, 0);
            }
        }
    }
    auto checkEquipment = [](const EquipmentTable& table, const char* id, int type) {
        SCOPED_TRACE(id);
        const EquipmentRow* first = findRow(table, id, 1);
        // A fatal assertion here leaves only the lambda, so the ids after this one are still
        // checked.
        ASSERT_NE(first, nullptr);
        for (int l = 1; l <= first->maxLevel; ++l) {
            const EquipmentRow* e = findRow(table, id, l);
            ASSERT_NE(e, nullptr) << "level " << l;
            // The row of level 1 sets how far the loop runs, so the other levels must agree with
            // it on maxLevel.
            EXPECT_EQ(e->maxLevel, first->maxLevel);
            EXPECT_EQ(e->equipType, type);
            EXPECT_FALSE(e->equipresID.empty());
            EXPECT_FALSE(e->equipName.empty());
            if (l < first->maxLevel) {
                EXPECT_GT(e->levelPrice, 0);
            }
        }
        // Nothing may lie directly beyond maxLevel, so a level added to the table without raising
        // maxLevel is caught.
        EXPECT_EQ(findRow(table, id, first->maxLevel + 1), nullptr);
    };
    for (const char* id : {"710001", "730002", "730003"}) checkEquipment(weapons, id, 1);
    for (const char* id : {"810001", "830002", "830003"}) checkEquipment(protects, id, 2);

    // The strongest set at its top levels reaches the last level's recommended rating.
    int best = findRow(roles, "40009", static_cast<int>(roles.at("40009").size()))->evaluate +
               findRow(weapons, "730003", findRow(weapons, "730003", 1)->maxLevel)->evaluate +
               findRow(protects, "830003", findRow(protects, "830003", 1)->maxLevel)->evaluate;
    // Adds the ratings of three top rows. The fighter's top level is its row count, the weapon's
    // and the armour's come from maxLevel in their first row.
    EXPECT_GE(best, 10000);
}

TEST(ToolTable, SixEntriesKeyedByTheSharedNames) {
    const auto& t = ToolDefine();
    // The exact size means that adding or dropping a tool has to be matched here.
    EXPECT_EQ(t.size(), 6u);
    EXPECT_EQ(t.at("kill").id, "100001");
    EXPECT_EQ(t.at("protect").icon, "map/tool2.png");
    EXPECT_EQ(t.at("upgrade").icon, "");
    EXPECT_EQ(t.at("jewel_green").image, "run/jewel_green.png");
    EXPECT_EQ(t.at("jewel_blue").name, "蓝色钻石");
}
