// Pins values of the definition tables that the game's levels, goals and looks were designed
// around, and the lookups' answers for names that do not exist.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/FighterDefine.h"
#include "data/FormationDefine.h"
#include "data/LevelDefine.h"
#include "data/PathDefine.h"
#include "data/TaskDefine.h"
#include "data/TrackDefine.h"
#include "data/level/LevelScript.h"

namespace {

// "a ×2, b" → {a, a, b}; items separated by ", ".
std::vector<std::string> expand(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        while (!item.empty() && item.front() == ' ') item.erase(item.begin());
        int n = 1;
        // The space and the sign take three bytes in UTF-8, one and two, so the count starts three
        // bytes after the match. In "501001 ×4" the match is at 6 and the count is read from 9. An
        // item without the sign keeps n at 1, and the count has to be read before the item is cut
        // down to its name.
        auto x = item.find(" ×");
        if (x != std::string::npos) {
            n = std::stoi(item.substr(x + 3));
            item = item.substr(0, x);
        }
        for (int i = 0; i < n; ++i) out.push_back(item);
    }
    return out;
}

// One row of a level's wave table: formation, pos, monsters, delays, paths, tracks at "gun",
// and the positions that drop "upgrade".
struct WaveRow {
    const char* formation;
    float x, y;
    const char* monsters;
    const char* delays;
    const char* paths;
    const char* tracks;
    // Entry numbers counted from 1, not indexes: {4, 7} stands for the entries at index 3 and 6.
    std::vector<int> drops;
};

// Compares a whole script, wave by wave and entry by entry, with its table. It fits plain levels
// only: a branch, a boss, an hpbar or an angry path or track set makes it fail, and so does a
// track at any position other than "gun". A failed ASSERT leaves only this function.
void expectScript(const char* name, const std::vector<WaveRow>& rows) {
    const LevelScript* script = LevelScripts::find(name);
    ASSERT_NE(script, nullptr) << name;
    ASSERT_EQ(script->size(), rows.size()) << name;
    for (size_t w = 0; w < rows.size(); ++w) {
        const WaveRow& row = rows[w];
        const Wave& wave = (*script)[w];
        SCOPED_TRACE(std::string(name) + " wave " + std::to_string(w + 1));
        EXPECT_FALSE(wave.branch.has_value());
        EXPECT_EQ(wave.main.formation.id, row.formation);
        EXPECT_EQ(wave.main.formation.pos, engine::Vec2(row.x, row.y));
        auto ids = expand(row.monsters), delays = expand(row.delays), paths = expand(row.paths),
             tracks = expand(row.tracks);
        // These stop the comparison before the loop reads the four lists by the same index. A
        // miscounted ×4 in the table therefore shows as a size mismatch and not as a read past the
        // end.
        ASSERT_EQ(wave.main.list.size(), ids.size());
        ASSERT_EQ(delays.size(), ids.size());
        ASSERT_EQ(paths.size(), ids.size());
        ASSERT_EQ(tracks.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            const EnemyEntry& e = wave.main.list[i];
            EXPECT_EQ(e.id, ids[i]) << i + 1;
            EXPECT_FLOAT_EQ(e.delay, std::stof(delays[i])) << i + 1;
            EXPECT_EQ(e.path, paths[i]) << i + 1;
            EXPECT_EQ(e.shootPos, (ShootTracks{{"gun", {tracks[i]}}})) << i + 1;
            // True when the number of this entry, i + 1, is among the row's drops. An entry that
            // is not listed must have no drop at all, not just a different one.
            bool drops = false;
            for (int d : row.drops) drops = drops || d == static_cast<int>(i + 1);
            EXPECT_EQ(e.drop, drops ? std::optional<std::string>("upgrade") : std::nullopt)
                << i + 1;
            EXPECT_FALSE(e.boss);
            EXPECT_FALSE(e.hpbar || e.shootPos_angry || e.path_angry);
        }
    }
}

}  // namespace

