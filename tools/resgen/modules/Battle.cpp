// Battle sheets: bullets and laser beams ("res/image/bullet"), particle textures
// ("res/image/particle") and the equipment pictures the hero's bones wear
// ("res/image/weapon"). Bullets face right (heading 0); their frame size is their hit box.
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

// Registers the frames of three battle sheets, pairing each frame's name and size with a callback
// that paints it on a Canvas. registerBattle calls one function per sheet: bullets come from the
// kBullets table through paintBullet, beams from a local table through paintBeamTile and
// paintBeamHead, particles from inline painters, and equipment pictures from the equipment() list.
// The callbacks capture what they need by value, so they do not depend on locals of the function
// that registered them. Most shapes are laid out as fractions of the frame, so a new size in a
// table needs no change in the painter.
enum class Shape { Orb, Capsule, Needle, Ring, Star, Missile, Wave, Twin, Petal };

// One row fixes a bullet's frame and its look. Changing w or h changes the hit box along with the
// picture.
struct BulletDef {
    const char* name;
    int w, h;
    Shape shape;
    Rgba colour;
};

// Hero shots in cyan/teal, enemy shots in warm reds and ambers, boss shots in magenta.
const BulletDef kBullets[] = {
    {"ZD__1.png", 26, 12, Shape::Capsule, pal::cyan},
    {"ZD__2.png", 18, 18, Shape::Orb, pal::cyan},
    {"ZD__3.png", 30, 10, Shape::Needle, pal::cyan},
    {"ZD__4.png", 28, 16, Shape::Twin, pal::teal},
    {"ZD__5.png", 24, 24, Shape::Orb, hex(0x9ff6ff)},
    {"ZD__6.png", 30, 12, Shape::Missile, pal::cyan},
    {"ZD__7.png", 22, 22, Shape::Star, hex(0x7affd8)},
    {"ZD__8.png", 16, 30, Shape::Wave, pal::cyan},
    {"DJ__1.png", 16, 16, Shape::Orb, pal::red},
    {"DJ__2.png", 20, 20, Shape::Orb, pal::amber},
    {"DJ__3.png", 26, 12, Shape::Capsule, hex(0xff7a2a)},
    {"DJ__4.png", 28, 10, Shape::Needle, pal::red},
    {"DJ__5.png", 22, 22, Shape::Ring, pal::amber},
    {"DJ__6.png", 28, 28, Shape::Orb, pal::crimson},
    {"DJ__7.png", 22, 22, Shape::Star, pal::amber},
    {"DJ__8.png", 30, 12, Shape::Missile, pal::red},
    {"boss4001.png", 24, 24, Shape::Orb, pal::magenta},
    {"boss4002.png", 30, 12, Shape::Capsule, pal::magenta},
    {"boss4003.png", 28, 28, Shape::Ring, pal::magenta},
    {"boss4004.png", 26, 26, Shape::Star, hex(0xff6ad0)},
    {"boss4005.png", 30, 30, Shape::Orb, hex(0xb04aff)},
    {"boss4006.png", 22, 14, Shape::Petal, pal::magenta},
    // The names the track table uses.
    {"zd_hero_1.png", 24, 10, Shape::Capsule, pal::cyan},
    {"zd_hero_2.png", 30, 10, Shape::Needle, hex(0x9ff6ff)},
    {"zd_hero_3.png", 22, 22, Shape::Orb, pal::teal},
    {"zd_missile.png", 30, 12, Shape::Missile, pal::cyan},
    {"zd_wing.png", 18, 8, Shape::Capsule, pal::teal},
    {"zd_enemy_1.png", 16, 16, Shape::Orb, pal::red},
    {"zd_enemy_2.png", 22, 22, Shape::Orb, hex(0xff8a2a)},
    {"zd_enemy_3.png", 26, 12, Shape::Capsule, pal::red},
    {"zd_enemy_4.png", 30, 30, Shape::Orb, pal::yellow},
};

