// The battle's frame animations, all in "res/image/effect": the spinning jewels, the three
// tool pickups, the damage flash, the explosion, and the angry boss's sparks and lightning.
// Frame names follow the game's patterns ("BaoZha_N__%05d.png" from 0 and so on).
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

// Quadratic ease-out: fast at first, settling at 1, so 0.5 gives 0.75. Past 1 the curve turns back
// down (1.5 gives 0.75 again), which is why callers that speed up t cap it at 1 first.
double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

// A pulsing halo behind a pickup, phase 0..1.
void pickupHalo(Canvas& c, Rgba col, double phase) {
    const double cx = c.w() / 2.0, cy = c.h() / 2.0;
    // Phases 0, 0.25 and 0.75 give 0.5, 1 and 0. Phase 1 would equal phase 0, so a cycle that
    // stops one step short of 1 loops without a doubled frame.
    const double pulse = 0.5 + 0.5 * std::sin(2 * kPi * phase);
    cairo_t* cr = c.cr();
    cairo_arc(cr, cx, cy, c.w() / 2.0, 0, 2 * kPi);
    rgrad(cr, cx, cy, c.w() / 2.0, withAlpha(col, 0.25 + 0.3 * pulse), withAlpha(col, 0));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The ring tightens as it brightens: on a 40-pixel frame its radius goes from 17 at the
    // dimmest to 15 at the brightest.
    cairo_arc(cr, cx, cy, c.w() / 2.0 - 3 - 2 * pulse, 0, 2 * kPi);
    setColor(cr, withAlpha(lighter(col, 0.4), 0.35 + 0.4 * pulse));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Paints one frame for t in 0..1, back to front: smoke, fire, flash, ring, sparks. Nothing carries
// over between calls; the fixed seeds are what keep a puff or blob recognisable from frame to
// frame. At t = 1 every layer has faded out, so the last frame is empty.
void paintExplosion(Canvas& c, double t) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, R = c.w() / 2.0 - 4;
    Rng rng("explosion");
    // Smoke puffs drift outwards and up, thickest in the middle of the animation.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * kPi / 8 + rng.uniform(-0.3, 0.3), d = rng.uniform(0.15, 0.45) * R;
        const double pr = R * rng.uniform(0.18, 0.28) * (0.7 + 0.9 * t);
        // Zero up to t = 0.2, peaking at 0.45 when t = 0.6, and back to zero at t = 1.
        const double alpha = std::sin(kPi * std::clamp((t - 0.2) / 0.8, 0.0, 1.0)) * 0.45;
        // The skip comes after all of this puff's random draws. Skipping before them would shift
        // the sequence in some frames only, and the later puffs and the fire blobs, which share
        // the generator, would jump about.
        if (alpha <= 0.01) continue;
        const double x = cx + std::cos(a) * d * (0.6 + t);
        const double y = cy + std::sin(a) * d * (0.6 + t) - t * R * 0.2;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, pr, 0, 2 * kPi);
        rgrad(cr, x, y, pr, withAlpha(hex(0x5a4a6a), alpha), withAlpha(hex(0x2a2040), 0));
        cairo_fill(cr);
    }
    // Fire: overlapping blobs that swell and cool from white through amber to red.
    const double heat = std::clamp(1 - t * 1.1, 0.0, 1.0);
    const Rgba hot = mix(hex(0xff5a2a), hex(0xfff4c0), heat);
    const Rgba mid = mix(hex(0xa0201a), hex(0xffa030), heat);
    // One opacity for all the blobs: about 0.54 at t = 0.5 and 0 at t = 1. The max keeps the base
    // of the power from going negative.
    const double fa = std::pow(std::max(0.0, 1 - t), 0.9);
    for (int i = 0; i < 7; ++i) {
        const double a = rng.uniform(0, 2 * kPi);
        // Blob 0 is the core, fixed at the centre with the largest base radius; the other six
        // scatter around it. It draws fewer random numbers, but that depends on i alone, so the
        // sequence stays the same in every frame.
        const double d = (i == 0 ? 0 : rng.uniform(0.15, 0.32)) * R * (0.5 + t);
        const double r = R * (i == 0 ? 0.5 : rng.uniform(0.28, 0.4)) *
                         (0.6 + 0.5 * easeOut(std::min(1.0, t * 1.5)));
        // Leaving the loop is enough here, as fa is the same for all blobs and nothing after it
        // draws from rng; the sparks have their own generator.
        if (fa <= 0.01) break;
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        // Built by hand for the middle stop, which holds the cooler colour at 55% of the radius
        // before the edge fades out. The context keeps its own reference to the pattern, so it can
        // be released before the fill.
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, hot.r, hot.g, hot.b, fa);
        cairo_pattern_add_color_stop_rgba(p, 0.55, mid.r, mid.g, mid.b, fa * 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, mid.r, mid.g, mid.b, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
    }
    // The first frames flash white.
    if (t < 0.2) {
        // With 15 frames only the first three get here, at about 1, 0.64 and 0.29.
        const double k = 1 - t / 0.2;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, R * 0.7, 0, 2 * kPi);
        rgrad(cr, cx, cy, R * 0.7, withAlpha(pal::white, k), withAlpha(hex(0xfff0a0), 0));
        cairo_fill(cr);
    }
    // A thin shock ring that outruns the fire and fades early.
    const double rr = R * (0.25 + 0.6 * easeOut(t));
    // Gone by t = 0.5, when the ring has grown from 0.25 R to 0.7 R.
    const double ra = std::max(0.0, 1 - t * 2.0);
    if (ra > 0) {
        c.glowStroke([&](cairo_t* g) { cairo_arc(g, cx, cy, rr, 0, 2 * kPi); },
                     withAlpha(pal::amber, ra * 0.8), 3, 4, true);
        // cairo_arc draws a line from any current point to the start of the arc, so the crisp ring
        // over the glow starts from an empty path.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
        setColor(cr, withAlpha(hex(0xfff0c0), ra * 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Sparks streak out beyond the ring.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double sa = std::max(0.0, 1 - t * 1.15);
    // Used for both the glow and the bright core. Seeding inside the lambda makes each call trace
    // the same 14 lines; drawing from the shared rng would pull the cores away from their glows.
    auto sparks = [&](cairo_t* g) {
        Rng sr("explosion-sparks");
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * kPi / 14 + sr.uniform(-0.2, 0.2), sp = sr.uniform(0.75, 1.0);
            // The fastest sparks start at 0.3 R and reach 0.98 R at about t = 0.71, then hold
            // there while their streaks go on shrinking.
            const double d0 = R * (0.3 + 0.68 * easeOut(std::min(1.0, t * 1.4)) * sp);
            const double len = R * 0.22 * (1 - t * 0.85) * sp;
            cairo_move_to(g, cx + std::cos(a) * d0, cy + std::sin(a) * d0);
            cairo_line_to(g, cx + std::cos(a) * (d0 + len), cy + std::sin(a) * (d0 + len));
        }
    };
    if (sa > 0) {
        c.glowStroke(sparks, withAlpha(pal::amber, sa), 4, 3, true);
        cairo_new_path(cr);
        sparks(cr);
        setColor(cr, withAlpha(hex(0xfff6d0), sa));
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

// Paints one frame for t in 0..1. The flash lasts while t is below 0.25, six of the 24 frames; the
// embers run throughout and reach zero opacity at t = 1.
void paintHurt(Canvas& c, double t) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, R = c.w() / 2.0 - 3;
    // A quick white-orange flash, then a few embers drifting and fading.
    const double flash = std::max(0.0, 1 - t * 4);
    if (flash > 0) {
        // Grows from 0.4 R towards 0.9 R as the flash dies, so the 1.1 r given to the star stays
        // inside R.
        const double r = R * (0.4 + 0.5 * (1 - flash));
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        rgrad(cr, cx, cy, r, withAlpha(pal::white, flash), withAlpha(pal::amber, 0));
        cairo_fill(cr);
        starPath(cr, cx, cy, r * 1.1, r * 0.18, 6);
        setColor(cr, withAlpha(hex(0xfff4c0), flash));
        cairo_fill(cr);
    }
    Rng rng("hurt");
    for (int i = 0; i < 10; ++i) {
        // The fixed seed gives each ember the same direction and speed in every frame. sp also
        // scales its opacity and size, so the faster embers are brighter and bigger.
        const double a = rng.uniform(0, 2 * kPi), sp = rng.uniform(0.4, 1.0);
        const double d = R * (0.1 + 0.75 * easeOut(std::min(1.0, t * 1.5)) * sp);
        const double alpha = std::max(0.0, 1 - t) * (0.5 + 0.5 * sp);
        const double r = 1.5 + 2.5 * (1 - t) * sp;
        // The squared term makes embers sag as if falling, since y grows downwards: 0.05 R at t =
        // 0.5, 0.2 R at the end.
        const double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * R * 0.2;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 2, 0, 2 * kPi);
        rgrad(cr, x, y, r * 2, withAlpha(hex(0xffe0a0), alpha), withAlpha(pal::red, 0));
        cairo_fill(cr);
    }
}

// Electric sparks around the angry boss; each frame a new crackle.
void paintSpark(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, R = c.w() / 2.0 - 4;
    // Seeding by frame number gives unrelated bolts in each frame, yet the same ones on every run.
    Rng rng(static_cast<uint64_t>(0x5a11 + frame * 7919));
    // Frames count from 1 to 8: full strength through 5, then 2/3, 1/3 and 0, so the last is fully
    // transparent.
    const double fade = frame < 6 ? 1.0 : (8 - frame) / 3.0;
    cairo_arc(cr, cx, cy, R * 0.5, 0, 2 * kPi);
    rgrad(cr, cx, cy, R * 0.5, withAlpha(pal::white, 0.7 * fade), withAlpha(pal::magenta, 0));
    cairo_fill(cr);
    for (int k = 0; k < 5; ++k) {
        double a = rng.uniform(0, 2 * kPi);
        std::vector<std::pair<double, double>> pts;
        for (int s = 0; s <= 6; ++s) {
            const double d = R * (0.15 + 0.85 * s / 6.0);
            // The turns add up, so a bolt wanders as it goes out from 0.15 R to R instead of
            // jittering around a straight ray.
            a += rng.uniform(-0.35, 0.35);
            pts.push_back({cx + std::cos(a) * d, cy + std::sin(a) * d});
        }
        auto bolt = [&](cairo_t* g) {
            cairo_move_to(g, pts[0].first, pts[0].second);
            for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(g, pts[i].first, pts[i].second);
        };
        c.glowStroke(bolt, withAlpha(k % 2 ? pal::cyan : pal::magenta, fade), 4, 4, true);
        bolt(cr);
        setColor(cr, withAlpha(pal::white, fade));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
}

// A lightning bolt striking down the frame: builds, flashes, fades.
void paintLightning(Canvas& c, int frame) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    // Both tables are indexed by frame, which must be 0..5; a longer animation needs more entries
    // in each.
    const double alpha[6] = {0.5, 1.0, 1.0, 0.85, 0.5, 0.2};
    const double reach[6] = {0.45, 0.8, 1.0, 1.0, 1.0, 1.0};
    // The halved frame number gives frames 0-1, 2-3 and 4-5 one zigzag per pair. Within the first
    // pair the same bolt stretches downwards; each new pair crackles into another shape.
    Rng rng(static_cast<uint64_t>(0x11ea + (frame / 2) * 31));
    std::vector<std::pair<double, double>> pts;
    double x = w / 2;
    const int steps = 12;
    for (int s = 0; s <= steps; ++s) {
        // In a frame 220 high the tip is at about 99 in frame 0 and at 216 once reach is 1.
        const double y = 4 + (h - 8) * reach[frame] * s / steps;
        pts.push_back({x, y});
        // Stepping after the push starts the bolt at the centre. The clamp holds it within 18..72
        // of a 90-pixel width, leaving room for the fork's 18 pixels to the right.
        x = std::clamp(x + rng.uniform(-w * 0.18, w * 0.18), w * 0.2, w * 0.8);
    }
    auto bolt = [&](cairo_t* g) {
        cairo_move_to(g, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(g, pts[i].first, pts[i].second);
        // One fork off the middle.
        const auto& m = pts[pts.size() / 2];
        cairo_move_to(g, m.first, m.second);
        cairo_line_to(g, m.first + w * 0.2, m.second + h * 0.12);
        cairo_line_to(g, m.first + w * 0.12, m.second + h * 0.22);
    };
    const double a = alpha[frame];
    c.glowStroke(bolt, withAlpha(pal::magenta, a), 10, 8, true);
    c.glowStroke(bolt, withAlpha(pal::cyan, a * 0.8), 5, 3, true);
    bolt(cr);
    setColor(cr, withAlpha(pal::white, a));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The glow at the foot waits for the bolt to get there, from frame 2 on. The exact comparison
    // works because the table holds a literal 1.0.
    if (reach[frame] >= 1.0) {
        const auto& end = pts.back();
        cairo_arc(cr, end.first, end.second - 4, 14, 0, 2 * kPi);
        rgrad(cr, end.first, end.second - 4, 14, withAlpha(pal::white, a), withAlpha(pal::magenta, 0));
        cairo_fill(cr);
    }
}

// The painters capture their values by copy, so each keeps its own phase or time after the loop
// moves on. Looping animations divide by the frame count and never reach 1; the one-shot hurt and
// explosion frames divide by the count less one, to end exactly at 1.
void registerEffects(Registry& reg) {
    const std::string s = "res/image/effect";
    struct Jewel {
        const char* pattern;
        Rgba col;
    };
    const Jewel jewels[] = {{"Yellow_Jewel%d.png", pal::yellow},
                            {"Blue_Jewel%d.png", pal::blue},
                            {"Green_Jewel%d.png", pal::green}};
    for (const Jewel& j : jewels) {
        for (int i = 1; i <= 10; ++i) {
            const double phase = (i - 1) / 10.0;
            const Rgba col = j.col;
            reg.frame(s, seqName(j.pattern, i), 34, 34,
                      [col, phase](Canvas& c) { drawGem(c, 17, 17, 13, col, phase); });
        }
    }
    for (int i = 1; i <= 10; ++i) {
        const double phase = (i - 1) / 10.0;
        reg.frame(s, seqName("BaoZou%d.png", i), 40, 40, [phase](Canvas& c) {
            pickupHalo(c, pal::red, phase);
            drawBombIcon(c, 20, 21 + std::sin(2 * kPi * phase) * 1.5, 14);
        });
    }
    for (int i = 1; i <= 5; ++i) {
        const double phase = (i - 1) / 5.0;
        reg.frame(s, seqName("HuDun%d.png", i), 40, 40, [phase](Canvas& c) {
            pickupHalo(c, pal::blue, phase);
            drawShieldIcon(c, 20, 20, 14);
            // A glint sweeping across.
            cairo_t* cr = c.cr();
            // The slanted band moves from x = 8 to 27.2 over the five frames; the circular clip
            // keeps it on the shield, and the restore lifts that clip.
            const double x = 8 + phase * 24;
            cairo_save(cr);
            cairo_arc(cr, 20, 20, 11, 0, 2 * kPi);
            cairo_clip(cr);
            polygon(cr, {x, 7, x + 5, 7, x - 3, 33, x - 8, 33});
            setColor(cr, withAlpha(pal::white, 0.35));
            cairo_fill(cr);
            cairo_restore(cr);
        });
        reg.frame(s, seqName("WuqiUp%d.png", i), 40, 40, [phase](Canvas& c) {
            pickupHalo(c, pal::green, phase);
            drawUpgradeIcon(c, 20, 21 - std::sin(2 * kPi * phase) * 2, 14);
        });
    }
    for (int i = 0; i < 24; ++i) {
        const double t = i / 23.0;
        reg.frame(s, seqName("SouJi_N_%05d.png", i), 80, 80, [t](Canvas& c) { paintHurt(c, t); });
    }
    for (int i = 0; i < 15; ++i) {
        const double t = i / 14.0;
        reg.frame(s, seqName("BaoZha_N__%05d.png", i), 144, 144,
                  [t](Canvas& c) { paintExplosion(c, t); });
    }
    for (int i = 1; i <= 8; ++i)
        reg.frame(s, seqName("HH_%05d.png", i), 96, 96, [i](Canvas& c) { paintSpark(c, i); });
    for (int i = 0; i < 6; ++i)
        reg.frame(s, seqName("SD_%05d.png", i), 90, 220, [i](Canvas& c) { paintLightning(c, i); });
}

RESGEN_MODULE("effects", registerEffects);

}  // namespace
}  // namespace resgen
