// Walks every level, script, fighter model, track and path and fails on anything the battle
// would trip over: names that resolve to nothing, entries no formation slot takes, paths that
// never bring their enemy onto the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "data/FighterDefine.h"
#include "data/FormationDefine.h"
#include "data/GiftPackDefine.h"
#include "data/LevelDefine.h"
#include "data/PathDefine.h"
#include "data/ShopDefine.h"
#include "data/TaskDefine.h"
#include "data/TrackDefine.h"
#include "data/level/LevelScript.h"
#include "ui/UIShopLayer.h"

namespace {

// Screen size in the units that paths and formation slots use. Both edges count as inside, so an
// entry with its slot at (0, 70) in a group placed at (0, 0) starts at (960, 70) and is on screen
// before it moves.
constexpr float kScreenWidth = 960;
constexpr float kScreenHeight = 640;

// The rows of a statistics table as the game ships it (the first two entries are headings).
std::vector<nlohmann::json> tableRows(const std::string& file) {
    // A missing file leaves the text empty, and parsing runs with exceptions off, so a missing or
    // malformed table comes back as no rows instead of throwing. For the monster table,
    // MonsterTableIsReadable turns that into a failure.
    std::ifstream in(std::string(SHOOTER_SOURCE_RES_DIR) + "/json/" + file);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<nlohmann::json> rows;
    if (!doc.is_array()) return rows;
    for (size_t i = 2; i < doc.size(); ++i)
        if (doc[i].is_object()) rows.push_back(doc[i]);
    return rows;
}

// The monster table: id text → row.
const std::map<std::string, nlohmann::json>& monsters() {
    // Built once, on the first call, and shared by every later one. A row without an id is left
    // out, and of two rows with the same id the later one stays.
    static const std::map<std::string, nlohmann::json> rows = [] {
        std::map<std::string, nlohmann::json> out;
        for (const auto& row : tableRows("monsterTable.json")) {
            if (!row.contains("monsterID")) continue;
            const auto& id = row["monsterID"];
            std::string key = id.is_number_integer() ? std::to_string(id.get<long long>())
                              : id.is_string()       ? id.get<std::string>()
                                                     : std::string();
            out[key] = row;
        }
        return out;
    }();
    return rows;
}

// Flies a path from `start` the way an enemy does (the move by the current velocity first,
// then the path step) and answers whether the point is ever inside the screen.
bool pathEntersScreen(const MovePath& path, engine::Vec2 start) {
    const float dt = 1.0f / 30;
    const engine::Vec2 hero{150, kScreenHeight / 2};
    // Invalid and End both mean that the next segment may be taken; Begin runs a segment and Delay
    // is the stop after it. The state changes at most once a frame.
    enum { Invalid, Begin, Delay, End } state = Invalid;
    engine::Vec2 p = start;
    float speed = 0, radian = 0, timer = 0;
    size_t cur = 0;  // number of the current segment, 0 before the first
    int loopPasses = 0;
    // Ninety seconds at 30 steps a second, 2700 in all. The bound also ends a path that loops
    // without a count.
    for (int frame = 0; frame < 30 * 90; ++frame) {
        p.x += speed * std::cos(radian) * dt;
        p.y += speed * std::sin(radian) * dt;
        if (p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight) return true;
        if (state == Invalid || state == End) {
            // Segment numbers in a loop count from 1, and cur is the number of the one just
            // finished, so the jump back goes to si - 1 and the cur++ below then picks segment si.
            // With si 3 and ei 4, cur falls from 4 to 2 and path[2], the third segment, comes
            // next.
            if (state == End && path.loop && cur == static_cast<size_t>(path.loop->ei)) {
                if (path.loop->time) {
                    // The first run through counts as a pass: a time of 3 jumps back twice, and at
                    // the third end cur stays where it is and the path goes on after the loop.
                    if (++loopPasses < *path.loop->time) cur = path.loop->si - 1;
                } else {
                    cur = path.loop->si - 1;
                }
            }
            // After the last segment nothing more is taken and the point keeps its last speed and
            // heading, so a path may still reach the screen after its list has ended.
            if (cur < path.path.size()) {
                const auto& seg = path.path[cur++];
                timer = seg.time;
                // A direction that is neither degrees nor a lock leaves speed and heading as they
                // were; the segment's own speed is then not used.
                if (seg.direction.isDegrees()) {
                    speed = seg.speed;
                    radian = seg.direction.degrees() * float(M_PI) / 180;
                } else if (seg.direction.isLock()) {
                    speed = seg.speed;
                    radian = std::atan2(hero.y - p.y, hero.x - p.x);
                }
                state = Begin;
            }
        } else if (state == Begin) {
            const auto& seg = path.path[cur - 1];
            if (seg.aspeed) radian += *seg.aspeed * float(M_PI) / 180 * dt;
            // aspeed changes the speed per second until espeed is reached. Its sign tells from
            // which side the limit is passed, so speeding up stops at an upper limit and slowing
            // down at a lower one.
            if (seg.ease) {
                speed += seg.ease->aspeed * dt;
                if ((seg.ease->aspeed > 0 && speed > seg.ease->espeed) ||
                    (seg.ease->aspeed < 0 && speed < seg.ease->espeed))
                    speed = seg.ease->espeed;
            }
            timer -= dt;
            if (timer < 0) {
                timer = 0;
                // A delay that is present stops the point even when it is 0. The heading is reset
                // too, so a following segment without a direction of its own starts from rest.
                if (seg.delay) {
                    timer = *seg.delay;
                    speed = 0;
                    radian = 0;
                    state = Delay;
                } else {
                    state = End;
                }
            }
        } else {
            timer -= dt;
            if (timer < 0) state = End;
        }
    }
    return false;
}

// Each position must exist on the model and each track in the track table. A null res skips the
// position check: wing tracks are checked that way, and an enemy whose model was not found does
// not get a further failure for each position.
void checkTracks(const std::string& where, const ShootTracks& tracks, const FighterResource* res) {
    for (const auto& [pos, ids] : tracks) {
        if (res) {
            EXPECT_TRUE(res->shootPos.count(pos))
                << where << ": shoot position " << pos << " not in " << res->id;
        }
        for (const auto& id : ids) {
            EXPECT_NE(TrackDefine::find(id), nullptr) << where << ": track " << id;
        }
    }
}

void checkGroup(const std::string& where, const WaveGroup& group, bool branch) {
    const Formation* formation = FormationDefine::find(group.formation.id);
    ASSERT_NE(formation, nullptr) << where << ": formation " << group.formation.id;
    EXPECT_FALSE(group.list.empty()) << where;
    EXPECT_LE(static_cast<int>(group.list.size()), FormationDefine::capacity(*formation))
        << where << ": more entries than " << group.formation.id << " has slots for";
    if (branch) {
        ASSERT_TRUE(group.time.has_value()) << where << ": branch group without time";
        EXPECT_GT(*group.time, 0) << where;
    }
    // Slot of each entry, in the director's filling order.
    std::vector<engine::Vec2> slots;
    // A slot with num 4 gives four places at the same point. For fpoint_8_rt_rb at (0, 0), entries
    // 1 to 4 start at (960, 700) and entries 5 to 8 at (960, -60), so the order of the list
    // decides where an enemy comes from.
    for (const auto& slot : *formation)
        for (int n = 0; n < slot.num; ++n)
            slots.push_back(
                {kScreenWidth + group.formation.pos.x + slot.x, group.formation.pos.y + slot.y});
    for (size_t i = 0; i < group.list.size(); ++i) {
        const EnemyEntry& e = group.list[i];
        std::string at = where + " entry " + std::to_string(i + 1) + " (" + e.id + ")";
        auto row = monsters().find(e.id);
        // Stays null when the row or its model is missing; the checks below then go on without it,
        // so the path, tracks and drop of the entry are still looked at.
        const FighterResource* res = nullptr;
        if (row == monsters().end()) {
            ADD_FAILURE() << at << ": no monster row";
        } else {
            std::string resId = row->second.value("resID", "");
            res = FighterDefine::find(resId);
            EXPECT_NE(res, nullptr) << at << ": resource " << resId;
            std::string skin = row->second.value("skin", "null");
            if (res && skin != "null") {
                EXPECT_TRUE(res->skins.count(skin)) << at << ": skin " << skin;
            }
        }
        EXPECT_GE(e.delay, 0) << at;
        const MovePath* path = PathDefine::find(e.path);
        EXPECT_NE(path, nullptr) << at << ": path " << e.path;
        // The capacity check above does not stop the function, so a list that is too long still
        // gets here with entries that have no slot.
        if (path && i < slots.size()) {
            EXPECT_TRUE(pathEntersScreen(*path, slots[i]))
                << at << ": " << e.path << " from (" << slots[i].x << ", " << slots[i].y
                << ") never comes on screen";
        }
        checkTracks(at, e.shootPos, res);
        if (e.shootPos_angry) checkTracks(at + " angry", *e.shootPos_angry, res);
        if (e.path_angry) {
            EXPECT_NE(PathDefine::find(*e.path_angry), nullptr) << at << ": " << *e.path_angry;
        }
        if (e.drop) {
            EXPECT_TRUE(*e.drop == "kill" || *e.drop == "protect" || *e.drop == "upgrade")
                << at << ": drop " << *e.drop;
        }
        if (e.hpbar) {
            EXPECT_TRUE(e.boss) << at << ": hpbar without boss";
            EXPECT_GE(*e.hpbar, 1) << at;
            EXPECT_LE(*e.hpbar, 5) << at;
        }
    }
}

void checkScript(const std::string& name, const LevelScript& script) {
    EXPECT_FALSE(script.empty()) << name;
    for (size_t w = 0; w < script.size(); ++w) {
        std::string where = name + " wave " + std::to_string(w + 1);
        checkGroup(where + " main", script[w].main, false);
        if (script[w].branch) checkGroup(where + " branch", *script[w].branch, true);
    }
}

// Looks at the entries of main groups only. A boss in a branch, or the boss flag on the group
// itself, does not make a boss wave here.
bool hasBossWave(const LevelScript& script) {
    for (const auto& wave : script)
        for (const auto& e : wave.main.list)
            if (e.boss) return true;
    return false;
}

}  // namespace