// Soft light is painted before the crisp body in each shape that has both, so the body stays sharp
// on top. Shapes with a direction have their faint end at the left and their bright end at the
// right, matching heading 0.
void paintBullet(Canvas& c, const BulletDef& b) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cx = w / 2, cy = h / 2;
    const Rgba core = lighter(b.colour, 0.75);
    switch (b.shape) {
        case Shape::Orb: {
            const double r = std::min(w, h) / 2;
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.35, core.r, core.g, core.b, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.62, b.colour.r, b.colour.g, b.colour.b, 0.9);
            // The outer stop keeps the bullet's colour and drops only the alpha, so the edge fades
            // out without turning dark.
            cairo_pattern_add_color_stop_rgba(p, 1, b.colour.r, b.colour.g, b.colour.b, 0);
            cairo_set_source(cr, p);
            // The context holds its own reference after cairo_set_source, so the pattern can be
            // released here, before the fill uses it.
            cairo_pattern_destroy(p);
            cairo_fill(cr);
            // The fill above has cleared the path, so this circle is outlined alone. In an 18 by
            // 18 frame r is 9 and the rim lies at 4.95.
            cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * kPi);
            setColor(cr, withAlpha(darker(b.colour, 0.3), 0.9));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        }
        case Shape::Capsule:
        case Shape::Needle: {
            // t thins only the solid body, not its glow. A capsule 12 high gets a body of 12 * 0.5
            // * 0.8 = 4.8, a needle 10 high one of 2.5.
            const double t = b.shape == Shape::Needle ? 0.5 : 0.8;
            c.glow([&](cairo_t* g) { pillPath(g, 2, cy - h * 0.32, w - 4, h * 0.64); },
                   withAlpha(b.colour, 0.9), h * 0.3);
            pillPath(cr, 3, cy - h * 0.25 * t, w - 6, h * 0.5 * t);
            hgrad(cr, 0, w,
                  {{0, {b.colour.r, b.colour.g, b.colour.b, 0.3}},
                   {0.6, {core.r, core.g, core.b, 1}},
                   {1, {1, 1, 1, 1}}});
            cairo_fill(cr);
            break;
        }
        case Shape::Twin: {
            // s takes just the values -1 and 1, one for each bolt. With h = 16 the bolts are
            // centred at 4.16 and 11.84.
            for (int s = -1; s <= 1; s += 2) {
                const double y = cy + s * h * 0.24;
                c.glow([&](cairo_t* g) { pillPath(g, 2, y - 3.5, w - 4, 7); },
                       withAlpha(b.colour, 0.9), 3);
                pillPath(cr, 3, y - 2, w - 6, 4);
                setColor(cr, core);
                cairo_fill(cr);
            }
            break;
        }
        case Shape::Ring: {
            // The 3 pixels taken off leave room for the stroke and glow. A 22 pixel frame gives r
            // = 8, and the 2.2 wide line reaches 9.1 of the 11 available.
            const double r = std::min(w, h) / 2 - 3;
            c.glowStroke([&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); },
                         withAlpha(b.colour, 0.95), 4, 3);
            // Clears any current point first; cairo_arc would otherwise draw a line from it to the
            // start of the circle.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
            setColor(cr, core);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * kPi);
            setColor(cr, withAlpha(pal::white, 0.9));
            cairo_fill(cr);
            break;
        }
        case Shape::Star: {
            const double r = std::min(w, h) / 2 - 1;
            // The glow's star uses larger radii than the body drawn over it, so light shows around
            // the whole outline.
            c.glow([&](cairo_t* g) { starPath(g, cx, cy, r, r * 0.45, 4); },
                   withAlpha(b.colour, 0.9), 3);
            starPath(cr, cx, cy, r * 0.9, r * 0.3, 4);
            rgrad(cr, cx, cy, r, pal::white, b.colour);
            fillStroke(cr, darker(b.colour, 0.35), 1);
            break;
        }
        case Shape::Missile: {
            // A flame at the tail, a small body with a bright nose.
            c.glow([&](cairo_t* g) { cairo_arc(g, w * 0.22, cy, h * 0.35, 0, 2 * kPi); },
                   withAlpha(b.colour, 0.95), h * 0.25, true);
            // The flame is a triangle with its point at the left edge. It ends at 0.32 w while the
            // body starts at 0.3 w, and that overlap hides the joint.
            polygon(cr, {1, cy, w * 0.32, cy - h * 0.3, w * 0.32, cy + h * 0.3});
            hgrad(cr, 0, w * 0.32,
                  {{0, {b.colour.r, b.colour.g, b.colour.b, 0}}, {1, {1, 1, 1, 1}}});
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, w * 0.3, cy - h * 0.22);
            cairo_line_to(cr, w * 0.78, cy - h * 0.22);
            cairo_curve_to(cr, w * 0.92, cy - h * 0.2, w - 1, cy - h * 0.08, w - 1, cy);
            // Mirrors the curve above about the middle line, so the nose is symmetric and ends one
            // pixel inside the right edge.
            cairo_curve_to(cr, w - 1, cy + h * 0.08, w * 0.92, cy + h * 0.2, w * 0.78,
                           cy + h * 0.22);
            cairo_line_to(cr, w * 0.3, cy + h * 0.22);
            cairo_close_path(cr);
            vgrad3(cr, cy - h * 0.22, cy + h * 0.22, hex(0xffffff), hex(0xb8c4d8), hex(0x4a5470));
            fillStroke(cr, hex(0x1a2034), 1);
            // The fins reach 0.48 h from the middle, just inside the frame: 5.76 of the 6 pixels
            // available at a height of 12.
            polygon(cr, {w * 0.3, cy - h * 0.22, w * 0.42, cy - h * 0.22, w * 0.34, cy - h * 0.48,
                         w * 0.26, cy - h * 0.48});
            polygon(cr, {w * 0.3, cy + h * 0.22, w * 0.42, cy + h * 0.22, w * 0.34, cy + h * 0.48,
                         w * 0.26, cy + h * 0.48});
            setColor(cr, b.colour);
            cairo_fill(cr);
            break;
        }
        case Shape::Wave: {
            auto arc = [&](cairo_t* g) {
                cairo_new_path(g);
                // The circle's centre lies left of the frame so that only a crescent bulging to
                // the right shows. For 16 by 30 the centre is at x = -1.6 and the radius is 13.8,
                // so the front reaches x = 12.2. The angles are radians, about 57 degrees to
                // either side.
                cairo_arc(g, cx - w * 0.6, cy, h * 0.46, -1.0, 1.0);
            };
            c.glowStroke(arc, withAlpha(b.colour, 0.95), 5, 3);
            arc(cr);
            setColor(cr, core);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        }
        case Shape::Petal: {
            // Shared by the glow and the body so that both follow the same outline, which comes to
            // a point at each end.
            auto petal = [&](cairo_t* g) {
                cairo_new_path(g);
                cairo_move_to(g, 2, cy);
                cairo_curve_to(g, w * 0.3, cy - h * 0.5, w * 0.8, cy - h * 0.4, w - 1, cy);
                cairo_curve_to(g, w * 0.8, cy + h * 0.4, w * 0.3, cy + h * 0.5, 2, cy);
                cairo_close_path(g);
            };
            c.glow(petal, withAlpha(b.colour, 0.9), 3);
            petal(cr);
            hgrad(cr, 0, w, {{0, {b.colour.r, b.colour.g, b.colour.b, 0.6}}, {1, {1, 1, 1, 1}}});
            cairo_fill(cr);
            break;
        }
    }
}

