// Level 13: the first level over the fourth backdrop, with splitting and homing fire. Waves 1
// to 3 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Builds a script of fourteen waves with one group each, and no boss or branch group. It opens
// with files of a single enemy type, then mixes types within a group so that different tracks
// overlap. Homing orbs come in with DF_149 in the middle, and the bursting orbs DF_133 and DF_154
// are kept for the last wave.
LevelScript level13() {
    // Waves 1 and 2 share formation, offset and track and differ in path. In wave 3 the delays
    // start again at 0 for the fifth enemy, so two files of four run at once on BY009 and BY010, a
    // pair every half second, with DF_117 and Kong alternating along both.
    return {
        // 1
        {G("fpoint_4_0_0", {200, 320},
           {E("513001", 0, "BY008", "DF_102"), E("513001", 0.5, "BY008", "DF_102"),
            E("513001", 1, "BY008", "DF_102"), E("513001", 1.5, "BY008", "DF_102")})},
        // 2
        {G("fpoint_4_0_0", {200, 320},
           {E("513001", 0, "BY007", "DF_102"), E("513001", 0.5, "BY007", "DF_102", UP),
            E("513001", 1, "BY007", "DF_102"), E("513001", 1.5, "BY007", "DF_102")})},
        // 3
        {G("fpoint_8_0_0", {200, 320},
           {E("513001", 0, "BY009", "DF_117"), E("513001", 0.5, "BY009", "Kong"),
            E("513001", 1, "BY009", "DF_117", UP), E("513001", 1.5, "BY009", "Kong"),
            E("513001", 0, "BY010", "DF_117"), E("513001", 0.5, "BY010", "Kong"),
            E("513001", 1, "BY010", "DF_117"), E("513001", 1.5, "BY010", "Kong")})},

        // Our own waves from here on.
        {column("513002", {0, 0}, "DF_155", {0, 0, 0, 0}, {2})},
        {dives("513004", "DF_153")},
        {G("Two_6", {-200, 0},
           {E("513003", 1, "budong005", "DF_151"), E("513003", 2, "budong004", "DF_119", UP)})},
        {nine("513001", "DF_117", {5})},
        {lineDown("513002", "DF_157")},
        {lineUp("513002", "DF_157", {3})},
        {G("Four_1", {100, 0},
           {E("513002", 0.5, "budong006", "DF_153"), E("513002", 0.5, "budong006", "DF_153"),
            E("513005", 0, "budong006", "DF_165", "protect"),
            E("513005", 0, "budong006", "DF_149")})},
        {eightFrom("513004", {100, 320}, "BY007", "BY008", "DF_155", "DF_117", {3})},
        {G("Two_2", {300, 0},
           {E("513005", 1, "budongY003", "DF_162"),
            E("513005", 1, "budongY002", "DF_142", "kill")})},
        {loops("513001", "513004", "DF_117", "DF_153")},
        {G("Level1_08", {50, 0},
           {E("513002", 0, "Level1_11_1", "DF_155"), E("513002", 0, "Level1_11_2", "DF_155"),
            E("513003", 1, "budong006", "DF_133", UP), E("513003", 1, "budong006", "DF_154")})},
    };
}

}  // namespace level