TEST(DataConsistency, MonsterTableIsReadable) {
    EXPECT_FALSE(monsters().empty()) << "res/json/monsterTable.json missing or malformed";
    for (const auto& [id, row] : monsters()) {
        EXPECT_NE(FighterDefine::find(row.value("resID", "")), nullptr) << "monster " << id;
        EXPECT_GT(row.value("hp", 0), 0) << "monster " << id;
    }
}

TEST(DataConsistency, RoleRowsNameExistingModels) {
    auto roles = tableRows("roleTable.json");
    for (const auto& row : roles) {
        std::string res = row.value("resID", ""), wing = row.value("wingresID", "");
        const FighterResource* hero = FighterDefine::find(res);
        ASSERT_NE(hero, nullptr) << "role resID " << res;
        EXPECT_TRUE(hero->role_track.has_value()) << res << " is no hero model";
        EXPECT_NE(FighterDefine::find(wing), nullptr) << "role wingresID " << wing;
    }
}

TEST(DataConsistency, EveryLevelHasItsScriptMapAndGoal) {
    const std::set<std::string> maps = {"1", "2", "3", "4", "5"};
    ASSERT_EQ(LevelDefine::count(), 21);
    ASSERT_EQ(TaskDefine::base_task().size(), 21u);
    for (int n = 1; n <= LevelDefine::count(); ++n) {
        const LevelInfo* info = LevelDefine::find(n);
        ASSERT_NE(info, nullptr) << n;
        EXPECT_TRUE(maps.count(info->map)) << "level " << n << " map " << info->map;
        const LevelScript* script = LevelScripts::find(info->enemy);
        ASSERT_NE(script, nullptr) << "level " << n << " script " << info->enemy;
        EXPECT_EQ(hasBossWave(*script), info->boss)
            << "level " << n << ": boss waves should match the level map's boss mark";
        EXPECT_NE(TaskDefine::goal(n), nullptr) << n;
    }
}