TEST(DataValues, LevelOneScript) {
    // Twelve waves with 52 enemies in all, against the 30 that the level's goal asks for, so
    // taking enemies out of a wave narrows that margin. Each wave has at least one upgrade to
    // drop. In the Level1_06 wave the delays fall from 1.5 to 0: the place in the list picks the
    // slot, and the list need not be sorted by delay.
    expectScript(
        "Level1",
        {
            {"Level1_02", 100, 0, "501001 ×4", "0, 0.5, 1, 1.5", "LH001 ×4", "Kong ×4", {2}},
            {"triangle_Z", 200, 0, "501002 ×3", "1, 2, 3", "LH002 ×3", "DF_102 ×3", {2}},
            {"fpoint_4_0_0",
             150,
             500,
             "501003 ×4",
             "0, 0.5, 1, 1.5",
             "BYZ001 ×4",
             "DF_101 ×4",
             {2}},
            {"fpoint_4_0_0",
             150,
             140,
             "501003 ×4",
             "0, 0.5, 1, 1.5",
             "BYZ002 ×4",
             "DF_101 ×4",
             {3}},
            {"fpoint_8_rt_rb",
             0,
             0,
             "501001 ×8",
             "0, 0.5, 1, 1.5, 0, 0.5, 1, 1.5",
             "BYZ003 ×4, BYZ004 ×4",
             "Kong ×8",
             {4, 7}},
            {"Level1_03",
             0,
             0,
             "501003 ×4",
             "0, 0, 0, 0",
             "ZX001, ZZ001 ×2, ZX002",
             "DF_101 ×4",
             {2}},
            {"fpoint_8_t_b",
             100,
             0,
             "501001 ×8",
             "0, 0.5, 1, 1.5, 3, 3.5, 4, 4.5",
             "Z001 ×8",
             "DF_101 ×8",
             {2, 7}},
            {"Level1_05", 0, 0, "501002 ×2", "0, 0", "ZS01, ZX01", "DF_116 ×2", {2}},
            {"triangle_Z",
             100,
             0,
             "501004, 501002 ×2",
             "2, 0, 0",
             "budong001, ZS01, ZX01",
             "DF_105, DF_116 ×2",
             {1}},
            {"Level1_06", -50, 0, "501002 ×4", "1.5, 1, 0.5, 0", "budong002 ×4", "DF_102 ×4", {3}},
            {"Level1_07", -50, 0, "501002 ×4", "1.5, 1, 0.5, 0", "budong003 ×4", "DF_102 ×4", {3}},
            {"Level1_08",
             0,
             0,
             "501002 ×2, 501005 ×2",
             "0, 0, 3, 3",
             "Level1_11_1, Level1_11_2, budong001 ×2",
             "DF_102 ×2, DF_104 ×2",
             {3}},
        });
}

