// Level 0: a load test that no level names: ten waves of nine on the same path and track.
#include "data/level/LevelAuthoring.h"

namespace level {

LevelScript level0() {
    LevelScript script;
    for (int w = 0; w < 10; ++w)
        script.push_back({G(
            "frect_3x3_201x201", {0, 640},
            run("530001", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "path_performance", "track_performance"))});
    return script;
}

}  // namespace level