TEST(DataConsistency, EveryScriptResolves) {
    for (const auto& [name, script] : LevelScripts::all()) checkScript(name, script);
}

TEST(DataConsistency, FighterModelsAreComplete) {
    for (const auto& [id, r] : FighterDefine::all()) {
        EXPECT_EQ(r.id, id);
        EXPECT_FALSE(r.armature.empty()) << id;
        EXPECT_EQ(r.res, "res/animation/" + r.armature + "/" + r.armature + ".ExportJson") << id;
        EXPECT_FALSE(r.animation.default_.empty()) << id;
        EXPECT_GT(r.boundingbox.width, 0) << id;
        EXPECT_GT(r.boundingbox.height, 0) << id;
        // A model has both kinds of track or neither; the block below relies on the pair when it
        // reads wing_track after testing only role_track.
        EXPECT_EQ(r.role_track.has_value(), r.wing_track.has_value()) << id;
        if (r.role_track) {
            ASSERT_EQ(r.role_track->size(), 4u) << id;
            ASSERT_EQ(r.wing_track->size(), 4u) << id;
            for (const auto& level : *r.role_track) checkTracks(id, level, &r);
            for (const auto& level : *r.wing_track) checkTracks(id, level, nullptr);
        }
        for (const auto& [skin, s] : r.skins) {
            EXPECT_FALSE(s.image.empty()) << id << " " << skin;
            EXPECT_FALSE(s.bones.empty()) << id << " " << skin;
        }
    }
}