TEST(DataValues, LevelFiveScript) {
    // Twelve waves and 53 enemies. Where a row mixes kinds, its lists expand side by side: in the
    // second wave entries 1 to 4 are 505002 with track Kong on path BYZ001, and entries 5 to 8 are
    // 505003 with DF_101 on BYZ002. In the fifth wave the second half begins with delay 2.5, less
    // than the 3 of the entry before it.
    expectScript(
        "Level5",
        {
            {"Level1_03",
             0,
             0,
             "505001 ×4",
             "0, 0, 0, 0",
             "ZX001, ZZ001 ×2, ZX002",
             "DF_102 ×4",
             {1, 4}},
            {"fpoint_8_t_b",
             150,
             0,
             "505002 ×4, 505003 ×4",
             "0, 0.5, 1, 1.5, 2.5, 3, 3.5, 4",
             "BYZ001 ×4, BYZ002 ×4",
             "Kong ×4, DF_101 ×4",
             {8}},
            {"Level1_03", 100, 0, "505004 ×4", "0, 0.8, 1.6, 2.4", "LH002 ×4", "DF_117 ×4", {2}},
            {"Level1_03",
             0,
             0,
             "505005, 505001 ×2, 505005",
             "1.5, 0, 0, 1.5",
             "ZX001, ZZ001 ×2, ZX002",
             "DF_102, DF_104 ×2, DF_102",
             {3}},
            {"fpoint_8_rt_rb",
             0,
             0,
             "505003 ×8",
             "0, 1, 2, 3, 2.5, 3.5, 4.5, 5.5",
             "BYZ003 ×4, BYZ004 ×4",
             "DF_102 ×8",
             {4}},
            {"Level1_06", -50, 0, "505001 ×4", "1.5, 1, 0.5, 0", "budong002 ×4", "DF_146 ×4", {3}},
            {"Level1_07", -50, 0, "505006 ×4", "1.5, 1, 0.5, 0", "budong003 ×4", "DF_147 ×4", {3}},
            {"Two_2", 200, 0, "505007 ×2", "0, 0", "budong006 ×2", "DF_140, DF_141", {1}},
            {"triangle_Z",
             100,
             0,
             "505007, 505004 ×2",
             "1, 0, 0",
             "budong001, ZS01, ZX01",
             "DF_145, DF_116 ×2",
             {1}},
            {"Four_1",
             100,
             0,
             "505006 ×2, 505007 ×2",
             "0.5, 0.5, 0, 0",
             "budong006 ×4",
             "DF_147 ×2, DF_140, DF_141",
             {3}},
            {"Four_2",
             100,
             0,
             "505009 ×2, 505007 ×2",
             "0, 0, 0.5, 0.5",
             "budong006 ×2, budong001 ×2",
             "DF_142 ×2, DF_140, DF_141",
             {2}},
            {"Level1_08",
             50,
             0,
             "505001 ×2, 505009 ×2",
             "0, 0, 1, 1",
             "Level1_11_1, Level1_11_2, budong006 ×2",
             "DF_146 ×2, DF_133 ×2",
             {4}},
        });
}

TEST(DataValues, Formations) {
    EXPECT_EQ(FormationDefine::all().size(), 65u);
    struct Case {
        const char* id;
        std::vector<FormationSlot> slots;
    };
    const std::vector<Case> cases = {
        {"fpoint_4_0_0", {{0, 0, 4}}},
        {"fpoint_8_rt_rb", {{0, 700, 4}, {0, -60, 4}}},
        {"frect_3x3_201x201",
         {{0, 400},
          {200, 400},
          {400, 400},
          {0, 200},
          {200, 200},
          {400, 200},
          {0, 0},
          {200, 0},
          {400, 0}}},
        {"Four_11", {{0, 70}, {0, 570}, {0, 420}, {0, 220}}},
        {"Seven_1", {{0, 80}, {0, 160}, {0, 240}, {0, 320}, {0, 400}, {0, 480}, {0, 560}}},
        {"Duo_2",
         {{-900, 740, 4},
          {-700, -100, 4},
          {-1000, 700},
          {-1000, -60},
          {0, 500, 4},
          {0, 140, 4},
          {100, 170},
          {100, 270},
          {100, 370},
          {100, 470}}},
        {"Level1_07", {{-50, -360}, {-150, -260}, {-250, -160}, {-350, -60}}},
    };
    for (const auto& c : cases) {
        const Formation* f = FormationDefine::find(c.id);
        ASSERT_NE(f, nullptr) << c.id;
        ASSERT_EQ(f->size(), c.slots.size()) << c.id;
        for (size_t i = 0; i < f->size(); ++i) {
            EXPECT_EQ((*f)[i].x, c.slots[i].x) << c.id << " slot " << i + 1;
            EXPECT_EQ((*f)[i].y, c.slots[i].y) << c.id << " slot " << i + 1;
            EXPECT_EQ((*f)[i].num, c.slots[i].num) << c.id << " slot " << i + 1;
        }
    }
    // The ten slots of Duo_2 hold more than ten entries: four of them take 4 each and six take 1,
    // so 16 + 6 = 22. It is this number, not the count of slots, that checkGroup in the
    // consistency tests holds a list against.
    EXPECT_EQ(FormationDefine::capacity(*FormationDefine::find("Duo_2")), 22);
    EXPECT_EQ(FormationDefine::capacity(*FormationDefine::find("fpoint_9_0_0")), 9);
}

