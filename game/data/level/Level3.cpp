// Level 3: a short level of files and pairs. Waves 1 to 3 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Returns the level as eleven waves, played in the order written. Each braced item fills the main
// group of one Wave and leaves its branch empty, so no group here is placed repeatedly. Recurring
// patterns come from the LevelAuthoring.h helpers; the other groups are spelled out with G and E.
LevelScript level3() {
    // Numbers in a helper's last braces count its finished list from 1: dives with {5} gives the
    // upgrade to index 4, the first BYZ004 entry. dives and loops index directly, so theirs must
    // stay within 1 to 8.
    return {
        // 1
        {G("fpoint_8_rt_rb2", {-400, 0},
           {E("503001", 0, "Xia001", "Kong", UP), E("503001", 0.5, "Xia001", "Kong", UP),
            E("503001", 1, "Xia001", "Kong"), E("503001", 1.5, "Xia001", "Kong"),
            E("503001", 0, "Shang001", "Kong"), E("503001", 0.5, "Shang001", "Kong"),
            E("503001", 1, "Shang001", "Kong", UP), E("503001", 1.5, "Shang001", "Kong", UP)})},
        // 2
        {G("fpoint_4_0_0", {0, -60},
           {E("503004", 0, "BY003", "Kong"), E("503004", 0.5, "BY003", "Kong"),
            E("503004", 1, "BY003", "Kong"), E("503004", 1.5, "BY003", "Kong")})},
        // 3
        {G("Two_2", {200, 0},
           {E("503003", 1, "LH002", "DF_120", UP), E("503003", 2, "LH002", "DF_120")})},

        // The body of the level.
        {column("503002", {0, 0}, "DF_102", {0, 0, 0, 0}, {2})},
        {dives("503001", "DF_101", {5})},
        {G("Level1_05", {0, 0},
           {E("503002", 0, "ZS01", "DF_116", UP), E("503002", 0, "ZX01", "DF_116")})},
        {lineDown("503002", "DF_117", {2})},
        {G("Two_3", {200, 0}, run("503003", {0, 1}, "LH002", "DF_120", {2}))},
        {loops("503004", "503001", "DF_101", "Kong", {3})},
        {lineUp("503002", "DF_117", {3})},
        {G("Four_1", {100, 0},
           {E("503002", 0.5, "budong006", "DF_104"), E("503002", 0.5, "budong006", "DF_104"),
            E("503005", 0, "budong006", "DF_105", UP), E("503005", 0, "budong006", "DF_106")})},
    };
}

}  // namespace level
