// Level 21, the last: two bosses open it; between the waves that follow, a returning boss and
// at the end the last boss, each on its five bars.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds a script of sixteen waves, four of them boss fights: the first two, the eleventh and the
// last. Each boss shares its wave with a branch group, and two ordinary waves have a swarm as a
// branch as well. The waves between use the densest enemy tracks, including lasers, turning
// crosses and homing fans. The later bosses go through the boss helper, with a second set of
// tracks and an angry path, while the two opening ones are written out field by field.
LevelScript level21() {
    // Wave 1 sets the boss flag on the enemy alone, whereas wave 2 sets it on the enemy and on the
    // group, which is why that group is a plain initialiser instead of a G call. Wave 2's branch
    // comes in two halves: four enemies from 0 to 2.4, then four from 8 to 10.4, 0.8 apart within
    // each half. In the last wave join merges a swarm and two DF_154 enemies with delay 7 into one
    // list, so they share a formation and a branch group.
    return {
        // 1
        {G("fpoint_1_0_0", {200, 320},
           {{.id = "521001",
             .delay = 0,
             .path = "path_boss_1",
             .shootPos = {{"gun",
                           {"BOSS001", "BOSS002", "BOSS003", "BOSS004", "BOSS005", "BOSS006"}}},
             .boss = true}}),
         B("fpoint_4_0_0", {150, 500},
           {E("521002", 0, "BYZ001", "Kong"), E("521002", 0.5, "BYZ001", "Kong"),
            E("521002", 1, "BYZ001", "Kong"), E("521002", 1.5, "BYZ001", "Kong")},
           12, 3)},
        // 2
        {{.formation = {"fpoint_1_0_0", {200, 320}},
          .list = {{.id = "521003",
                    .delay = 0,
                    .path = "path_boss_1",
                    .shootPos = {{"gun", {"BOSS101"}}},
                    .boss = true}},
          .boss = true},
         B("fpoint_8_t_b", {150, 0},
           {E("521004", 0, "BYZ001", "DF_101"), E("521004", 0.8, "BYZ001", "DF_101"),
            E("521004", 1.6, "BYZ001", "DF_101"), E("521004", 2.4, "BYZ001", "DF_101"),
            E("521005", 8, "BYZ002", "DF_102"), E("521005", 8.8, "BYZ002", "DF_102", UP),
            E("521005", 9.6, "BYZ002", "DF_102"), E("521005", 10.4, "BYZ002", "DF_102")},
           15)},

        // The body of the level.
        {dives("521004", "DF_171", {4})},
        {column("521006", {0, 0}, "DF_172", {0, 0, 0, 0}, {2})},
        {nine("521002", "DF_165", {5})},
        {G("Two_2", {300, 0},
           {E("521007", 1, "budongY003", "DF_162", "protect"),
            E("521007", 1, "budongY002", "DF_170")}),
         B("Eight_2", {0, 0}, swarm8("521005", "DF_117", {2, 2.5, 3, 3.5}), 8, 1)},
        {lineDown("521006", "DF_157")},
        {lineUp("521006", "DF_157", {3})},
        {eightFrom("521004", {200, 320}, "BY009", "BY010", "DF_155", "DF_165", {3})},
        {G("Four_2", {100, 0},
           {E("521008", 0, "budong006", "DF_172", "kill"), E("521008", 0, "budong006", "DF_170"),
            E("521006", 0.5, "budong001", "DF_140"), E("521006", 0.5, "budong001", "DF_141")})},
        {G("fpoint_1_0_0", {200, 320},
           {boss(
               "521009", "path_boss_2",
               {{"gun", {"BOSS203", "BOSS205"}}, {"gunUp", {"BOSS204"}}, {"gunDown", {"BOSS207"}}},
               3, ShootTracks{{"gun", {"BOSS211"}}, {"gunUp", {"BOSS213"}}}, "path_boss_2_angry")}),
         B("fpoint_4_0_0", {150, 140}, run("521002", {0, 0.5, 1, 1.5}, "BYZ002", "DF_117"), 12, 3)},
        {nineUp("521005", "DF_155", {5})},
        {G("Level1_08", {50, 0},
           {E("521006", 0, "Level1_11_1", "DF_171"), E("521006", 0, "Level1_11_2", "DF_171"),
            E("521008", 1, "budong006", "DF_154", UP), E("521008", 1, "budong006", "DF_174")})},
        {loops("521004", "521005", "DF_165", "DF_155", {8})},
        {G("Two_6", {-200, 0},
           {E("521007", 1, "budong105", "DF_151"), E("521007", 1, "budong104", "DF_173", UP)}),
         B("Eight_2", {0, 0}, swarm8("521005", "DF_117"), 9, 2)},
        {G("fpoint_1_0_0", {200, 320},
           {boss("521010", "path_boss_1",
                 {{"gun", {"BOSS101"}}, {"gunUp", {"BOSS006"}}, {"gunDown", {"BOSS004"}}}, 5,
                 ShootTracks{{"gun", {"BOSS211", "BOSS212"}},
                             {"gunUp", {"BOSS213"}},
                             {"gunDown", {"BOSS214"}}},
                 "path_boss_2_angry")}),
         B("Duo_2", {100, 0},
           join({swarm8("521005", "DF_117"),
                 {E("521008", 7, "BY021", "DF_154", UP), E("521008", 7, "BY022", "DF_154")}}),
           18, 4)},
    };
}

}  // namespace level