TEST(DataValues, LevelTableAndGoals) {
    // The lookup takes the number as text or as an int, and goes by the level's number and not by
    // its name: the level found under 10 is named as the eleventh.
    const LevelInfo* ten = LevelDefine::find("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->name, "第十一关");
    EXPECT_EQ(ten->map, "3");
    EXPECT_EQ(ten->enemy, "Level10");
    EXPECT_EQ(ten->evaluate, 4000);
    EXPECT_TRUE(ten->boss);
    EXPECT_EQ(LevelDefine::find(11)->name, "次级试炼");
    EXPECT_FALSE(LevelDefine::find("1")->boss);
    EXPECT_EQ(LevelDefine::find("21")->evaluate, 10000);
    EXPECT_TRUE(LevelDefine::find("21")->boss);
    EXPECT_EQ(LevelDefine::find("17")->map, "5");

    const LevelGoal* first = TaskDefine::goal(1);
    ASSERT_NE(first, nullptr);
    // VictoryTest shows these numbers in its goal rows, 30/30 and 60/60, so a change here needs
    // its texts changed too.
    EXPECT_EQ(first->task_num, 30);
    EXPECT_EQ(first->task_time, 60);
    EXPECT_EQ(first->reward, 100);
    const LevelGoal* last = TaskDefine::goal(21);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->level, 21);
    EXPECT_EQ(last->task_num, 50);
    EXPECT_EQ(last->task_time, 300);
    EXPECT_EQ(last->reward, 600);
}

TEST(DataValues, MissingNamesGiveNothing) {
    // Valid numbers run from 1 to 21, so both neighbours, 0 and 22, are tried. The answer to an
    // unknown name is a null pointer and not a default entry, and callers such as checkTracks tell
    // a bad name by it.
    EXPECT_EQ(LevelDefine::find("0"), nullptr);
    EXPECT_EQ(LevelDefine::find("22"), nullptr);
    EXPECT_EQ(LevelDefine::find(""), nullptr);
    EXPECT_EQ(LevelDefine::find(0), nullptr);
    EXPECT_EQ(LevelDefine::find(-3), nullptr);
    EXPECT_EQ(TaskDefine::goal(0), nullptr);
    EXPECT_EQ(TaskDefine::goal(22), nullptr);
    EXPECT_EQ(TrackDefine::find("nope"), nullptr);
    EXPECT_EQ(PathDefine::find("nope"), nullptr);
    EXPECT_EQ(FighterDefine::find("nope"), nullptr);
    EXPECT_EQ(FormationDefine::find("nope"), nullptr);
    EXPECT_EQ(LevelScripts::find("Level22"), nullptr);
}

