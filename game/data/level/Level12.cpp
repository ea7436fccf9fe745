// Level 12: a boss level; the boss carries lasers and a branch group. Waves 1 to 4 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds the script of a level of eighteen waves that ends in a boss fight. The first two waves
// send the same enemy with gentle fire along an upper and a lower path, and later waves bring
// rings, aimed bursts and crossing fans. Common shapes come from shared helpers such as dives and
// column, while mixed groups are spelled out enemy by enemy. A fresh script is returned by value
// on each call, so a caller may change its copy freely.
LevelScript level12() {
    // The outer braces hold the waves in order, and each inner pair holds the groups of one wave.
    // Only the last wave has two: the boss and a branch group, which must stay inside the same
    // braces, or it would become a wave of its own. The boss's second set of tracks names "gun"
    // and "gunUp" but not "gunDown".
    return {
        // 1
        {G("fpoint_4_0_0", {150, 500},
           {E("512001", 0, "BYZ001", "Kong"), E("512001", 0.5, "BYZ001", "Kong"),
            E("512001", 1, "BYZ001", "Kong"), E("512001", 1.5, "BYZ001", "Kong")})},
        // 2
        {G("fpoint_4_0_0", {150, 140},
           {E("512001", 0, "BYZ002", "Kong"), E("512001", 0.5, "BYZ002", "Kong"),
            E("512001", 1, "BYZ002", "Kong"), E("512001", 1.5, "BYZ002", "Kong")})},
        // 3
        {G("Two_6", {-200, 0},
           {E("512002", 1, "budong005", "DF_119"), E("512002", 2, "budong004", "DF_119")})},
        // 4
        {G("Level1_03", {0, 0},
           {E("512003", 1, "ZX001", "DF_118"), E("512003", 0, "ZZ001", "DF_104"),
            E("512003", 0, "ZZ001", "DF_104"), E("512003", 1, "ZX002", "DF_118")})},

        // The body of the level.
        {dives("512004", "DF_155", {4})},
        {nine("512001", "DF_117", {5})},
        {lineDown("512005", "DF_153")},
        {lineUp("512005", "DF_153", {2})},
        {G("Two_3", {200, 0},
           {E("512006", 1, "budongY003", "DF_142", UP), E("512006", 1, "budongY002", "DF_149")})},
        {eightFrom("512004", {100, 320}, "BY009", "BY010", "DF_117", "DF_101", {6})},
        {G("Five_1", {100, 0}, run("512005", {0, 0, 0.5, 1, 1}, "LH002", "DF_118", {3}))},
        {G("Four_2", {100, 0},
           {E("512006", 0, "budong006", "DF_151", "protect"), E("512006", 0, "budong006", "DF_151"),
            E("512003", 0.5, "budong001", "DF_140"), E("512003", 0.5, "budong001", "DF_141")})},
        {loops("512001", "512004", "DF_117", "DF_155", {8})},
        {nineUp("512004", "DF_101", {5})},
        {G("Level1_08", {50, 0},
           {E("512005", 0, "Level1_11_1", "DF_153"), E("512005", 0, "Level1_11_2", "DF_153"),
            E("512006", 1, "budong006", "DF_133", UP), E("512006", 1, "budong006", "DF_145")})},
        {G("Two_6", {-200, 0},
           {E("512002", 1, "budong005", "DF_122"), E("512002", 2, "budong004", "DF_119", "kill")})},
        {column("512003", {0, 0}, "DF_118", {1, 0, 0, 1}, {2})},
        {G("fpoint_1_0_0", {200, 320},
           {boss(
               "512010", "path_boss_2",
               {{"gun", {"BOSS202", "BOSS205"}}, {"gunUp", {"BOSS204"}}, {"gunDown", {"BOSS206"}}},
               4, ShootTracks{{"gun", {"BOSS212"}}, {"gunUp", {"BOSS213"}}}, "path_boss_2_angry")}),
         B("fpoint_4_0_0", {150, 500}, run("512004", {0, 0.5, 1, 1.5}, "BYZ001", "DF_117"), 12, 4)},
    };
}

}  // namespace level