// A beam tile: bright core and soft edges, the same along its whole length except for
// energy ripples symmetric about the middle, so mirrored neighbours join cleanly.
void paintBeamTile(Canvas& c, Rgba col) {
    const int w = c.w(), h = c.h();
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are touched
    // directly.
    cairo_surface_flush(c.surface());
    uint8_t* data = cairo_image_surface_get_data(c.surface());
    // Rows may be padded, so step by the stride and not by w * 4.
    const int stride = cairo_image_surface_get_stride(c.surface());
    const Rgba core = lighter(col, 0.8);
    for (int y = 0; y < h; ++y) {
        // The half pixel samples at pixel centres, which makes rows y and h - 1 - y equal. With h
        // = 28 the top row gives 13.5 / 14, about 0.96.
        const double v = std::fabs((y + 0.5) - h / 2.0) / (h / 2.0);  // 0 centre .. 1 edge
        for (int x = 0; x < w; ++x) {
            const double u = 2 * kPi * (x + 0.5) / w;
            // Both cosines have whole periods over the width and are even about its middle, so
            // columns x and w - 1 - x match. Other multiples of u must be whole numbers too, or
            // the joins would show. The weights keep ripple within 0..1.
            const double ripple = 0.5 + 0.25 * std::cos(2 * u) + 0.25 * std::cos(5 * u);
            // The bright core's half-width is 0.22 to 0.28 of half the height, about 3 to 4 pixels
            // in a tile 28 high.
            const double width = 0.22 + 0.06 * ripple;
            // Full strength up to width, then a linear drop over the next 0.08: at width + 0.04
            // the value is 0.5.
            const double coreA = std::clamp(1.0 - (v - width) / 0.08, 0.0, 1.0);
            // At v = 1 the exponential is about 0.0067, so the halo is almost gone at the tile's
            // edge and shows no hard border.
            const double halo = std::exp(-v * v * 5.0) * (0.75 + 0.2 * ripple);
            // Taking the larger of the two, rather than their sum, keeps the core from being
            // brightened again by the halo.
            const double a = std::clamp(std::max(coreA, halo), 0.0, 1.0);
            const double t = std::clamp(coreA, 0.0, 1.0);
            Rgba px = mix(col, mix(core, pal::white, 0.6), t);
            uint8_t* p = data + y * stride + x * 4;
            // Cairo's 32-bit ARGB pixels lie in memory as blue, green, red, alpha on a
            // little-endian machine, with colour already multiplied by alpha. Full red at a = 0.5
            // is therefore stored as red 127, alpha 127; leaving out the factor a would give
            // invalid pixels.
            p[0] = static_cast<uint8_t>(px.b * a * 255);
            p[1] = static_cast<uint8_t>(px.g * a * 255);
            p[2] = static_cast<uint8_t>(px.r * a * 255);
            p[3] = static_cast<uint8_t>(a * 255);
        }
    }
    // Tells cairo that the pixels changed behind its back; without it later drawing could use
    // stale contents.
    cairo_surface_mark_dirty(c.surface());
}