TEST(DataValues, StopAndFirePaths) {
    const MovePath* b2 = PathDefine::find("budong002");
    ASSERT_NE(b2, nullptr);
    ASSERT_EQ(b2->path.size(), 3u);
    EXPECT_FALSE(b2->loop.has_value());
    // In pathEntersScreen a heading of 0 raises x and one of 90 raises y, so 270 lowers y: 1200
    // for 0.5 s is 600 units down.
    EXPECT_EQ(b2->path[0].direction.degrees(), 270);
    EXPECT_EQ(b2->path[0].speed, 1200);
    EXPECT_FLOAT_EQ(b2->path[0].time, 0.5f);
    // A delay of 0 is not the same as none. The comparison holds only when the value is present,
    // and a present delay stops the point in pathEntersScreen even when it is 0.
    EXPECT_EQ(b2->path[0].delay, 0.0f);
    EXPECT_FALSE(b2->path[0].ready);
    EXPECT_TRUE(b2->path[1].ready);
    EXPECT_EQ(b2->path[1].speed, 0);
    EXPECT_EQ(b2->path[1].time, 0);
    EXPECT_EQ(b2->path[1].delay, 10.0f);
    EXPECT_EQ(b2->path[2].direction.degrees(), 180);
    // 800 for 5 s is 4000 units to the left, more than four times the screen width of 960 that the
    // consistency tests use, so the segment is long enough to cross the whole screen.
    EXPECT_EQ(b2->path[2].speed, 800);
    EXPECT_EQ(b2->path[2].time, 5);
    EXPECT_EQ(b2->path[2].delay, 1.0f);

    const MovePath* b4 = PathDefine::find("budong004");
    ASSERT_NE(b4, nullptr);
    ASSERT_EQ(b4->path.size(), 2u);
    EXPECT_EQ(b4->path[1].direction.degrees(), 270);
    EXPECT_EQ(b4->path[1].speed, 50);
    EXPECT_TRUE(b4->path[1].ready);
    EXPECT_EQ(b4->path[1].delay, 0.0f);

    const MovePath* b104 = PathDefine::find("budong104");
    ASSERT_NE(b104, nullptr);
    ASSERT_TRUE(b104->loop.has_value());
    EXPECT_EQ(b104->loop->si, 2);
    EXPECT_EQ(b104->loop->ei, 4);
    // No count means that segments 2 to 4 repeat without end, so a segment after the fourth would
    // not be reached.
    EXPECT_FALSE(b104->loop->time.has_value());

    const MovePath* perf = PathDefine::find("path_performance");
    ASSERT_NE(perf, nullptr);
    EXPECT_EQ(perf->path.size(), 6u);
    ASSERT_TRUE(perf->loop.has_value());
    // Six segments with 3 and 4 run three times: the order is 1, 2, 3, 4, 3, 4, 3, 4, 5, 6. The
    // count is of passes, the first one included, not of jumps back.
    EXPECT_EQ(perf->loop->si, 3);
    EXPECT_EQ(perf->loop->ei, 4);
    EXPECT_EQ(perf->loop->time, 3);

    // A segment without a time lasts for ever.
    EXPECT_EQ(PathDefine::find("path_lb")->path[0].direction.degrees(), 225);
    EXPECT_EQ(PathDefine::find("ZZ001")->path[1].time, PATH_TIME_FOREVER);
}

TEST(DataValues, ExampleTracks) {
    const BulletTrack* test = TrackDefine::find("track_test");
    ASSERT_NE(test, nullptr);
    ASSERT_EQ(test->size(), 1u);
    EXPECT_EQ((*test)[0].direction.degrees(), 180);
    EXPECT_EQ((*test)[0].line, 5);
    EXPECT_EQ((*test)[0].angle, 10);
    EXPECT_FLOAT_EQ((*test)[0].time, 0.2f);
    EXPECT_FLOAT_EQ((*test)[0].edelay, 0.5f);

    const BulletTrack* split = TrackDefine::find("splitMore1");
    ASSERT_NE(split, nullptr);
    EXPECT_FLOAT_EQ((*split)[0].time, 5.5f);
    EXPECT_EQ((*split)[0].bullet.split.size(), 2u);

    // Both missiles of follow1 leave together, every 2.5 s, from 150 units behind the gun.
    const BulletTrack* follow = TrackDefine::find("follow1");
    ASSERT_NE(follow, nullptr);
    ASSERT_EQ(follow->size(), 2u);
    EXPECT_EQ((*follow)[0].x, -150);
    EXPECT_EQ((*follow)[0].direction.degrees(), 180);
    EXPECT_FLOAT_EQ((*follow)[0].time, 2.5f);
    // The first entry carries the whole 2.5 s and the second adds nothing, which is what makes
    // them a pair; a time here would pull the two missiles apart.
    EXPECT_EQ((*follow)[1].time, 0);
    // Opposite signs turn the two missiles to opposite sides; with equal signs both would curve
    // the same way.
    EXPECT_LT((*follow)[0].bullet.follow->aspeed, 0);
    EXPECT_GT((*follow)[1].bullet.follow->aspeed, 0);

    EXPECT_FLOAT_EQ((*TrackDefine::find("float"))[0].time, 0.05f);
    EXPECT_TRUE((*TrackDefine::find("DF_122"))[0].direction.isLaser());
}

