// Level 8: a boss level; its boss brings a branch group of small fighters. Waves 1 to 3 open it.
#include "data/level/LevelAuthoring.h"

namespace level {

// Returns the level as seventeen waves in playing order. All but the last fill only the main
// group. The last wave has two groups in its braces, and their order matters: the first becomes
// Wave::main with the boss, the second Wave::branch with the small fighters. The boss is placed
// once, while the branch is placed again and again as long as the wave lasts.
LevelScript level8() {
    // B takes the repeat time before the first delay: 14, 4 places the branch 4 seconds into the
    // boss wave, then at 18, 32 and so on, four fighters each time. Drop numbers count from 1 over
    // a helper's whole list: eightFrom with {6} reaches the second BY010 entry, which waits 0.5
    // seconds and fires DF_101, since even places take the second track.
    return {
        // 1
        {G("fpoint_4_0_0", {200, 320},
           {E("508001", 0, "BY008", "Kong"), E("508001", 0.5, "BY008", "Kong"),
            E("508001", 1, "BY008", "Kong"), E("508001", 1.5, "BY008", "Kong")})},
        // 2
        {G("fpoint_4_0_0", {200, 320},
           {E("508001", 0, "BY007", "Kong"), E("508001", 0.5, "BY007", "Kong", UP),
            E("508001", 1, "BY007", "Kong"), E("508001", 1.5, "BY007", "Kong")})},
        // 3
        {G("fpoint_8_0_0", {100, 320},
           {E("508001", 0, "BY009", "DF_101"), E("508001", 0.5, "BY009", "Kong"),
            E("508001", 1, "BY009", "DF_101", UP), E("508001", 1.5, "BY009", "Kong"),
            E("508001", 0, "BY010", "DF_101"), E("508001", 0.5, "BY010", "Kong"),
            E("508001", 1, "BY010", "DF_101"), E("508001", 1.5, "BY010", "Kong")})},

        // The body of the level.
        {column("508002", {0, 0}, "DF_146", {0, 0, 0, 0}, {2})},
        {dives("508004", "DF_102", {4})},
        {G("Two_6", {-200, 0},
           {E("508003", 1, "budong005", "DF_119"), E("508003", 2, "budong004", "DF_119", UP)})},
        {eightFrom("508004", {200, 320}, "BY009", "BY010", "DF_117", "DF_101", {6})},
        {lineDown("508002", "DF_147", {2})},
        {lineUp("508002", "DF_147", {3})},
        {G("Four_1", {100, 0},
           {E("508002", 0.5, "budong006", "DF_104"), E("508002", 0.5, "budong006", "DF_104"),
            E("508003", 0, "budong006", "DF_140", "protect"),
            E("508003", 0, "budong006", "DF_141")})},
        {loops("508001", "508004", "Kong", "DF_117", {4})},
        {G("Five_2", {100, 0}, run("508002", {0, 0.2, 0.4, 0.6, 0.8}, "LH002", "DF_116", {3}))},
        {G("triangle_Z", {100, 0},
           {E("508005", 1, "budong001", "DF_145", UP), E("508002", 0, "ZS01", "DF_116"),
            E("508002", 0, "ZX01", "DF_116")})},
        {pincer("508004", "DF_101", {1})},
        {G("Four_2", {100, 0},
           {E("508005", 0, "budong006", "DF_142"), E("508005", 0, "budong006", "DF_142", "kill"),
            E("508003", 0.5, "budong001", "DF_140"), E("508003", 0.5, "budong001", "DF_141")})},
        {G("Level1_08", {50, 0},
           {E("508002", 0, "Level1_11_1", "DF_146"), E("508002", 0, "Level1_11_2", "DF_146"),
            E("508003", 1, "budong006", "DF_133"), E("508003", 1, "budong006", "DF_133", UP)})},
        {G("fpoint_1_0_0", {200, 320},
           {boss("508010", "path_boss_1", {{"gun", {"BOSS201", "BOSS205"}}, {"gunUp", {"BOSS206"}}},
                 3, ShootTracks{{"gun", {"BOSS212"}}, {"gunDown", {"BOSS214"}}},
                 "path_boss_1_angry")}),
         B("fpoint_4_0_0", {150, 500}, run("508004", {0, 0.5, 1, 1.5}, "BYZ001", "Kong"), 14, 4)},
    };
}

}  // namespace level
