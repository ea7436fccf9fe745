// Level 17: the first level over the last backdrop; enemy lasers become common. Waves 1 to 4
// open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds a script of fifteen waves without a boss. Lasers run through it: DF_122 arms all four
// enemies of wave 4 and returns in the closing column, and DF_173 appears in the middle beside a
// ring. That middle wave is also the only one with a branch group, which adds a swarm to the pair.
LevelScript level17() {
    // In wave 4 the delays 1, 0, 0, 1 bring the two ZZ001 enemies in a second before the outer two
    // listed; the last column uses the same rhythm. A list of delays goes by position, so
    // reordering the enemies of a group also changes who comes first.
    return {
        // 1
        {G("fpoint_4_0_0", {150, 500},
           {E("517001", 0, "BYZ001", "DF_102"), E("517001", 0.5, "BYZ001", "DF_102"),
            E("517001", 1, "BYZ001", "DF_102"), E("517001", 1.5, "BYZ001", "DF_102")})},
        // 2
        {G("fpoint_4_0_0", {150, 140},
           {E("517001", 0, "BYZ002", "DF_102"), E("517001", 0.5, "BYZ002", "DF_102"),
            E("517001", 1, "BYZ002", "DF_102"), E("517001", 1.5, "BYZ002", "DF_102")})},
        // 3
        {G("Two_6", {-200, 0},
           {E("517002", 1, "budong005", "DF_119"), E("517002", 2, "budong004", "DF_119")})},
        // 4
        {G("Level1_03", {100, 0},
           {E("517009", 1, "ZX001", "DF_122"), E("517009", 0, "ZZ001", "DF_122"),
            E("517009", 0, "ZZ001", "DF_122"), E("517009", 1, "ZX002", "DF_122")})},

        // Our own waves from here on.
        {dives("517003", "DF_155", {3})},
        {column("517004", {0, 0}, "DF_171", {0, 0, 0, 0}, {2})},
        {nine("517001", "DF_153")},
        {lineDown("517004", "DF_157")},
        {lineUp("517004", "DF_157", {2})},
        {G("Two_2", {300, 0},
           {E("517005", 1, "budongY003", "DF_173"),
            E("517005", 1, "budongY002", "DF_170", "protect")}),
         B("Eight_2", {0, 0}, swarm8("517003", "DF_117"), 9, 2)},
        {eightFrom("517006", {200, 320}, "BY007", "BY008", "DF_155", "DF_165", {3})},
        {G("Four_1", {100, 0},
           {E("517004", 0.5, "budong006", "DF_172"), E("517004", 0.5, "budong006", "DF_172"),
            E("517007", 0, "budong006", "DF_174"), E("517007", 0, "budong006", "DF_174", UP)})},
        {loops("517001", "517006", "DF_165", "DF_153")},
        {G("Level1_08", {50, 0},
           {E("517008", 0, "Level1_11_1", "DF_171"), E("517008", 0, "Level1_11_2", "DF_171"),
            E("517005", 1, "budong006", "DF_154", "kill"), E("517005", 1, "budong006", "DF_142")})},
        {column("517009", {100, 0}, "DF_122", {1, 0, 0, 1})},
    };
}

}  // namespace level