TEST(DataValues, HeroModels) {
    struct Case {
        const char* id;
        const char* armature;
        FighterBox box;
        engine::Vec2 gun;
        // Track sets are stored by level from index 0: main1 is the weapon track of level 1, gun4
        // the gun track of level 4 and wing2 the wing track of level 2.
        const char* main1;
        const char* gun4;
        const char* wing2;
    };
    const Case cases[] = {
        {"UCQZ", "VORKAN006", {-18, -18, 100, 100}, {105, -2}, "hero0", "follow4", "Fuyou22"},
        {"ANGELQZ", "VORKAN007", {-15, -30, 100, 100}, {105, -8}, "hero8", "follow14", "Fuyou42"},
        {"TOLVEK", "VORKAN008", {-10, -20, 100, 100}, {105, 1}, "JGhero1", "follow24", "Fuyou12"},
    };
    for (const auto& c : cases) {
        const FighterResource* r = FighterDefine::find(c.id);
        ASSERT_NE(r, nullptr) << c.id;
        EXPECT_EQ(r->armature, c.armature);
        EXPECT_EQ(r->res,
                  std::string("res/animation/") + c.armature + "/" + c.armature + ".ExportJson");
        EXPECT_EQ(r->boundingbox.x, c.box.x);
        EXPECT_EQ(r->boundingbox.y, c.box.y);
        EXPECT_EQ(r->boundingbox.width, 100);
        EXPECT_EQ(r->collisionbox.width, 10);
        EXPECT_EQ(r->collisionbox.height, 10);
        EXPECT_EQ(r->shootPos.at("weapon"), c.gun);
        EXPECT_EQ(r->shootPos.at("gun"), c.gun);
        EXPECT_EQ(r->animation.default_, "Standby");
        EXPECT_EQ(r->animation.shoot, "Right");
        EXPECT_EQ(r->showPos, engine::Vec2(30, -10));
        EXPECT_FLOAT_EQ(r->scale, 0.9f);
        EXPECT_EQ((*r->role_track)[0].at("weapon"), std::vector<std::string>{c.main1});
        EXPECT_EQ((*r->role_track)[3].at("gun"), std::vector<std::string>{c.gun4});
        // Takes the first position of the second level whatever its name is, so only the track is
        // pinned here.
        EXPECT_EQ((*r->wing_track)[1].begin()->second, std::vector<std::string>{c.wing2});
    }
}

