// Level 6: a boss level whose three-bar boss turns angry. Waves 1 to 3 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Returns the level as sixteen waves in playing order, each with a main group and no branch.
// Ordinary groups lead up to the last wave, whose only entry is built by boss() instead of E().
// Because that entry sits in a main group, it makes the wave a boss wave. The boss starts with
// three health bars and carries a second set of tracks and a second path for when it turns angry.
LevelScript level6() {
    // Drop numbers count from 1 in the list a helper builds. eightFrom with {3} picks the third
    // BY009 entry: delay 1, track DF_101. lineDown runs its delays backwards, so its {3} is the
    // entry at 0.5 seconds. A tool other than an upgrade has to be named in E's last argument, as
    // "protect" is in the second Four_1 group.
    return {
        // 1
        {G("Four_1", {100, 0},
           {E("506001", 0, "LH002", "DF_102"), E("506001", 1, "LH002", "DF_102", UP),
            E("506001", 2, "LH002", "DF_102"), E("506001", 3, "LH002", "DF_102")})},
        // 2
        {G("fpoint_8_t_b", {150, 0},
           {E("506003", 0, "BY001", "Kong"), E("506003", 0.5, "BY001", "Kong"),
            E("506003", 1, "BY001", "Kong"), E("506003", 1.5, "BY001", "Kong", UP),
            E("506003", 2.5, "BY002", "DF_101"), E("506003", 3, "BY002", "DF_101"),
            E("506003", 3.5, "BY002", "DF_101"), E("506003", 4, "BY002", "DF_101")})},
        // 3
        {G("Two_3", {200, 0},
           {E("506008", 1, "budong006", "DF_149", UP), E("506008", 0, "LH002", "DF_149")})},

        // The body of the level.
        {dives("506002", "DF_102", {3})},
        {column("506004", {0, 0}, "DF_146", {0, 0, 0, 0}, {2})},
        {lineDown("506004", "DF_147", {3})},
        {lineUp("506004", "DF_147", {2})},
        {G("Four_2", {100, 0},
           {E("506005", 0, "budong006", "DF_142"), E("506005", 0, "budong006", "DF_142", UP),
            E("506004", 0.5, "budong001", "DF_140"), E("506004", 0.5, "budong001", "DF_141")})},
        {eightFrom("506003", {100, 320}, "BY009", "BY010", "DF_101", "Kong", {3})},
        {G("Two_2", {200, 0},
           {E("506008", 0, "budong006", "DF_149", UP), E("506008", 0, "budong006", "DF_133")})},
        {loops("506002", "506003", "DF_102", "DF_101", {4})},
        {G("Level1_08", {50, 0},
           {E("506004", 0, "Level1_11_1", "DF_146"), E("506004", 0, "Level1_11_2", "DF_146"),
            E("506005", 1, "budong006", "DF_133"), E("506005", 1, "budong006", "DF_133", UP)})},
        {file4("506002", {150, 500}, "BYZ001", "DF_117", {2})},
        {file4("506002", {150, 140}, "BYZ002", "DF_117", {3})},
        {G("Four_1", {100, 0},
           {E("506001", 0.5, "budong006", "DF_147"), E("506001", 0.5, "budong006", "DF_147"),
            E("506008", 0, "budong006", "DF_140", "protect"),
            E("506008", 0, "budong006", "DF_141")})},
        {G("fpoint_1_0_0", {200, 320},
           {boss("506010", "path_boss_1", {{"gun", {"BOSS202", "BOSS203"}}, {"gunUp", {"BOSS206"}}},
                 3, ShootTracks{{"gun", {"BOSS211"}}, {"gunDown", {"BOSS212"}}},
                 "path_boss_1_angry")})},
    };
}

}  // namespace level