TEST(DataConsistency, TracksAndPathsAreWellFormed) {
    for (const auto& [id, track] : TrackDefine::all()) {
        if (id == "example") continue;  // the template, not a usable track
        for (const auto& e : track) {
            EXPECT_FALSE(e.direction.isIgnored()) << id;
            EXPECT_GE(e.line, 1) << id;
            if (e.direction.isLaser()) {
                EXPECT_TRUE(e.bullet.image && e.bullet.head) << id << ": beam without frames";
            } else {
                ASSERT_TRUE(e.bullet.speed.has_value()) << id << ": bullet without speed";
                EXPECT_GT(*e.bullet.speed, 0) << id;
                EXPECT_GE(e.count, 0) << id;
                EXPECT_GE(e.time, 0) << id;
            }
            for (const auto& stage : e.bullet.split) {
                EXPECT_GT(stage.time, 0) << id;
                EXPECT_GE(stage.line, 1) << id;
            }
        }
    }
    for (const auto& [id, path] : PathDefine::all()) {
        EXPECT_FALSE(path.path.empty()) << id;
        if (path.loop) {
            // Loop bounds are segment numbers from 1, both included. A si of 0 would make si - 1
            // negative, which turns into a huge number once pathEntersScreen stores it in the
            // unsigned cur.
            EXPECT_GE(path.loop->si, 1) << id;
            EXPECT_LE(path.loop->si, path.loop->ei) << id;
            EXPECT_LE(path.loop->ei, static_cast<int>(path.path.size())) << id;
        }
    }
}

// Each shop row grants a pack whose content is what the row shows.
TEST(DataConsistency, ShopRowsShowWhatTheirPacksGrant) {
    const ShopDefinition& shop = ShopDefine::shopDefine();
    // Gives -1 for a pack that is missing, does not hold exactly one item, or holds another item
    // than the one asked for, so that none of these cases looks like an amount of 0.
    auto amount = [](int pack, const char* type, const char* id) {
        const GiftPackEntry* entry = getGiftPack(pack);
        if (!entry || entry->content.size() != 1) return -1;
        const GiftPackItem& item = entry->content[0];
        return item.type == type && item.id == id ? item.num : -1;
    };
    for (const ShopRow& row : shop.gold) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(amount(UIShopLayer::packFor(1, row.id), "gold", "gold"), row.number);
    }
    ASSERT_EQ(shop.power.size(), 2u);
    EXPECT_EQ(amount(UIShopLayer::packFor(2, 1), "power", "power"), shop.power[0].number);
    EXPECT_EQ(shop.power[1].number, 0);  // unlimited: the pack with no content
    // With no content there is no amount to compare, and the helper would give -1, so the pack
    // number itself is checked.
    EXPECT_EQ(UIShopLayer::packFor(2, 2), 14);
    ASSERT_EQ(shop.jewel.size(), 2u);
    EXPECT_EQ(amount(UIShopLayer::packFor(3, 1), "tool", "kill"), shop.jewel[0].number);
    EXPECT_EQ(amount(UIShopLayer::packFor(3, 2), "tool", "protect"), shop.jewel[1].number);
    EXPECT_EQ(UIShopLayer::packFor(3, 0), 8);
}