TEST(DataValues, LastLevelOpensWithTwoBossWaves) {
    const LevelScript* script = LevelScripts::find("Level21");
    ASSERT_NE(script, nullptr);
    ASSERT_GE(script->size(), 2u);

    const Wave& first = (*script)[0];
    EXPECT_EQ(first.main.formation.id, "fpoint_1_0_0");
    // 320 is half the screen height of 640, and the 200 is added to the right edge, so a slot at
    // (0, 0) would start at (1160, 320), outside the screen.
    EXPECT_EQ(first.main.formation.pos, engine::Vec2(200, 320));
    ASSERT_EQ(first.main.list.size(), 1u);
    const EnemyEntry& boss1 = first.main.list[0];
    EXPECT_EQ(boss1.id, "521001");
    EXPECT_TRUE(boss1.boss);
    EXPECT_FALSE(boss1.hpbar.has_value());  // five bars
    EXPECT_EQ(boss1.path, "path_boss_1");
    EXPECT_EQ(
        boss1.shootPos,
        (ShootTracks{{"gun", {"BOSS001", "BOSS002", "BOSS003", "BOSS004", "BOSS005", "BOSS006"}}}));
    ASSERT_TRUE(first.branch.has_value());
    EXPECT_EQ(first.branch->formation.id, "fpoint_4_0_0");
    EXPECT_EQ(first.branch->formation.pos, engine::Vec2(150, 500));
    // Comparing an optional with a number is false when it is empty, so these two lines also prove
    // that both values are set. checkGroup insists on a time for a branch but not on a delay.
    EXPECT_EQ(first.branch->time, 12.0f);
    EXPECT_EQ(first.branch->delay, 3.0f);
    ASSERT_EQ(first.branch->list.size(), 4u);
    EXPECT_EQ(first.branch->list[3].id, "521002");
    EXPECT_FLOAT_EQ(first.branch->list[3].delay, 1.5f);
    EXPECT_EQ(first.branch->list[3].path, "BYZ001");

    const Wave& second = (*script)[1];
    EXPECT_TRUE(second.main.boss);  // written on the group, never read
    ASSERT_EQ(second.main.list.size(), 1u);
    EXPECT_EQ(second.main.list[0].id, "521003");
    EXPECT_EQ(second.main.list[0].shootPos, (ShootTracks{{"gun", {"BOSS101"}}}));
    ASSERT_TRUE(second.branch.has_value());
    EXPECT_EQ(second.branch->formation.id, "fpoint_8_t_b");
    EXPECT_EQ(second.branch->time, 15.0f);
    EXPECT_FALSE(second.branch->delay.has_value());  // first placed after 1 s
    // Two groups of four, 0.8 s apart within each and the second starting at 8: 8 + 3 × 0.8 =
    // 10.4.
    const std::vector<float> delays = {0, 0.8f, 1.6f, 2.4f, 8, 8.8f, 9.6f, 10.4f};
    ASSERT_EQ(second.branch->list.size(), delays.size());
    for (size_t i = 0; i < delays.size(); ++i) {
        const EnemyEntry& e = second.branch->list[i];
        EXPECT_EQ(e.id, i < 4 ? "521004" : "521005") << i + 1;
        EXPECT_FLOAT_EQ(e.delay, delays[i]) << i + 1;
        EXPECT_EQ(e.path, i < 4 ? "BYZ001" : "BYZ002") << i + 1;
        EXPECT_EQ(e.drop.has_value(), i == 5) << i + 1;
    }
}

TEST(DataValues, LevelSixteenBranchFillsDuo2) {
    const LevelScript* script = LevelScripts::find("Level16");
    ASSERT_NE(script, nullptr);
    const Wave& wave = (*script)[2];
    EXPECT_EQ(wave.main.formation.id, "Two_6");
    ASSERT_TRUE(wave.branch.has_value());
    EXPECT_EQ(wave.branch->formation.id, "Duo_2");
    EXPECT_EQ(wave.branch->formation.pos, engine::Vec2(100, 0));
    EXPECT_EQ(wave.branch->delay, 5.0f);
    EXPECT_EQ(wave.branch->time, 20.0f);
    // Ten entries use only part of the 22 places. They fill the slots in order, four in each of
    // the first two, so entry 9 gets the slot at (-1000, 700) and entry 10 the one at (-1000,
    // -60). With the group at (100, 0) x becomes 960 + 100 - 1000 = 60, and they start at (60,
    // 700) and (60, -60), just above and below the left part of the screen.
    ASSERT_EQ(wave.branch->list.size(), 10u);
    EXPECT_EQ(wave.branch->list[8].path, "BY021");
    EXPECT_EQ(wave.branch->list[8].delay, 7.0f);
    EXPECT_EQ(wave.branch->list[8].drop, std::optional<std::string>("upgrade"));
    EXPECT_EQ(wave.branch->list[9].path, "BY022");
    EXPECT_FALSE(wave.branch->list[9].drop.has_value());
}