// The beam's head and tail: a flare of light.
void paintBeamHead(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    // The radius comes from the width alone, which fits because heads are registered as square
    // frames.
    const double w = c.w(), cx = w / 2, cy = c.h() / 2.0, r = w / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, col.r, col.g, col.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    starPath(cr, cx, cy, r * 0.95, r * 0.08, 4);
    setColor(cr, withAlpha(pal::white, 0.85));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, kPi / 4);
    starPath(cr, 0, 0, r * 0.55, r * 0.06, 4);
    // Cairo stores path points already transformed, so the star keeps its turn of 45 degrees after
    // the restore and is filled with the normal axes back in place.
    cairo_restore(cr);
    setColor(cr, withAlpha(lighter(col, 0.6), 0.8));
    cairo_fill(cr);
}

void registerBullets(Registry& reg) {
    const std::string s = "res/image/bullet";
    for (const BulletDef& b : kBullets)
        reg.frame(s, b.name, b.w, b.h, [b](Canvas& c) { paintBullet(c, b); });
    // h is the tile's height and headSize the side of the square flare, which is larger in each
    // row so that it covers the beam's end.
    struct Beam {
        const char* tile;
        const char* head;
        int h, headSize;
        Rgba col;
    };
    // The jg_hero and jg_enemy rows repeat the sizes and colours of laser_hero and laser_enemy, so
    // a change of look has to be made in both.
    const Beam beams[] = {{"laser_hero.png", "laser_hero_head.png", 28, 44, pal::cyan},
                          {"laser_enemy.png", "laser_enemy_head.png", 24, 40, pal::red},
                          {"laser_boss.png", "laser_boss_head.png", 40, 60, pal::magenta},
                          {"jg_hero.png", "jg_hero_head.png", 28, 44, pal::cyan},
                          {"jg_enemy.png", "jg_enemy_head.png", 24, 40, pal::red}};
    for (const Beam& b : beams) {
        // Copied out so that the two callbacks carry just the colour and no reference into the
        // local table.
        Rgba col = b.col;
        reg.frame(s, b.tile, 128, b.h, [col](Canvas& c) { paintBeamTile(c, col); });
        reg.frame(s, b.head, b.headSize, b.headSize, [col](Canvas& c) { paintBeamHead(c, col); });
    }
}

