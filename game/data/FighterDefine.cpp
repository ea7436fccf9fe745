// The fighter models. Enemy looks come in families (small fighters, heavy gunships, bosses),
// each one skeleton whose bone pictures a skin replaces; this file is the one list of every
// skeleton and skin the resource generator has to make:
//   heroes  VORKAN006, VORKAN007, VORKAN008 (bones "weapon", "dun", "Wing1".."Wing4";
//           movements "Standby", "Right", "Left", "Sprint")
//   wings   WING1, WING2, WING3, WING4 ("Standby")
//   enemies DIJI01, DIJI02 (small), ZHANJIAN01 (heavy), BOSS01, BOSS02 (bosses), each with the
//           movements "Standby" and "Shoot" and the bones listed in kFamilies below; their
//           skins' frames "NAME_SKIN_BONE.png" live in the sheet "res/image/skin/NAME".
#include "data/FighterDefine.h"

namespace {

std::string animationFile(const std::string& name) {
    return "res/animation/" + name + "/" + name + ".ExportJson";
}

// The per-level track lists of a hero model: main tracks at "weapon" and "gun", and one wing
// track per level.
TrackLevels mainTracks(const char* weapon[4], const char* gun[4]) {
    TrackLevels levels;
    for (int i = 0; i < 4; ++i) levels.push_back({{"weapon", {weapon[i]}}, {"gun", {gun[i]}}});
    return levels;
}
TrackLevels wingTracks(const char* wing[4]) {
    TrackLevels levels;
    for (int i = 0; i < 4; ++i) levels.push_back({{"wing", {wing[i]}}});
    return levels;
}

FighterResource hero(const char* id, const char* name, FighterBox box, engine::Vec2 gun,
                     TrackLevels role, TrackLevels wing) {
    FighterResource r;
    r.id = id;
    r.res = animationFile(name);
    r.armature = name;
    r.boundingbox = box;
    r.collisionbox = {0, 0, 10, 10};
    r.animation = {"Standby", "Right", {"Standby", "Right", "Left", "Sprint"}};
    r.shootPos = {{"weapon", gun}, {"gun", gun}};
    r.showPos = {30, -10};
    r.scale = 0.9f;
    r.role_track = std::move(role);
    r.wing_track = std::move(wing);
    return r;
}

FighterResource wingModel(const char* name) {
    FighterResource r;
    r.id = name;
    r.res = animationFile(name);
    r.armature = name;
    r.boundingbox = {0, 0, 40, 30};
    r.collisionbox = {0, 0, 30, 20};
    r.animation = {"Standby", "", {"Standby"}};
    r.showPos = {0, 0};
    r.scale = 1;
    return r;
}

// An enemy family: its skeleton, the bones its skins replace and the skin names.
struct Family {
    const char* name;
    FighterBox boundingbox;
    FighterBox collisionbox;
    std::vector<std::pair<const char*, engine::Vec2>> shootPos;
    std::vector<const char*> bones;
    std::vector<const char*> skins;
};

const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        // Small fighters, 60 to 90 units: a dart and a swept-wing interceptor.
        {"DIJI01",
         {0, 0, 70, 56},
         {0, 0, 56, 40},
         {{"gun", {-32, 0}}},
         {"body", "wing"},
         {"red", "orange", "gold", "crimson", "violet", "steel"}},
        {"DIJI02",
         {0, 0, 84, 64},
         {0, 0, 66, 46},
         {{"gun", {-38, -4}}},
         {"body", "fin"},
         {"red", "orange", "gold", "crimson", "violet", "steel"}},
        // The heavy gunship, 150 units.
        {"ZHANJIAN01",
         {0, 0, 150, 110},
         {0, 0, 128, 80},
         {{"gun", {-70, -6}}},
         {"hull", "turret"},
         {"red", "orange", "gold", "crimson", "violet", "steel"}},
        // Bosses, 300 to 340 units, with guns above and below the main one.
        {"BOSS01",
         {0, 0, 300, 240},
         {0, 0, 240, 180},
         {{"gun", {-130, 0}}, {"gunUp", {-90, 80}}, {"gunDown", {-90, -80}}},
         {"hull", "core", "arm"},
         {"red", "orange", "crimson", "violet", "gold", "black"}},
        {"BOSS02",
         {0, 0, 340, 280},
         {0, 0, 270, 210},
         {{"gun", {-150, 0}}, {"gunUp", {-100, 100}}, {"gunDown", {-100, -100}}},
         {"hull", "core", "arm"},
         {"crimson", "violet", "gold", "black", "magenta"}},
    };
    return list;
}

FighterResource enemy(const Family& f) {
    FighterResource r;
    r.id = f.name;
    r.res = animationFile(f.name);
    r.armature = f.name;
    r.boundingbox = f.boundingbox;
    r.collisionbox = f.collisionbox;
    r.animation = {"Standby", "Shoot", {"Standby", "Shoot"}};
    for (const auto& [name, pos] : f.shootPos) r.shootPos[name] = pos;
    r.showPos = {0, 0};
    r.scale = 1;
    for (const char* skin : f.skins) {
        FighterSkin s;
        s.image = std::string("res/image/skin/") + f.name;
        for (const char* bone : f.bones)
            s.bones[bone] = std::string(f.name) + "_" + skin + "_" + bone + ".png";
        r.skins[skin] = std::move(s);
    }
    return r;
}

FighterTable build() {
    FighterTable t;
    const char* ucqzMain[4] = {"hero0", "hero1", "hero2", "hero3"};
    const char* ucqzGun[4] = {"follow1", "follow2", "follow3", "follow4"};
    const char* ucqzWing[4] = {"Fuyou21", "Fuyou22", "Fuyou23", "Fuyou24"};
    const char* angelMain[4] = {"hero8", "hero9", "hero10", "hero11"};
    const char* angelGun[4] = {"follow11", "follow12", "follow13", "follow14"};
    const char* angelWing[4] = {"Fuyou41", "Fuyou42", "Fuyou43", "Fuyou44"};
    const char* tolvekMain[4] = {"JGhero1", "JGhero2", "JGhero3", "JGhero4"};
    const char* tolvekGun[4] = {"follow21", "follow22", "follow23", "follow24"};
    const char* tolvekWing[4] = {"Fuyou11", "Fuyou12", "Fuyou13", "Fuyou14"};

    t["UCQZ"] = hero("UCQZ", "VORKAN006", {-18, -18, 100, 100}, {105, -2},
                     mainTracks(ucqzMain, ucqzGun), wingTracks(ucqzWing));
    t["ANGELQZ"] = hero("ANGELQZ", "VORKAN007", {-15, -30, 100, 100}, {105, -8},
                        mainTracks(angelMain, angelGun), wingTracks(angelWing));
    t["TOLVEK"] = hero("TOLVEK", "VORKAN008", {-10, -20, 100, 100}, {105, 1},
                       mainTracks(tolvekMain, tolvekGun), wingTracks(tolvekWing));

    for (const char* wing : {"WING1", "WING2", "WING3", "WING4"}) t[wing] = wingModel(wing);
    for (const auto& f : families()) t[f.name] = enemy(f);
    return t;
}

}  // namespace

namespace FighterDefine {

const FighterTable& all() {
    static const FighterTable table = build();
    return table;
}

const FighterResource* find(std::string_view id) {
    const auto& t = all();
    auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace FighterDefine
