// Backdrops: the loading screen's "res/ui/img/big/bg.png" and the five battle maps, each the
// single frame "map_N.png" of the sheet "res/image/map/N" (scrolled as three copies in a row,
// so each repeats seamlessly left to right and is wider than half the widest screen).
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

// A sea of clouds along the bottom whose outline repeats with the picture's width.
void cloudSea(Canvas& c, int variant, double level) {
    cairo_t* cr = c.cr();
    const int w = c.w(), h = c.h();
    Rng rng(std::string("clouds") + std::to_string(variant));
    double ph[4];
    for (double& p : ph) p = rng.uniform(0, 2 * kPi);
    const Rgba tones[5] = {hex(0x6a5ac8), hex(0x2a8ab0), hex(0xa04a8a), hex(0x2aa088),
                           hex(0xb03a8a)};
    const Rgba tone = tones[variant % 5];
    for (int layer = 0; layer < 3; ++layer) {
        const double base = h * (level + layer * 0.06);
        // The top edge, from the left side to the right; it repeats with the width.
        auto ridge = [&](cairo_t* g, bool startsPath) {
            for (int x = 0; x <= w; x += 4) {
                const double t = 2 * kPi * x / w;
                const double y = base - h * 0.03 * std::sin(3 * t + ph[0] + layer) -
                                 h * 0.02 * std::sin(7 * t + ph[1] + layer * 2) -
                                 h * 0.012 * std::fabs(std::sin(13 * t + ph[2])) -
                                 h * 0.008 * std::fabs(std::sin(23 * t + ph[3] + layer));
                if (x == 0 && startsPath)
                    cairo_move_to(g, x, y);
                else
                    cairo_line_to(g, x, y);
            }
        };
        cairo_new_path(cr);
        cairo_move_to(cr, 0, h);
        ridge(cr, false);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        const Rgba top = mix(tone, pal::white, 0.35 - layer * 0.1);
        vgrad(cr, base - h * 0.06, h, withAlpha(top, 0.55 + layer * 0.15),
              withAlpha(darker(tone, 0.6), 0.95));
        cairo_fill(cr);
        // A lit rim along the top of each layer only: stroking the picture's sides too would
        // draw a bright seam where the copies meet.
        cairo_new_path(cr);
        ridge(cr, true);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, withAlpha(lighter(tone, 0.6), 0.35));
        cairo_stroke(cr);
    }
}

// A distant planet with a ring, placed well inside the picture so the tiling is not cut. The
// ring's far half passes behind the planet.
void planet(Canvas& c, double cx, double cy, double r, Rgba col) {
    cairo_t* cr = c.cr();
    auto ring = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, r * 1.8, r * 0.38);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        setColor(cr, withAlpha(lighter(col, 0.5), 0.6));
        cairo_set_line_width(cr, std::max(2.0, r * 0.05));
        cairo_stroke(cr);
    };
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r * 1.05, 0, 2 * kPi); }, withAlpha(col, 0.5),
           r * 0.3, true);
    ring(kPi, 2 * kPi);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    rgrad(cr, cx - r * 0.4, cy - r * 0.4, r * 1.6, lighter(col, 0.35), darker(col, 0.85));
    cairo_fill(cr);
    // Cloud belts across the disc.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    for (int i = -2; i <= 2; ++i) {
        cairo_rectangle(cr, cx - r, cy + i * r * 0.32 - r * 0.06, 2 * r, r * 0.12);
    }
    setColor(cr, withAlpha(lighter(col, 0.2), 0.18));
    cairo_fill(cr);
    cairo_restore(cr);
    ring(0, kPi);
}

void registerBackgrounds(Registry& reg) {
    reg.image("res/ui/img/big/bg.png", 960, 640, [](Canvas& c) {
        paintSkyBackdrop(c, "loading", 0);
        cairo_t* cr = c.cr();
        // Soft light rays from a glow behind the centre.
        auto rays = [](cairo_t* g) {
            for (int i = 0; i < 14; ++i) {
                const double a = i * 2 * kPi / 14 + 0.1;
                cairo_move_to(g, 480, 330);
                cairo_line_to(g, 480 + 900 * std::cos(a - 0.05), 330 + 900 * std::sin(a - 0.05));
                cairo_line_to(g, 480 + 900 * std::cos(a + 0.05), 330 + 900 * std::sin(a + 0.05));
                cairo_close_path(g);
            }
        };
        c.glow(rays, withAlpha(pal::cyan, 0.12), 14, true);
        cairo_new_path(cr);
        cairo_arc(cr, 480, 330, 260, 0, 2 * kPi);
        rgrad(cr, 480, 330, 260, withAlpha(pal::paleCyan, 0.3), withAlpha(pal::cyan, 0));
        cairo_fill(cr);
        planet(c, 780, 180, 70, hex(0x7a4aff));
        cloudSea(c, 0, 0.78);
        // The hero streaking across, its trail fading to the left.
        cairo_new_path(cr);
        polygon(cr, {40, 322, 300, 312, 300, 340, 40, 330});
        hgrad(cr, 40, 300, {{0, {0.24, 0.91, 1, 0}}, {1, {0.75, 0.97, 1, 0.8}}});
        cairo_fill(cr);
        drawFighter(c, 400, 326, 220, hex(0xe8f4ff), pal::cyan, true, 0);
    });
    const Rgba planetCol[5] = {hex(0x3fa9ff), hex(0x1fb5c9), hex(0xff7a3c), hex(0x2ad6a0),
                               hex(0xff3fa4)};
    for (int n = 1; n <= 5; ++n) {
        const std::string sheet = "res/image/map/" + std::to_string(n);
        const Rgba pc = planetCol[n - 1];
        reg.frame(sheet, "map_" + std::to_string(n) + ".png", 1024, 640, [n, pc](Canvas& c) {
            paintSkyBackdrop(c, "map" + std::to_string(n), n - 1, true);
            Rng rng("planet" + std::to_string(n));
            planet(c, rng.uniform(300, 720), rng.uniform(120, 260), rng.uniform(40, 80), pc);
            cloudSea(c, n - 1, 0.8);
        });
    }
}

RESGEN_MODULE("backgrounds", registerBackgrounds);

}  // namespace
}  // namespace resgen