// Particle textures are light on transparent, mostly white so emitters can tint them.
void registerParticles(Registry& reg) {
    const std::string s = "res/image/particle";
    reg.frame(s, "particle_glow.png", 32, 32, [](Canvas& c) {
        cairo_arc(c.cr(), 16, 16, 16, 0, 2 * kPi);
        // White at zero alpha on the rim, which touches the frame's sides, lets the glow end
        // without a visible edge.
        rgrad(c.cr(), 16, 16, 16, withAlpha(pal::white, 1), withAlpha(pal::white, 0));
        cairo_fill(c.cr());
    });
    reg.frame(s, "particle_star.png", 32, 32, [](Canvas& c) {
        cairo_arc(c.cr(), 16, 16, 10, 0, 2 * kPi);
        rgrad(c.cr(), 16, 16, 10, withAlpha(pal::white, 0.8), withAlpha(pal::white, 0));
        cairo_fill(c.cr());
        starPath(c.cr(), 16, 16, 15, 2, 4);
        setColor(c.cr(), pal::white);
        cairo_fill(c.cr());
    });
    reg.frame(s, "particle_spark.png", 32, 12, [](Canvas& c) {
        c.glow([](cairo_t* g) { pillPath(g, 2, 3, 28, 6); }, withAlpha(pal::white, 0.8), 3);
        // Centred on y = 6 like the glow behind it, but half as high: 4.5 to 7.5 against 3 to 9.
        pillPath(c.cr(), 3, 4.5, 26, 3);
        setColor(c.cr(), pal::white);
        cairo_fill(c.cr());
    });
    reg.frame(s, "particle_smoke.png", 48, 48, [](Canvas& c) {
        Rng rng("smoke");
        for (int i = 0; i < 7; ++i) {
            // The ranges keep each puff inside the frame: the extremes are 16 - 14 = 2 and 32 + 14
            // = 46 of 48. The values are drawn in the order x, y, r, and reordering them would
            // change the picture.
            const double x = rng.uniform(16, 32), y = rng.uniform(16, 32), r = rng.uniform(8, 14);
            cairo_arc(c.cr(), x, y, r, 0, 2 * kPi);
            // Puffs are faint because they overlap and add up: two centres at 0.35 on the same
            // spot give about 0.58.
            rgrad(c.cr(), x, y, r, withAlpha(pal::white, 0.35), withAlpha(pal::white, 0));
            cairo_fill(c.cr());
        }
    });
    reg.frame(s, "particle_fire.png", 32, 32, [](Canvas& c) {
        cairo_arc(c.cr(), 16, 16, 16, 0, 2 * kPi);
        cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
        // Unlike the white textures, this one carries its own colours, from pale yellow through
        // orange to a red that fades out, so a tint would multiply with them.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.7, 0.23, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.35, 0.24, 0);
        cairo_set_source(c.cr(), p);
        cairo_pattern_destroy(p);
        cairo_fill(c.cr());
    });
    reg.frame(s, "particle_ring.png", 32, 32, [](Canvas& c) {
        // The radius of 11 in a frame with half-width 16 leaves about 4 pixels outside the line
        // for the glow.
        c.glowStroke([](cairo_t* g) { cairo_arc(g, 16, 16, 11, 0, 2 * kPi); },
                     withAlpha(pal::white, 0.8), 3, 3);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 16, 16, 11, 0, 2 * kPi);
        setColor(c.cr(), pal::white);
        cairo_set_line_width(c.cr(), 1.5);
        cairo_stroke(c.cr());
    });
    const std::pair<const char*, Rgba> tinted[] = {{"particle_cyan.png", pal::cyan},
                                                   {"particle_magenta.png", pal::magenta},
                                                   {"particle_amber.png", pal::amber}};
    for (const auto& [name, col] : tinted) {
        // A structured binding cannot be captured by a lambda before C++20, so the colour goes
        // into a plain variable first.
        Rgba k = col;
        reg.frame(s, name, 24, 24, [k](Canvas& c) {
            cairo_arc(c.cr(), 12, 12, 12, 0, 2 * kPi);
            cairo_pattern_t* p = cairo_pattern_create_radial(12, 12, 0, 12, 12, 12);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
            // The white centre turns into the full colour by about a third of the radius, then
            // only the alpha falls.
            cairo_pattern_add_color_stop_rgba(p, 0.35, k.r, k.g, k.b, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 1, k.r, k.g, k.b, 0);
            cairo_set_source(c.cr(), p);
            cairo_pattern_destroy(p);
            cairo_fill(c.cr());
        });
    }
}

// The pictures the hero's "weapon" and "dun" bones show for each equipment row
// (its `equipresID` is "weapon_" or "dun_" + the id).
void registerWeapons(Registry& reg) {
    const std::string s = "res/image/weapon";
    for (const EquipInfo& e : equipment()) {
        // The callback gets its own copy of the row and does not rely on the loop's reference.
        EquipInfo info = e;
        // The armour flag decides both the name prefix and the frame: 44 by 44 for dun_, 60 by 24
        // for weapon_. Either piece is drawn around its frame's middle, 22, 22 or 30, 12, so a new
        // frame size needs new coordinates as well.
        if (e.armour)
            reg.frame(s, "dun_" + std::string(e.id) + ".png", 44, 44, [info](Canvas& c) {
                drawArmourPiece(c, 22, 22, 18, info.colour, info.tier);
            });
        else
            reg.frame(s, "weapon_" + std::string(e.id) + ".png", 60, 24, [info](Canvas& c) {
                drawWeaponPiece(c, 30, 12, 56, info.colour, info.tier);
            });
    }
}

// The three calls fill different sheets and none uses a result of another.
void registerBattle(Registry& reg) {
    registerBullets(reg);
    registerParticles(reg);
    registerWeapons(reg);
}

// Nothing here calls registerBattle directly; main runs module functions through the list from
// resgen::modules().
RESGEN_MODULE("battle", registerBattle);

}  // namespace
}  // namespace resgen
