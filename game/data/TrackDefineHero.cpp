// The hero models' tracks: main guns ("hero", "JGhero"), homing missiles ("follow") and the
// wings' guns ("Fuyou"), four fire-power levels each.
#include "data/TrackTables.h"

namespace {

const char* const kHeroBullet = "zd_hero_1.png";
const char* const kHeroBolt = "zd_hero_2.png";
const char* const kHeroPlasma = "zd_hero_3.png";
const char* const kMissile = "zd_missile.png";
const char* const kWingBullet = "zd_wing.png";

// A stream of parallel bullets to the right, for ever.
BulletTrack stream(int line, float space, float angle, float time, const char* image, float speed) {
    return {{.direction = 0,
             .line = line,
             .space = space,
             .angle = angle,
             .count = 0,
             .time = time,
             .bullet = {.image = image, .speed = speed}}};
}

// Two missiles launched backwards from 150 units behind the gun, one curving up and one
// down, that home in on an enemy once they have turned; both leave every `time` seconds.
// `line` > 1 launches several of each, `space` apart.
BulletTrack missiles(float time, int line, float space, float speed) {
    return {{.x = -150,
             .direction = 180,
             .line = line,
             .space = space,
             .count = 1,
             .time = time,
             .bullet = {.image = kMissile, .speed = speed, .follow = BulletFollow{-360, 0}}},
            // Time 0: fires at the start of each cycle, in the same frame as the first.
            {.x = -150,
             .direction = 180,
             .line = line,
             .space = space,
             .count = 1,
             .time = 0,
             .bullet = {.image = kMissile, .speed = speed, .follow = BulletFollow{360, 360}}}};
}

// A beam to the right that shines without pause, `y` above the gun.
TrackEntry beam(float y, float dtime) {
    return {.y = y,
            .direction = "laser",
            .line = 1,
            .bullet = {
                .image = "jg_hero.png", .speed = 1000, .head = "jg_hero_head.png", .dtime = dtime}};
}

}  // namespace

void addHeroTracks(TrackTable& t) {
    // "UCQZ": parallel streams.
    t["hero0"] = stream(2, 14, 0, 0.12f, kHeroBullet, 1500);
    t["hero1"] = stream(3, 12, 0, 0.11f, kHeroBullet, 1500);
    t["hero2"] = stream(4, 12, 3, 0.10f, kHeroBullet, 1600);
    t["hero3"] = stream(6, 10, 4, 0.08f, kHeroBolt, 1700);
    t["follow1"] = missiles(2.5f, 1, 0, 500);
    t["follow2"] = missiles(2.0f, 1, 0, 520);
    t["follow3"] = missiles(1.6f, 2, 24, 540);
    t["follow4"] = missiles(1.0f, 2, 24, 560);
    t["Fuyou21"] = stream(1, 0, 0, 0.30f, kWingBullet, 1200);
    t["Fuyou22"] = stream(1, 0, 0, 0.25f, kWingBullet, 1200);
    t["Fuyou23"] = stream(1, 0, 0, 0.20f, kWingBullet, 1300);
    t["Fuyou24"] = stream(2, 8, 0, 0.15f, kWingBullet, 1400);

    // "ANGELQZ": widening fans from one point.
    t["hero8"] = stream(3, 0, 8, 0.14f, kHeroPlasma, 1300);
    t["hero9"] = stream(5, 0, 8, 0.13f, kHeroPlasma, 1300);
    t["hero10"] = stream(7, 0, 7, 0.12f, kHeroPlasma, 1400);
    t["hero11"] = stream(9, 0, 6, 0.09f, kHeroPlasma, 1500);
    t["follow11"] = missiles(2.2f, 1, 0, 500);
    t["follow12"] = missiles(1.8f, 1, 0, 520);
    t["follow13"] = missiles(1.4f, 2, 24, 540);
    t["follow14"] = missiles(0.9f, 2, 24, 560);
    t["Fuyou41"] = stream(2, 0, 10, 0.35f, kWingBullet, 1100);
    t["Fuyou42"] = stream(2, 0, 10, 0.30f, kWingBullet, 1100);
    t["Fuyou43"] = stream(3, 0, 10, 0.25f, kWingBullet, 1200);
    t["Fuyou44"] = stream(3, 0, 10, 0.18f, kWingBullet, 1300);

    // "TOLVEK": beams. Each beam is an entry of its own, so that switching a level off puts
    // out every beam of that level.
    t["JGhero1"] = {beam(0, 0.07f)};
    t["JGhero2"] = {beam(0, 0.06f)};
    t["JGhero3"] = {beam(-12, 0.07f), beam(12, 0.07f)};
    t["JGhero4"] = {beam(-20, 0.06f), beam(0, 0.06f), beam(20, 0.06f)};
    t["follow21"] = missiles(2.5f, 1, 0, 500);
    t["follow22"] = missiles(2.0f, 1, 0, 520);
    t["follow23"] = missiles(1.6f, 1, 0, 540);
    t["follow24"] = missiles(1.2f, 2, 24, 560);
    t["Fuyou11"] = stream(1, 0, 0, 0.30f, kWingBullet, 1200);
    t["Fuyou12"] = stream(1, 0, 0, 0.25f, kWingBullet, 1200);
    t["Fuyou13"] = stream(2, 8, 0, 0.25f, kWingBullet, 1300);
    t["Fuyou14"] = stream(2, 8, 0, 0.18f, kWingBullet, 1400);
}
