// Level 2: the first boss level. Waves 1 to 4 open it; the rest build up to a two-bar boss.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds a script of sixteen waves, one group each, that leads up to a boss. The fire stays light:
// single shots, small fans and short bursts, with the ring DF_105 as the densest pattern before
// the boss.
LevelScript level2() {
    // The two file4 waves in the second half reuse the offsets and paths of waves 1 and 2 but swap
    // Kong for the faster DF_101, so move them together if the routes should keep matching. In the
    // last triangle the DF_105 enemy is listed first yet has delay 2, so it follows the other two.
    // The boss is given one set of tracks and no angry path.
    return {
        // 1
        {G("fpoint_4_0_0", {150, 500},
           {E("502001", 0, "BYZ001", "Kong"), E("502001", 0.5, "BYZ001", "Kong", UP),
            E("502001", 1, "BYZ001", "Kong"), E("502001", 1.5, "BYZ001", "Kong")})},
        // 2
        {G("fpoint_4_0_0", {150, 140},
           {E("502001", 0, "BYZ002", "Kong"), E("502001", 0.5, "BYZ002", "Kong"),
            E("502001", 1, "BYZ002", "Kong", UP), E("502001", 1.5, "BYZ002", "Kong")})},
        // 3
        {G("Two_3", {200, 0},
           {E("502002", 1, "LH002", "DF_102"), E("502002", 2, "LH002", "DF_102", UP)})},
        // 4
        {G("Level1_03", {0, 0},
           {E("502003", 0, "ZX001", "DF_101"), E("502003", 0, "ZZ001", "DF_101"),
            E("502003", 0, "ZZ001", "DF_101", UP), E("502003", 0, "ZX002", "DF_101")})},

        // The body of the level.
        {lineDown("502004", "DF_102", {3})},
        {dives("502001", "Kong", {4})},
        {G("triangle_Z", {200, 0}, run("502002", {1, 2, 3}, "LH002", "DF_116", {2}))},
        {loops("502001", "502003", "Kong", "DF_101", {8})},
        {lineUp("502004", "DF_102", {3})},
        {G("Two_2", {200, 0}, run("502005", {0, 0}, "budong006", "DF_105", {1}))},
        {column("502003", {100, 0}, "DF_101", {0, 0.5, 1, 1.5}, {2})},
        {file4("502001", {150, 500}, "BYZ001", "DF_101", {2})},
        {file4("502001", {150, 140}, "BYZ002", "DF_101", {3})},
        {G("Level1_08", {0, 0},
           {E("502004", 0, "Level1_11_1", "DF_102"), E("502004", 0, "Level1_11_2", "DF_102"),
            E("502005", 2, "budong001", "DF_104", UP), E("502005", 2, "budong001", "DF_104")})},
        {G("triangle_Z", {100, 0},
           {E("502005", 2, "budong001", "DF_105", UP), E("502002", 0, "ZS01", "DF_116"),
            E("502002", 0, "ZX01", "DF_116")})},
        {G("fpoint_1_0_0", {200, 320},
           {boss("502010", "path_boss_1", {{"gun", {"BOSS201"}}, {"gunUp", {"BOSS202"}}}, 2)})},
    };
}

}  // namespace level
