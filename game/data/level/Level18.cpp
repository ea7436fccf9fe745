// Level 18: level 14's shape with tougher monsters, more branch groups and a stronger boss.
// Waves 1 and 2 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds a script of sixteen waves ending in a boss. Three waves carry a branch group beside their
// main group: two with swarms, and the last with a file of four that accompanies the boss. The
// enemies' fire leans on the dense tracks, such as the turning cross DF_172 and the paired fans
// DF_140 and DF_141, which are given to two neighbours so that their shots cross.
LevelScript level18() {
    // Wave 1 comes in threes, at 0, 0.25 and 0.5. In wave 2 the two files swap roles halfway: at 0
    // and 0.5 the BY009 enemy has the aimed fan DF_117 and its BY010 partner has Kong, and at 1
    // and 1.5 it is the other way round, so each pair has just one fan. The boss lists two tracks
    // for "gun" in both of its sets.
    return {
        // 1
        {G("Nine_1", {100, 0},
           {E("518001", 0, "XZ01", "DF_102"), E("518001", 0, "XZ01", "DF_102"),
            E("518001", 0, "XZ01", "DF_102"), E("518001", 0.25, "XZ01", "DF_102"),
            E("518001", 0.25, "XZ01", "DF_102"), E("518001", 0.25, "XZ01", "DF_102"),
            E("518001", 0.5, "XZ01", "DF_102"), E("518001", 0.5, "XZ01", "DF_102"),
            E("518001", 0.5, "XZ01", "DF_102")})},
        // 2
        {G("fpoint_8_0_0", {200, 320},
           {E("518002", 0, "BY009", "DF_117"), E("518002", 0.5, "BY009", "DF_117"),
            E("518002", 1, "BY009", "Kong", UP), E("518002", 1.5, "BY009", "Kong"),
            E("518002", 0, "BY010", "Kong"), E("518002", 0.5, "BY010", "Kong"),
            E("518002", 1, "BY010", "DF_117"), E("518002", 1.5, "BY010", "DF_117")})},

        // The body of the level.
        {dives("518002", "DF_171", {4})},
        {column("518003", {0, 0}, "DF_172", {0, 0, 0, 0}, {2})},
        {nineUp("518001", "DF_155", {5})},
        {G("Two_6", {-200, 0},
           {E("518004", 1, "budong105", "DF_151"), E("518004", 1, "budong104", "DF_173", UP)}),
         B("Eight_2", {0, 0}, swarm8("518002", "Kong"), 8, 1)},
        {lineDown("518003", "DF_157")},
        {lineUp("518003", "DF_157", {2})},
        {G("Six_2", {100, 0}, run("518003", {0, 0, 0, 0.5, 0.5, 0.5}, "LH002", "DF_171", {3}))},
        {eightFrom("518002", {200, 320}, "BY009", "BY010", "DF_155", "DF_165", {6})},
        {G("Four_2", {100, 0},
           {E("518005", 0, "budong006", "DF_170", "protect"), E("518005", 0, "budong006", "DF_172"),
            E("518003", 0.5, "budong001", "DF_140"), E("518003", 0.5, "budong001", "DF_141")})},
        {nine("518001", "DF_165")},
        {loops("518002", "518001", "DF_153", "DF_155", {4})},
        {G("Level1_08", {50, 0},
           {E("518003", 0, "Level1_11_1", "DF_171"), E("518003", 0, "Level1_11_2", "DF_171"),
            E("518004", 1, "budong006", "DF_154", UP), E("518004", 1, "budong006", "DF_174")})},
        {G("Two_2", {300, 0},
           {E("518005", 1, "budongY003", "DF_162", "kill"),
            E("518005", 1, "budongY002", "DF_173")}),
         B("Eight_2", {0, 0}, swarm8("518002", "DF_117"), 9, 2)},
        {G("fpoint_1_0_0", {200, 320},
           {boss(
               "518010", "path_boss_2",
               {{"gun", {"BOSS001", "BOSS005"}}, {"gunUp", {"BOSS003"}}, {"gunDown", {"BOSS006"}}},
               5, ShootTracks{{"gun", {"BOSS212", "BOSS214"}}, {"gunUp", {"BOSS213"}}},
               "path_boss_2_angry")}),
         B("fpoint_4_0_0", {150, 500}, run("518001", {0, 0.5, 1, 1.5}, "BYZ001", "DF_117"), 12, 4)},
    };
}

}  // namespace level
