// The bosses' tracks: BOSS0xx and BOSS101 for the last level's two bosses, BOSS2xx for the
// bosses of the earlier boss levels (BOSS211 onwards are the angry halves).
#include "data/TrackTables.h"

using namespace track_parts;

namespace {

// Adds the bosses' firing patterns to the shared track table. addBossTracks assigns by key into
// the map it is given, so an id already there is replaced. Fixed patterns are written in place,
// sweeps come from sweepTrack, and patterns that mix or compute entries are gathered in a local
// track first.
const char* const kBossOrb = "boss4001.png";
const char* const kBossSpike = "boss4002.png";
const float kLaserSpeed = 1000;

}  // namespace

void addBossTracks(TrackTable& t) {
    // Twenty bullets 18 degrees apart close a full ring, 20 x 18 = 360; changing one number means
    // changing the other.
    t["BOSS001"] = {
        {.direction = 180, .line = 20, .angle = 18, .time = 3.0, .bullet = bullet(kBossOrb, 170)}};
    t["BOSS002"] = {{.direction = 180,
                     .line = 5,
                     .angle = 10,
                     .count = 3,
                     .time = 0.2,
                     .edelay = 2.0,
                     .bullet = bullet(kBossSpike, 340, true)}};
    // Nine steps from 120 to 240 lie 15 degrees apart, and only the last carries the 1.8 s pause.
    t["BOSS003"] = sweepTrack(120, 240, 9, 0.1f, 1.8f, bullet(kBigOrb, 260));
    t["BOSS004"] = {laser(kLaserSpeed, 1, 0, 2.0, 3.5, 0.3)};
    // Both stage times count from the start of their own carrier: the shot breaks into 4 after 1.0
    // s, and each child into 3 after 0.8 s more, leaving 12 bullets.
    t["BOSS005"] = {
        {.direction = 180,
         .time = 4.0,
         .bullet = {
             .image = kSplitter,
             .speed = 160,
             .split = {{.image = kBigOrb, .time = 1.0, .line = 4, .angle = 90, .speed = 200},
                       {.image = kOrb, .time = 0.8, .line = 3, .angle = 20, .speed = 240}}}}};
    // A mirrored pair: 150 turns up to 210 and 210 turns down to 150, each taking 1 s at 60
    // degrees per second before homing. The second entry's time of 0 fires it together with the
    // first.
    t["BOSS006"] = {
        {.direction = 150,
         .time = 3.0,
         .bullet = {.image = kBossSpike, .speed = 240, .follow = BulletFollow{60, 210}}},
        {.direction = 210,
         .time = 0,
         .bullet = {.image = kBossSpike, .speed = 240, .follow = BulletFollow{-60, 150}}}};
    {
        BulletTrack last = {{.direction = 180,
                             .line = 24,
                             .angle = 15,
                             .time = 2.0,
                             .edelay = 0.5,
                             .bullet = bullet(kBossOrb, 190)},
                            {.direction = 180,
                             .line = 5,
                             .angle = 9,
                             .count = 4,
                             .time = 0.15,
                             .edelay = 0.8,
                             .bullet = bullet(kBossSpike, 360, true)}};
        // Running from 230 down to 130 makes the step negative, about -16.7 degrees. Appended
        // last, the sweep follows the ring and the fans.
        for (const auto& e : sweepTrack(230, 130, 7, 0.08f, 1.0f, bullet(kCapsule, 300)))
            last.push_back(e);
        t["BOSS101"] = last;
    }

    t["BOSS201"] = {
        {.direction = 180, .line = 5, .angle = 15, .time = 1.6, .bullet = bullet(kBossOrb, 220)}};
    t["BOSS202"] = {{.direction = 180,
                     .count = 3,
                     .time = 0.2,
                     .edelay = 2.0,
                     .bullet = bullet(kBossSpike, 320, true)}};
    t["BOSS203"] = {
        {.direction = 180, .line = 12, .angle = 30, .time = 2.8, .bullet = bullet(kBossOrb, 180)}};
    t["BOSS204"] = {laser(kLaserSpeed, 1, 0, 1.6, 3.0, 0.4)};
    // Six children 60 degrees apart make a full ring where the shot breaks.
    t["BOSS205"] = {
        {.direction = 180,
         .time = 3.5,
         .bullet = {
             .image = kSplitter,
             .speed = 170,
             .split = {{.image = kOrb, .time = 1.0, .line = 6, .angle = 60, .speed = 210}}}}};
    t["BOSS206"] = sweepTrack(135, 225, 7, 0.12f, 1.6f, bullet(kBigOrb, 250));
    // The three start at 140, 180 and 220 and all turn towards 270, so at 90 degrees per second
    // they begin homing after about 1.4, 1.0 and 0.6 s.
    t["BOSS207"] = {
        {.direction = 180,
         .line = 3,
         .angle = 40,
         .time = 2.8,
         .bullet = {.image = kBossSpike, .speed = 220, .follow = BulletFollow{90, 270}}}};

    t["BOSS211"] = {{.direction = 180,
                     .line = 16,
                     .angle = 22.5,
                     .time = 1.6,
                     .bullet = bullet(kBossOrb, 220)}};
    t["BOSS212"] = {{.direction = 180,
                     .line = 5,
                     .angle = 8,
                     .count = 4,
                     .time = 0.15,
                     .edelay = 1.2,
                     .bullet = bullet(kBossSpike, 360, true)}};
    t["BOSS213"] = {laser(kLaserSpeed, 2, 120, 2.0, 2.0, 0.3)};
    {
        BulletTrack spiral;
        // Eight steps of 45 degrees make one full turn. Headings are stored as written, so they
        // run from 180 to 495 without being wrapped at 360.
        for (int i = 0; i < 8; ++i)
            spiral.push_back({.direction = 180 + 45 * i,
                              .line = 3,
                              .angle = 10,
                              .time = 0.12,
                              .bullet = bullet(kBigOrb, 230)});
        // Only the last step pauses, which keeps the turn unbroken; the loop has added eight
        // entries, so back() is valid.
        spiral.back().edelay = 0.6f;
        t["BOSS214"] = spiral;
    }
}
