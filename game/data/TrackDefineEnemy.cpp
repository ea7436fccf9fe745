// The enemies' tracks. Every one fires to the left (around 180°); the higher numbers are the
// denser patterns that later levels give their enemies.
#include "data/TrackTables.h"

using namespace track_parts;

namespace {

// Fills the enemies' share of the bullet-track table, one named pattern per assignment. The level
// scripts pick a pattern by giving its name to an enemy. A track is a list of entries that fire
// one after another, so a single entry makes a simple repeating shot, while several entries build
// layered or turning patterns. Plain bullets come from bullet() and beams from laser(); splitting,
// easing and homing bullets are written out, because those helpers do not set such fields. The
// beam speed is shared by the three laser tracks here.
const float kLaserSpeed = 900;

}  // namespace

// Each assignment replaces whatever the table already holds under that name, so a repeated name
// silently drops the earlier pattern. The designated initialisers must stay in the order in which
// the fields are declared; moving .time before .line, for instance, does not compile.
void addEnemyTracks(TrackTable& t) {
    // A slow aimed shot now and then: the file enemies' gentle fire.
    t["Kong"] = {{.direction = 180, .time = 3, .bullet = bullet(kOrb, 200, true)}};

    t["DF_101"] = {{.direction = 180, .time = 1.8, .bullet = bullet(kOrb, 240)}};
    t["DF_102"] = {
        {.direction = 180, .line = 3, .angle = 15, .time = 2.2, .bullet = bullet(kOrb, 230)}};
    // Three aimed capsules 0.15 s apart make one burst, and edelay then holds the next burst back
    // for 2 s.
    t["DF_104"] = {{.direction = 180,
                    .count = 3,
                    .time = 0.15,
                    .edelay = 2.0,
                    .bullet = bullet(kCapsule, 320, true)}};
    // Twelve bullets 30° apart close a full ring, as 12 × 30 = 360. Change line and angle
    // together, or the ring gets a gap or an overlap.
    t["DF_105"] = {
        {.direction = 180, .line = 12, .angle = 30, .time = 2.4, .bullet = bullet(kBigOrb, 190)}};
    // Here space sets the two capsules side by side on parallel courses, where angle would spread
    // them.
    t["DF_106"] = {{.direction = 180,
                    .line = 2,
                    .space = 30,
                    .count = 2,
                    .time = 0.3,
                    .edelay = 1.4,
                    .bullet = bullet(kCapsule, 300)}};
    t["DF_115"] = {
        {.direction = 180, .line = 5, .angle = 12, .time = 2.0, .bullet = bullet(kOrb, 240)}};
    t["DF_116"] = {{.direction = 180, .time = 1.6, .bullet = bullet(kCapsule, 300, true)}};
    t["DF_117"] = {
        {.direction = 180, .line = 3, .angle = 12, .time = 1.8, .bullet = bullet(kOrb, 260, true)}};
    t["DF_118"] = {{.direction = 180,
                    .count = 5,
                    .time = 0.12,
                    .edelay = 1.6,
                    .bullet = bullet(kOrb, 300, true)}};
    // Two rings of ten, the second turned by half a step.
    t["DF_119"] = {
        {.direction = 180, .line = 10, .angle = 36, .time = 1.2, .bullet = bullet(kBigOrb, 200)},
        {.direction = 198, .line = 10, .angle = 36, .time = 1.2, .bullet = bullet(kBigOrb, 200)}};
    t["DF_120"] = {
        {.direction = 180, .line = 4, .space = 20, .time = 2.0, .bullet = bullet(kCapsule, 280)}};
    // laser() puts the word "laser" where other entries have a heading. Its bare numbers are easy
    // to swap: one beam, no spacing, time 1.5, edelay 2.5, and 0.4 s for which the beam stays.
    t["DF_122"] = {laser(kLaserSpeed, 1, 0, 1.5, 2.5, 0.4)};
    t["DF_126"] = {{.direction = 180,
                    .line = 2,
                    .space = 16,
                    .angle = 8,
                    .time = 1.4,
                    .bullet = bullet(kCapsule, 300, true)}};
    // A big orb that bursts into a ring of six.
    t["DF_133"] = {
        {.direction = 180,
         .time = 2.6,
         .bullet = {
             .image = kSplitter,
             .speed = 200,
             .split = {{.image = kOrb, .time = 0.9, .line = 6, .angle = 60, .speed = 220}}}}};
    // Crossing fans for the two enemies of a pair.
    t["DF_140"] = {
        {.direction = 170, .line = 5, .angle = 10, .time = 1.6, .bullet = bullet(kOrb, 250)}};
    // Its heading mirrors DF_140 about 180°, 10° to the other side, so change the two together to
    // keep the crossing even.
    t["DF_141"] = {
        {.direction = 190, .line = 5, .angle = 10, .time = 1.6, .bullet = bullet(kOrb, 250)}};
    // A ring that starts slow and speeds up.
    t["DF_142"] = {{.direction = 180,
                    .line = 8,
                    .angle = 45,
                    .time = 2.2,
                    .bullet = {.image = kBigOrb, .speed = 80, .ease = BulletEase{200, 340}}}};
    // Two entries alternate: a quick burst of four aimed capsules, then a slower unaimed fan of
    // seven, 72° from edge to edge (6 × 12). Each has its own edelay of 1 s.
    t["DF_145"] = {{.direction = 180,
                    .count = 4,
                    .time = 0.12,
                    .edelay = 1.0,
                    .bullet = bullet(kCapsule, 340, true)},
                   {.direction = 180,
                    .line = 7,
                    .angle = 12,
                    .time = 0.5,
                    .edelay = 1.0,
                    .bullet = bullet(kBigOrb, 220)}};
    t["DF_146"] = {
        {.direction = 180, .line = 4, .angle = 10, .time = 1.6, .bullet = bullet(kOrb, 270)}};
    t["DF_147"] = {{.direction = 180,
                    .count = 2,
                    .time = 0.2,
                    .edelay = 1.4,
                    .bullet = bullet(kCapsule, 310, true)}};
    // Two orbs curving apart, then homing in on the hero.
    t["DF_149"] = {{.direction = 180,
                    .time = 2.4,
                    .bullet = {.image = kBigOrb, .speed = 220, .follow = BulletFollow{120, 240}}},
                   {.direction = 180,
                    .time = 0,
                    .bullet = {.image = kBigOrb, .speed = 220, .follow = BulletFollow{-120, 120}}}};
    // The ring closes with 18 × 20 = 360. The second entry adds three volleys of three aimed
    // capsules, nine in all.
    t["DF_151"] = {
        {.direction = 180, .line = 18, .angle = 20, .time = 2.0, .bullet = bullet(kBigOrb, 180)},
        {.direction = 180,
         .line = 3,
         .angle = 8,
         .count = 3,
         .time = 0.2,
         .edelay = 0.6,
         .bullet = bullet(kCapsule, 320, true)}};
    t["DF_153"] = {{.direction = 180,
                    .line = 3,
                    .angle = 10,
                    .time = 1.5,
                    .bullet = bullet(kCapsule, 300, true)}};
    // An aimed orb that bursts into an aimed fan.
    t["DF_154"] = {{.direction = 180,
                    .time = 2.2,
                    .bullet = {.image = kSplitter,
                               .speed = 220,
                               .lock = true,
                               .split = {{.image = kOrb,
                                          .time = 1.0,
                                          .line = 5,
                                          .angle = 20,
                                          .speed = 260,
                                          .lock = true}}}}};
    t["DF_155"] = {
        {.direction = 180, .line = 5, .angle = 8, .time = 1.8, .bullet = bullet(kOrb, 300, true)}};
    t["DF_157"] = {{.direction = 180,
                    .line = 2,
                    .space = 40,
                    .count = 5,
                    .time = 0.12,
                    .edelay = 1.2,
                    .bullet = bullet(kCapsule, 360)}};
    t["DF_162"] = {laser(kLaserSpeed, 2, 60, 2.0, 2.0, 0.4)};
    // The headings run from 150° to 210°, so the sweep is centred on 180°. The five shots leave
    // 0.12 s apart, and the 1.4 s pause comes only after the last.
    t["DF_165"] = sweepTrack(150, 210, 5, 0.12f, 1.4f, bullet(kOrb, 280));

    // Patterns of the later levels' own waves.
    t["DF_170"] = {
        {.direction = 180, .line = 16, .angle = 22.5, .time = 1.8, .bullet = bullet(kBigOrb, 210)}};
    t["DF_171"] = {{.direction = 180,
                    .line = 5,
                    .angle = 8,
                    .count = 3,
                    .time = 0.15,
                    .edelay = 1.4,
                    .bullet = bullet(kCapsule, 330, true)}};
    // A turning cross: four-way volleys, each turned 30° from the last.
    {
        // The headings run from 180° to 330°. A cross with arms 90° apart looks the same after
        // three steps of 30°, and going from 330° on to the next cycle's 180° also looks like one
        // more step. A number of volleys that is not a multiple of three would make the turn jump
        // there.
        BulletTrack cross;
        for (int i = 0; i < 6; ++i)
            cross.push_back({.direction = 180 + 30 * i,
                             .line = 4,
                             .angle = 90,
                             .time = 0.15,
                             .bullet = bullet(kBigOrb, 220)});
        // Only the last volley gets the pause; set inside the loop, it would break up the turn
        // after each volley.
        cross.back().edelay = 0.8f;
        t["DF_172"] = cross;
    }
    t["DF_173"] = {laser(kLaserSpeed, 1, 0, 2.0, 2.0, 0.35)};
    // All three orbs share one BulletFollow, so they curve the same way; DF_149 needs two entries
    // because its orbs have opposite signs.
    t["DF_174"] = {{.direction = 180,
                    .line = 3,
                    .angle = 30,
                    .time = 2.2,
                    .bullet = {.image = kBigOrb, .speed = 240, .follow = BulletFollow{90, 270}}}};
}
