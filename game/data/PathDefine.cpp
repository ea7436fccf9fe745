// The movement-path table. Starting points are given as (x right of the screen's right edge,
// y) of the slots the level scripts put each path's enemies on; every path brings its enemy
// onto the screen.
#include "data/PathDefine.h"

namespace {

// Shorthands for the common segment shapes.
PathSegment fly(float direction, float speed, float time) {
    return {.direction = direction, .speed = speed, .time = time};
}
PathSegment flyOn(float direction, float speed) { return {.direction = direction, .speed = speed}; }
PathSegment flyThenFire(float direction, float speed, float time) {
    return {.direction = direction, .speed = speed, .time = time, .ready = true};
}
PathSegment flyStop(float direction, float speed, float time, float delay, bool ready = false) {
    return {.direction = direction, .speed = speed, .time = time, .ready = ready, .delay = delay};
}
// A standing segment that starts firing at once and then waits.
PathSegment standAndFire(float delay) {
    return {.direction = 0, .speed = 0, .time = 0, .ready = true, .delay = delay};
}
// Keeps the current velocity and turns at `aspeed` degrees per second.
PathSegment turn(float aspeed, float time, bool ready = false) {
    return {.aspeed = aspeed, .time = time, .ready = ready};
}

PathTable build() {
    PathTable t;

    // Examples of the form.
    t["path_lb"] = {{flyThenFire(225, 500, 0.5)}};
    t["path_rt"] = {{flyThenFire(135, 500, 0.5)}};
    t["example"] = {{{.direction = 180,
                      .speed = 100,
                      .aspeed = 0,
                      .ease = PathEase{0, 100},
                      .time = 1,
                      .ready = true,
                      .delay = 0}},
                    PathLoop{1, 1, 1}};
    // The load test's path, from the nine slots of a 3 x 3 grid above the top right corner:
    // in, a wobble run three times, out to the left.
    t["path_performance"] = {{fly(225, 500, 1.4), flyThenFire(180, 300, 1.0), fly(270, 200, 0.5),
                              fly(90, 200, 0.5), fly(180, 300, 1.0), flyOn(180, 400)},
                             PathLoop{3, 4, 3}};

    // Stop-and-fire paths ("budong": standing still while firing).
    t["budong001"] = {{flyStop(180, 400, 1, 1), standAndFire(10), flyStop(180, 800, 5, 1)}};
    t["budong002"] = {{flyStop(270, 1200, 0.5, 0), standAndFire(10), flyStop(180, 800, 5, 1)}};
    t["budong003"] = {{flyStop(90, 1200, 0.5, 0), standAndFire(10), flyStop(180, 800, 5, 1)}};
    t["budong004"] = {{flyStop(90, 1200, 0.5, 0), flyStop(270, 50, 1, 0, true)}};
    // budong004 from above: drops 600 from (-200, 800), rises 50, then stands and fires.
    t["budong005"] = {{flyStop(270, 1200, 0.5, 0), flyStop(90, 50, 1, 0, true)}};
    // In from the right (x 100 to 250), a long stand while firing, then off to the left.
    t["budong006"] = {{flyStop(180, 500, 1.0, 0.5), standAndFire(8), flyOn(180, 600)}};
    t["budong104"] = {
        {flyStop(90, 1200, 0.5, 1), standAndFire(3), fly(180, 600, 1), fly(0, 600, 1)},
        PathLoop{2, 4, std::nullopt}};
    t["budong105"] = {
        {flyStop(270, 1200, 0.5, 1), standAndFire(3), fly(180, 600, 1), fly(0, 600, 1)},
        PathLoop{2, 4, std::nullopt}};
    // In from the right, then up and down for ever while firing: (200, 370) or (300, 400)
    // swings over 250..490, (200, 270) or (300, 240) over 150..390.
    t["budongY002"] = {
        {flyStop(180, 600, 1.0, 0.5), flyThenFire(90, 120, 1.0), fly(270, 120, 2), fly(90, 120, 2)},
        PathLoop{3, 4, std::nullopt}};
    t["budongY003"] = {{flyStop(180, 600, 1.0, 0.5), flyThenFire(270, 120, 1.0), fly(90, 120, 2),
                        fly(270, 120, 2)},
                       PathLoop{3, 4, std::nullopt}};

    // Come in, stop to fire, go back out to the right.
    t["LH001"] = {{flyStop(180, 400, 1.5, 2.0, true), flyOn(0, 300)}};
    t["LH002"] = {{flyStop(180, 400, 1.8, 2.5, true), flyOn(0, 350)}};
    t["LH003"] = {{flyStop(180, 450, 1.6, 2.0, true), flyOn(150, 350)}};

    // Half-loops: in from the right at 500 (or 140), down (or up) round, back out to the right.
    t["BYZ001"] = {{flyThenFire(180, 350, 1.2), turn(90, 2)}};
    t["BYZ002"] = {{flyThenFire(180, 350, 1.2), turn(-90, 2)}};
    // Dives from above and below the right edge, levelling out to the left.
    t["BYZ003"] = {{flyThenFire(225, 400, 1.0), turn(-45, 1)}};
    t["BYZ004"] = {{flyThenFire(135, 400, 1.0), turn(45, 1)}};

    // Straight runs to the left with a slight drift.
    t["BY001"] = {{flyThenFire(180, 300, 1.5), flyOn(200, 300)}};
    t["BY002"] = {{flyThenFire(180, 300, 1.5), flyOn(160, 300)}};
    t["BY003"] = {{flyThenFire(120, 350, 1.2), flyOn(180, 300)}};
    // From (200, 320): left, then curving down (007) or up (008) and out.
    t["BY007"] = {{fly(180, 400, 1.0), turn(60, 1.5, true)}};
    t["BY008"] = {{fly(180, 400, 1.0), turn(-60, 1.5, true)}};
    // From (100 or 200, 320): shallow climb (009) or dive (010) across the screen.
    t["BY009"] = {{flyThenFire(165, 380, 2.0), flyOn(180, 380)}};
    t["BY010"] = {{flyThenFire(195, 380, 2.0), flyOn(180, 380)}};
    // From above (019) or below (020) the left part of the screen: in, then a turn to the right.
    t["BY019"] = {{flyThenFire(270, 350, 1.5), turn(60, 1.5)}};
    t["BY020"] = {{flyThenFire(90, 350, 1.5), turn(-60, 1.5)}};
    // From (-900, 700) and (-900, -60): in, stand and fire, then off to the right.
    t["BY021"] = {{flyStop(270, 250, 2.0, 4.0, true), flyOn(0, 300)}};
    t["BY022"] = {{flyStop(90, 250, 2.0, 4.0, true), flyOn(0, 300)}};

    // From (-300, 750) down and round to the left; from (-300, -110) up and round.
    t["Xia001"] = {{fly(270, 400, 0.6), turn(-90, 1, true)}};
    t["Shang001"] = {{fly(90, 400, 0.6), turn(90, 1, true)}};

    // The nine of Nine_1 (or Six_3) diagonally down into the screen, a pause, out to the left;
    // XZ02 the same for Nine_2 from below.
    t["XZ01"] = {{flyStop(225, 450, 1.9, 1.5, true), flyOn(180, 350)}};
    t["XZ02"] = {{flyStop(135, 450, 1.9, 1.5, true), flyOn(180, 350)}};

    // A zigzag to the left.
    t["Z001"] = {{flyThenFire(180, 380, 0.6), fly(210, 380, 0.6), fly(150, 380, 0.6)},
                 PathLoop{2, 3, std::nullopt}};

    // From (100 or 200, 160) in, a pause, then up and away; ZX01 from 480 down and away.
    t["ZS01"] = {{flyStop(180, 400, 1.5, 1, true), flyOn(120, 300)}};
    t["ZX01"] = {{flyStop(180, 400, 1.5, 1, true), flyOn(240, 300)}};

    // The column: the middle two straight on, the lowest (ZX001) and highest (ZX002) parting.
    t["ZZ001"] = {{flyStop(180, 300, 2.0, 2, true), flyOn(180, 300)}};
    t["ZX001"] = {{flyStop(180, 300, 2.0, 2, true), flyOn(210, 300)}};
    t["ZX002"] = {{flyStop(180, 300, 2.0, 2, true), flyOn(150, 300)}};

    // Swoops from (100 or 150, 370) up and round, and from 270 down and round.
    t["Level1_11_1"] = {{flyThenFire(180, 400, 1.2), turn(-120, 1.5)}};
    t["Level1_11_2"] = {{flyThenFire(180, 400, 1.2), turn(120, 1.5)}};

    // Bosses from (200, 320): in slowly, then up and down about mid-height; the angry halves
    // swing faster and wider.
    t["path_boss_1"] = {
        {flyThenFire(180, 180, 2.5), fly(90, 80, 1.5), fly(270, 80, 3), fly(90, 80, 1.5)},
        PathLoop{2, 4, std::nullopt}};
    t["path_boss_1_angry"] = {{fly(90, 200, 0.6), fly(270, 200, 1.2), fly(90, 200, 0.6)},
                              PathLoop{1, 3, std::nullopt}};
    // A boss that also comes forward and backs off.
    t["path_boss_2"] = {{flyThenFire(180, 180, 2.5), fly(135, 100, 1.2), fly(225, 100, 1.2),
                         fly(315, 100, 1.2), fly(45, 100, 1.2)},
                        PathLoop{2, 5, std::nullopt}};
    t["path_boss_2_angry"] = {{fly(90, 240, 0.6), fly(200, 120, 1.0), fly(270, 240, 1.2),
                               fly(20, 120, 1.0), fly(90, 240, 0.6)},
                              PathLoop{1, 5, std::nullopt}};
    return t;
}

}  // namespace

namespace PathDefine {

const PathTable& all() {
    static const PathTable table = build();
    return table;
}

const MovePath* find(std::string_view id) {
    const auto& t = all();
    auto it = t.find(id);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace PathDefine
