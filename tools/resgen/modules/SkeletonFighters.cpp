// The fighters' skeletal files under res/animation/NAME/: the hero models (VORKAN006..008,
// facing right, with the bones "weapon", "dun" and "Wing1".."Wing4"), their wing escorts
// (WING1..4) and the enemy families (DIJI01, DIJI02, ZHANJIAN01, BOSS01, BOSS02, facing
// left), plus the enemies' skin sheets "res/image/skin/NAME" whose frames
// "NAME_SKIN_BONE.png" replace a family's bone pictures one for one (same sizes).
// Models, bones, skins and boxes follow the fighter table of the game's data.
#include <cmath>
#include <functional>

#include "tools/resgen/modules/ArmatureKit.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

// ---- shared pieces

// Paints `fn` as if facing right, then mirrors it so that it faces left.
Painter facingLeft(std::function<void(Canvas&)> fn) {
    // The painter keeps its own copy of `fn`, so it still works after this function has returned.
    return [fn](Canvas& c) {
        // A scratch canvas of the same size is needed because the picture must be finished before
        // it is flipped, glow included.
        Canvas tmp(c.w(), c.h());
        fn(tmp);
        // Completes the pending drawing on the scratch surface before it is read as a source.
        cairo_surface_flush(tmp.surface());
        cairo_t* cr = c.cr();
        cairo_save(cr);
        // Together with the scale this maps x to width - x: on the 40 wide muzzle picture the
        // spike's end at x = 39 lands at x = 1. With the two calls swapped, the picture would fall
        // outside the canvas.
        cairo_translate(cr, c.w(), 0);
        cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, tmp.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
}

// An exhaust flame pointing left from its right end (the engine), white-hot at the root.
void flamePic(Canvas& c, Rgba col) {
    const double w = c.w(), h = c.h();
    // `len` is measured from the right edge, so the tip lies at w - len. The context is a
    // parameter because the same outline goes first into the glow and then onto the canvas itself.
    auto tongue = [&](cairo_t* g, double len, double half) {
        cairo_move_to(g, w - 2, h / 2 - half);
        cairo_curve_to(g, w - len * 0.4, h / 2 - half, w - len * 0.8, h / 2 - half * 0.3, w - len, h / 2);
        cairo_curve_to(g, w - len * 0.8, h / 2 + half * 0.3, w - len * 0.4, h / 2 + half, w - 2, h / 2 + half);
        cairo_close_path(g);
    };
    c.glow([&](cairo_t* g) { tongue(g, w - 2, h * 0.38); }, withAlpha(col, 0.9), h * 0.18);
    cairo_t* cr = c.cr();
    tongue(cr, w * 0.7, h * 0.22);
    // The gradient ends exactly at the inner tongue's tip: its length is 0.7 w, so the tip is at
    // 0.3 w. Another length needs another end point here.
    hgrad(cr, w, w * 0.3, {{0, {1, 1, 1, 1}}, {1, {col.r, col.g, col.b, 0.2}}});
    cairo_fill(cr);
}

// A muzzle flash: a bright star with a short forward spike (facing right).
void muzzlePic(Canvas& c, Rgba col) {
    // The centre sits left of the middle to leave room for the spike: on a 40 x 28 canvas it is at
    // x = 14, with the star reaching from x = 2 to x = 39.
    const double w = c.w(), h = c.h(), cx = w * 0.35, cy = h / 2;
    // Two crossed diamonds, one long and flat, one tall and thin. Both run the same way round, so
    // under cairo's default winding rule their overlap is filled and not cut out.
    auto star = [&](cairo_t* g) {
        polygon(g, {cx - w * 0.3, cy, cx, cy - h * 0.12, w - 1, cy, cx, cy + h * 0.12});
        polygon(g, {cx, cy - h * 0.45, cx + w * 0.06, cy, cx, cy + h * 0.45, cx - w * 0.06, cy});
    };
    c.glow(star, withAlpha(col, 1), h * 0.15);
    cairo_t* cr = c.cr();
    star(cr);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// A soft glowing orb.
void orbPic(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    // The radius comes from the smaller side, so the orb stays round and inside a canvas that
    // isn't square.
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0;
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r * 0.6, 0, 2 * kPi); }, withAlpha(col, 0.9), r * 0.3);
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    // The highlight is moved up and left by 0.15 r, which makes the flat disc look like a ball lit
    // from above.
    rgrad(cr, cx - r * 0.15, cy - r * 0.15, r * 0.55, pal::white, lighter(col, 0.2));
    cairo_fill(cr);
}

// A translucent energy wing sweeping back and up from its root at the right-bottom corner.
void energyWingPic(Canvas& c, Rgba col) {
    const double w = c.w(), h = c.h();
    // The leading edge runs from the root to the tip near (4, 4); the trailing edge returns to
    // 0.75 w at the bottom, and closing the path forms the wing's broad base.
    auto feather = [&](cairo_t* g) {
        cairo_move_to(g, w - 4, h - 6);
        cairo_curve_to(g, w * 0.6, h * 0.55, w * 0.3, h * 0.15, 4, 4);
        cairo_curve_to(g, w * 0.3, h * 0.45, w * 0.55, h * 0.8, w * 0.75, h - 3);
        cairo_close_path(g);
    };
    c.glow(feather, withAlpha(col, 0.8), 5);
    cairo_t* cr = c.cr();
    feather(cr);
    // Runs along the diagonal from the root corner to the tip corner: nearly opaque white at the
    // root, fading to a quarter of the accent's opacity at the tip.
    cairo_pattern_t* p = cairo_pattern_create_linear(w, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.25);
    cairo_set_source(cr, p);
    // Keeps the path, because the outline stroked below uses the same one.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up the one held here.
    cairo_pattern_destroy(p);
    setColor(cr, lighter(col, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- heroes and their wings

struct HeroModel {
    // Serves both as the armature's name and as its folder under res/animation/.
    const char* name;
    int role;          // index into the fighter catalogue (icon colours and airframe)
    double ox, oy;     // the body's place: undoes the table's skeleton offset
};

// Builds one hero: pictures first, then the bones that show them, then the four looping movements
// that move those bones by name. A renamed bone must be renamed in its tracks too.
void hero(Registry& reg, const HeroModel& m) {
    // `role` is used directly as an index, so it must lie within the catalogue.
    const FighterInfo info = fighters()[static_cast<size_t>(m.role)];
    // Only the colour and tier of these two entries are used, for the pictures on the "weapon" and
    // "dun" bones. The equipment table must hold at least four entries.
    const EquipInfo gun = equipment()[0], shield = equipment()[3];
    ArmatureBuilder a(reg, m.name, std::string("res/animation/") + m.name, 124, 104);
    // The painters capture copies of the catalogue entries, so they don't depend on this
    // function's locals.
    auto body = a.pic("body", 124, 104, [info](Canvas& c) {
        drawFighter(c, c.w() / 2.0, c.h() / 2.0, 110, info.body, info.accent, true, info.style);
    });
    auto flame = a.pic("flame", 52, 22, [](Canvas& c) { flamePic(c, pal::cyan); });
    auto weapon = a.pic("weapon", 60, 24, [gun](Canvas& c) {
        drawWeaponPiece(c, 30, 12, 56, gun.colour, gun.tier);
    });
    auto dun = a.pic("dun", 44, 44, [shield](Canvas& c) {
        drawArmourPiece(c, 22, 22, 18, shield.colour, shield.tier);
    });
    auto wing = a.pic("wing", 70, 40, [info](Canvas& c) { energyWingPic(c, info.accent); });
    // The small wings are cyan for every hero, while the large ones take the hero's accent.
    auto small = a.pic("wing_small", 52, 30, [](Canvas& c) { energyWingPic(c, pal::cyan); });

    // The other bones name this one as their parent, so the offset and the body's bobbing and
    // tilting carry the whole fighter. Their own places are relative to the body.
    a.bone("body").show(body).at(m.ox, m.oy);
    a.bone("flame", "body").show(flame).at(-74, 0).zOrder(-1);
    // Wings: upper pair drawn as is, lower pair mirrored; behind the hull.
    a.bone("Wing1", "body").show(wing).at(-36, 36).zOrder(-2);
    // Bone y grows upwards, unlike canvas y, so -36 is below the hull. The negative y scale turns
    // the same picture upside down, which is why the lower wings' rotations below have the
    // opposite sign to the upper ones.
    a.bone("Wing2", "body").show(wing).at(-36, -36).s(1, -1).zOrder(-2);
    a.bone("Wing3", "body").show(small).at(-58, 22).zOrder(-3);
    a.bone("Wing4", "body").show(small).at(-58, -22).s(1, -1).zOrder(-3);
    a.bone("weapon", "body").show(weapon).at(22, -16).zOrder(1);
    // Drawn in front of the hull and the weapon, at 0.72 of the picture's size.
    a.bone("dun", "body").show(dun).at(-14, 8).s(0.72).zOrder(2);

    // Makes the keys of a flame that lengthens and shortens in turn. `base` is the mean-like
    // length, raised by half of `amp` on even keys and cut by the full `amp` on odd ones.
    auto flicker = [](int frames, double base, double amp) {
        std::vector<Key> keys;
        // A key every 5 frames, stopping short of the last frame so that the closing key is never
        // doubled. For 24 frames, base 1.2 and amp 0.15 the keys at 0, 5, 10, 15, 20 are 1.275,
        // 1.05, 1.275, 1.05, 1.275.
        for (int f = 0, i = 0; f < frames; f += 5, ++i)
            keys.push_back(Key(f).s(base + (i % 2 ? -amp : amp * 0.5), 1 + (i % 3 == 1 ? 0.1 : 0)));
        // Equals the key at frame 0, so the loop restarts without a jump.
        keys.push_back(Key(frames).s(base + amp * 0.5, 1));
        return keys;
    };
    // A key with nothing set is the rest pose. Tracks start and end alike here, as in the other
    // looping movements, to hide the seam.
    a.move("Standby", 60, true)
        .track("body", {Key(0), Key(30).at(0, 3), Key(60)})
        .track("flame", flicker(60, 1, 0.12))
        .track("Wing1", {Key(0), Key(30).r(-6), Key(60)})
        .track("Wing2", {Key(0), Key(30).r(6), Key(60)})
        .track("Wing3", {Key(0), Key(30).r(-9), Key(60)})
        .track("Wing4", {Key(0), Key(30).r(9), Key(60)});
    // The weapon kicks back by 5 at frames 2 and 14, twice per loop and 12 frames apart, and is at
    // rest again by frames 9 and 21.
    a.move("Right", 24, true)
        .track("body", {Key(0), Key(12).at(0, 1), Key(24)})
        .track("weapon", {Key(0), Key(2).at(-5, 0), Key(9), Key(12), Key(14).at(-5, 0), Key(21),
                          Key(24)})
        .track("flame", flicker(24, 1.2, 0.15))
        .track("Wing1", {Key(0).r(-4), Key(12).r(-8), Key(24).r(-4)})
        .track("Wing2", {Key(0).r(4), Key(12).r(8), Key(24).r(4)});
    // The body is held back and tilted for the whole loop, with a shortened flame. Two equal keys
    // hold the large wings at a fixed angle.
    a.move("Left", 30, true)
        .track("body", {Key(0).at(-4, 0).r(-5), Key(15).at(-6, 2).r(-6), Key(30).at(-4, 0).r(-5)})
        .track("flame", flicker(30, 0.7, 0.1))
        .track("Wing1", {Key(0).r(8), Key(30).r(8)})
        .track("Wing2", {Key(0).r(-8), Key(30).r(-8)});
    // The flame swings between 1.85 and 2.225 times its length, and all four wings are held at a
    // fixed angle, the mirrored ones with the opposite sign.
    a.move("Sprint", 20, true)
        .track("body", {Key(0).r(2), Key(10).at(0, 1).r(2), Key(20).r(2)})
        .track("flame", flicker(20, 2.1, 0.25))
        .track("Wing1", {Key(0).r(14), Key(20).r(14)})
        .track("Wing2", {Key(0).r(-14), Key(20).r(-14)})
        .track("Wing3", {Key(0).r(18), Key(20).r(18)})
        .track("Wing4", {Key(0).r(-18), Key(20).r(-18)});
}

// Builds a small escort with a single movement. Its bones have no parent, unlike a hero's, so
// nothing follows the body by itself.
void escort(Registry& reg, const char* name, int style, Rgba col) {
    ArmatureBuilder a(reg, name, std::string("res/animation/") + name, 52, 40);
    auto body = a.pic("body", 52, 40, [style, col](Canvas& c) {
        drawFighter(c, c.w() / 2.0 + 2, c.h() / 2.0, 44, hex(0xe8f4ff), col, true, style);
    });
    auto flame = a.pic("flame", 26, 12, [col](Canvas& c) { flamePic(c, col); });
    auto core = a.pic("core", 20, 20, [col](Canvas& c) { orbPic(c, col); });
    a.bone("flame").show(flame).at(-31, 0).zOrder(-1);
    a.bone("body").show(body);
    a.bone("core").show(core).at(4, -2).zOrder(1);
    // All three tracks rise by 2 at frame 30, which keeps the flame and the core attached to the
    // body. A change to the body's bob must be made in the other two as well.
    a.move("Standby", 60, true)
        .track("body", {Key(0), Key(30).at(0, 2), Key(60)})
        .track("core", {Key(0).s(0.8).a(180), Key(30).at(0, 2).s(1.1), Key(60).s(0.8).a(180)})
        .track("flame", {Key(0), Key(15).s(0.8, 1), Key(30).s(1.1, 1).at(0, 2), Key(45).s(0.85, 1),
                         Key(60)});
}

// ---- enemies (painted facing right, mirrored to face left)

struct Skin {
    const char* name;
    Rgba colour;
};

// The table is built on the first call and shared afterwards. Its names are the ones the families
// list for their skins, and they end up in the frame names.
const std::vector<Skin>& skins() {
    static const std::vector<Skin> list = {
        {"red", pal::red},          {"orange", hex(0xff8a2a)}, {"gold", pal::gold},
        {"crimson", pal::crimson},  {"violet", hex(0x8a4aff)}, {"steel", pal::steel},
        {"black", hex(0x30303e)},   {"magenta", pal::magenta},
    };
    return list;
}

Rgba skinColour(const std::string& name) {
    // `name` is a std::string, so this compares the text and not the pointers.
    for (const Skin& s : skins())
        if (name == s.name) return s.colour;
    // A name that isn't in the table gets red, without any error, while its frames still carry the
    // unknown name.
    return pal::red;
}

// A pointed fuselage with a cockpit, `w` x `h` canvas, nose at the right.
void fuselage(Canvas& c, Rgba col, double bulge, Rgba glass) {
    cairo_t* cr = c.cr();
    // `H` is half the height less a margin of 2, which leaves room for the outline.
    const double w = c.w(), h = c.h(), cy = h / 2, H = h / 2 - 2;
    c.glow([&](cairo_t* g) { cairo_arc(g, 6, cy, H * 0.55, 0, 2 * kPi); }, withAlpha(pal::amber, 0.9),
           H * 0.4);
    cairo_move_to(cr, 3, cy - H * 0.7);
    // `bulge` places a control point, not the edge itself: at 1.1 the curve peaks at about 0.88 H,
    // so the hull stays within the canvas.
    cairo_curve_to(cr, w * 0.35, cy - H * bulge, w * 0.75, cy - H * 0.8, w - 2, cy);
    cairo_curve_to(cr, w * 0.75, cy + H * 0.8, w * 0.35, cy + H * bulge, 3, cy + H * 0.7);
    cairo_close_path(cr);
    vgrad3(cr, cy - H, cy + H, lighter(col, 0.4), col, darker(col, 0.5));
    fillStroke(cr, darker(col, 0.65), 1.6);
    // Panel line and cockpit.
    cairo_move_to(cr, w * 0.12, cy + H * 0.1);
    cairo_line_to(cr, w * 0.6, cy + H * 0.1);
    setColor(cr, withAlpha(darker(col, 0.6), 0.8));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    // The cockpit is a unit circle stretched into an ellipse. The scaling is undone before
    // painting: the path keeps its shape, but the outline gets an even width.
    cairo_translate(cr, w * 0.66, cy - H * 0.18);
    cairo_scale(cr, w * 0.12, H * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    rgrad(cr, w * 0.64, cy - H * 0.3, w * 0.14, pal::white, glass);
    fillStroke(cr, darker(col, 0.65), 1);
}

// Two swept wings (above and below), tips at the back; `sweep` 0..1 pulls the tips back.
void wingPair(Canvas& c, Rgba col, double sweep, double chord) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cy = h / 2;
    // -1 is the upper wing and 1 the lower one; `side` flips every vertical offset.
    for (int side = -1; side <= 1; side += 2) {
        // 2 pixels inside the canvas edge, so the outline isn't cut off.
        const double tipY = cy + side * (h / 2 - 2);
        // `chord` widens the root and, by half as much, the tip. With w = 48, chord 0.05 and sweep
        // 0.4, the root ends at x = 24 and the tip's front corner at 8.4 - 1.92 = 6.48.
        polygon(cr, {w * (0.45 + chord), cy + side * 3, w * (0.15 + chord * 0.5) - sweep * w * 0.1, tipY,
                     w * 0.02, tipY, w * 0.25, cy + side * 3});
        // The gradient is given from top to bottom, so the tip comes first for the upper wing and
        // last for the lower one. The lower wing is darker, as if lit from above.
        if (side < 0)
            vgrad(cr, tipY, cy, lighter(col, 0.2), darker(col, 0.3));
        else
            vgrad(cr, cy, tipY, darker(col, 0.25), darker(col, 0.55));
        fillStroke(cr, darker(col, 0.65), 1.4);
        // Accent at the tip.
        polygon(cr, {w * 0.04, tipY - side * 2, w * (0.12 + chord * 0.5) - sweep * w * 0.1,
                     tipY - side * 2, w * (0.16 + chord * 0.5) - sweep * w * 0.08, tipY - side * h * 0.12,
                     w * 0.1, tipY - side * h * 0.12});
        setColor(cr, pal::amber);
        cairo_fill(cr);
    }
}

// Tall tail fins, above and below.
void fins(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cy = h / 2;
    for (int side = -1; side <= 1; side += 2) {
        const double tip = cy + side * (h / 2 - 2);
        polygon(cr, {w * 0.95, cy + side * 4, w * 0.45, tip, w * 0.05, tip, w * 0.3, cy + side * 4});
        // The tip is above the centre on one side and below it on the other; min and max keep the
        // gradient running downwards for both.
        vgrad(cr, std::min(tip, cy), std::max(tip, cy), darker(col, side < 0 ? 0.05 : 0.35),
              darker(col, side < 0 ? 0.35 : 0.55));
        fillStroke(cr, darker(col, 0.65), 1.4);
        cairo_move_to(cr, w * 0.5, cy + side * h * 0.12);
        cairo_line_to(cr, w * 0.3, tip - side * 4);
        setColor(cr, withAlpha(pal::amber, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A bulky armoured hull with plates and a row of lights.
void hullPic(Canvas& c, Rgba col, Rgba accent, bool boss) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cy = h / 2;
    // Two engines in one path. The line that cairo adds between the arcs encloses no area, so it
    // doesn't show in a fill.
    c.glow([&](cairo_t* g) {
        cairo_arc(g, 8, cy - h * 0.18, h * 0.12, 0, 2 * kPi);
        cairo_arc(g, 8, cy + h * 0.18, h * 0.12, 0, 2 * kPi);
    }, withAlpha(boss ? accent : pal::amber, 0.9), h * 0.1);
    polygon(cr, {4, cy - h * 0.32, w * 0.22, cy - h * 0.48, w * 0.7, cy - h * 0.42, w - 3, cy - h * 0.06,
                 w - 3, cy + h * 0.06, w * 0.7, cy + h * 0.42, w * 0.22, cy + h * 0.48, 4, cy + h * 0.32});
    vgrad3(cr, cy - h / 2, cy + h / 2, lighter(col, 0.35), col, darker(col, 0.55));
    fillStroke(cr, darker(col, 0.7), 2);
    // Plates.
    for (int i = 0; i < 3; ++i) {
        // Plates start at 0.18, 0.35 and 0.52 of the width. Each is 0.12 wide with slanted sides,
        // which leaves a gap of 0.05 between neighbours.
        const double x = w * (0.18 + i * 0.17);
        polygon(cr, {x, cy - h * 0.3, x + w * 0.12, cy - h * 0.3, x + w * 0.14, cy - h * 0.05, x + w * 0.02,
                     cy - h * 0.05});
        setColor(cr, withAlpha(lighter(col, 0.2), 0.6));
        fillStroke(cr, darker(col, 0.6), 1);
    }
    // Lights along the belly.
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.2 + i * 0.12);
        // The minimum radius keeps the lights visible on small pictures; it takes effect only
        // below a height of 50.
        cairo_arc(cr, x, cy + h * 0.25, std::max(1.5, h * 0.03), 0, 2 * kPi);
        setColor(cr, accent);
        cairo_fill(cr);
    }
    // Bridge.
    polygon(cr, {w * 0.62, cy - h * 0.2, w * 0.82, cy - h * 0.1, w * 0.82, cy + h * 0.02, w * 0.62, cy + h * 0.02});
    vgrad(cr, cy - h * 0.2, cy, pal::white, boss ? accent : hex(0xffb080));
    fillStroke(cr, darker(col, 0.7), 1.2);
}

// A gun turret: a dome and a barrel pointing right.
void turretPic(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    // The centre is below the middle because the dome rises above it and only the base lies
    // beneath.
    const double w = c.w(), h = c.h(), cy = h * 0.6;
    // The barrel comes first, so that the dome covers its inner end.
    roundRect(cr, w * 0.45, cy - h * 0.12, w * 0.53, h * 0.24, h * 0.08);
    vgrad3(cr, cy - h * 0.12, cy + h * 0.12, hex(0xe0e4ee), hex(0x8a90a4), hex(0x3a3f52));
    fillStroke(cr, hex(0x1a1c28), 1.2);
    // Canvas y grows downwards, so the arc from pi to 2 pi is the upper half of the circle.
    cairo_arc(cr, w * 0.38, cy + h * 0.05, h * 0.36, kPi, 2 * kPi);
    cairo_close_path(cr);
    vgrad(cr, cy - h * 0.35, cy + h * 0.05, lighter(col, 0.4), darker(col, 0.4));
    fillStroke(cr, darker(col, 0.7), 1.5);
    cairo_rectangle(cr, w * 0.05, cy + h * 0.05, w * 0.66, h * 0.16);
    setColor(cr, darker(col, 0.5));
    fillStroke(cr, darker(col, 0.75), 1.2);
}

// A boss's arms: two angular blades above and below, reaching forward.
void armsPic(Canvas& c, Rgba col, Rgba accent) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cy = h / 2;
    for (int side = -1; side <= 1; side += 2) {
        // `y0` is the blade's inner edge near the hull, `y1` its outer edge near the canvas
        // border.
        const double y0 = cy + side * h * 0.12, y1 = cy + side * (h / 2 - 3);
        polygon(cr, {w * 0.1, y0, w * 0.3, y1, w * 0.75, y1 - side * h * 0.04, w * 0.98, y1 - side * h * 0.14,
                     w * 0.7, y1 - side * h * 0.18, w * 0.5, y0});
        vgrad(cr, std::min(y0, y1), std::max(y0, y1), darker(col, side < 0 ? 0.1 : 0.4),
              darker(col, side < 0 ? 0.45 : 0.65));
        fillStroke(cr, darker(col, 0.75), 2);
        cairo_move_to(cr, w * 0.3, y1 - side * h * 0.05);
        cairo_line_to(cr, w * 0.9, y1 - side * h * 0.13);
        c.glowStroke([&](cairo_t* g) {
            cairo_move_to(g, w * 0.3, y1 - side * h * 0.05);
            cairo_line_to(g, w * 0.9, y1 - side * h * 0.13);
        }, withAlpha(accent, 0.9), 4, 4);
        cairo_move_to(cr, w * 0.3, y1 - side * h * 0.05);
        cairo_line_to(cr, w * 0.9, y1 - side * h * 0.13);
        // A thin bright line over the wider glow makes the edge look hot in the middle.
        setColor(cr, lighter(accent, 0.4));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// One picture of a family's bone in a colour (also used for the skins).
using BonePainter = std::function<void(Canvas&, Rgba)>;

// One part of an enemy. `paint` takes the colour as an argument, so the same drawing serves the
// family's own look and each skin.
struct EnemyBone {
    const char* name;
    int w, h;
    // Relative to the skeleton's origin; the enemy faces left, so a positive x lies towards the
    // tail.
    double x, y;
    int z;
    BonePainter paint;
};

struct Family {
    const char* name;
    double w, h;
    Rgba colour;          // the model's own look
    Rgba accent;
    std::vector<EnemyBone> bones;  // the skinnable bones
    // These must be names from skins(), and each adds one frame per bone.
    std::vector<const char*> skins;
    std::vector<std::pair<double, double>> muzzles;  // shoot positions (facing left)
    double flameX;        // the engine, at the back (right)
    double flameScale;
};

// Places are given for the finished, left-facing enemy, although the painters draw facing right.
// Hence the muzzles have a negative x and the engine a positive one.
std::vector<Family> families() {
    const Rgba amber = pal::amber, magenta = pal::magenta;
    // The painters are returned inside the table, so they capture this and the colours above by
    // value; references would dangle.
    auto glass = hex(0x8a2a10);
    return {
        {"DIJI01", 70, 56, pal::red, amber,
         {{"wing", 48, 56, 6, 0, -1, [](Canvas& c, Rgba col) { wingPair(c, col, 0.4, 0.05); }},
          {"body", 70, 26, 0, 0, 0, [glass](Canvas& c, Rgba col) { fuselage(c, col, 0.9, glass); }}},
         {"red", "orange", "gold", "crimson", "violet", "steel"},
         {{-32, 0}}, 38, 0.7},
        {"DIJI02", 84, 64, hex(0xff8a2a), amber,
         {{"fin", 44, 64, 18, 0, -1, [](Canvas& c, Rgba col) { fins(c, col); }},
          {"body", 84, 28, 0, 0, 0, [glass](Canvas& c, Rgba col) { fuselage(c, col, 1.1, glass); }}},
         {"red", "orange", "gold", "crimson", "violet", "steel"},
         {{-38, -4}}, 46, 0.8},
        {"ZHANJIAN01", 150, 110, pal::crimson, amber,
         {{"hull", 150, 80, 0, 0, 0, [amber](Canvas& c, Rgba col) { hullPic(c, col, amber, false); }},
          {"turret", 56, 40, -22, 32, 1, [](Canvas& c, Rgba col) { turretPic(c, col); }}},
         {"red", "orange", "gold", "crimson", "violet", "steel"},
         {{-70, -6}}, 82, 1.2},
        {"BOSS01", 300, 240, hex(0x6a1a3a), magenta,
         {{"arm", 200, 240, 10, 0, -1, [magenta](Canvas& c, Rgba col) { armsPic(c, col, magenta); }},
          {"hull", 270, 150, 0, 0, 0, [magenta](Canvas& c, Rgba col) { hullPic(c, col, magenta, true); }},
          {"core", 64, 64, 20, 0, 1, [](Canvas& c, Rgba col) { orbPic(c, lighter(col, 0.35)); }}},
         {"red", "orange", "crimson", "violet", "gold", "black"},
         {{-130, 0}, {-90, 80}, {-90, -80}}, 140, 2.0},
        {"BOSS02", 340, 280, hex(0x3a1a5a), magenta,
         {{"arm", 240, 280, 20, 0, -1, [magenta](Canvas& c, Rgba col) { armsPic(c, col, magenta); }},
          {"hull", 310, 170, 0, 0, 0, [magenta](Canvas& c, Rgba col) { hullPic(c, col, magenta, true); }},
          {"core", 76, 76, 30, 0, 1, [](Canvas& c, Rgba col) { orbPic(c, lighter(col, 0.35)); }}},
         {"crimson", "violet", "gold", "black", "magenta"},
         {{-150, 0}, {-100, 100}, {-100, -100}}, 160, 2.2},
    };
}

// Builds one enemy: its own pictures and bones, the matching skin frames, and the "Standby" and
// "Shoot" movements.
void enemy(Registry& reg, const Family& f) {
    ArmatureBuilder a(reg, f.name, std::string("res/animation/") + f.name, f.w, f.h);
    const Rgba own = f.colour;
    // The flame and the flash are amber in every family and have no skin frames, so they look the
    // same under each skin.
    auto flame = a.pic("flame", 52, 22, [](Canvas& c) { flamePic(c, pal::amber); });
    auto muzzle = a.pic("muzzle", 40, 28, facingLeft([](Canvas& c) { muzzlePic(c, pal::amber); }));
    // The flame points right (behind an enemy): mirror the bone.
    a.bone("flame").show(flame).at(f.flameX, 0).s(-f.flameScale, f.flameScale).zOrder(-2);
    for (const EnemyBone& b : f.bones) {
        // A copy for the lambdas below, so that the painters don't refer back to the family's
        // table.
        BonePainter paint = b.paint;
        auto pic = a.pic(b.name, b.w, b.h, facingLeft([paint, own](Canvas& c) { paint(c, own); }));
        a.bone(b.name).show(pic).at(b.x, b.y).zOrder(b.z);
        // The skins: the same picture in each colour, in the family's skin sheet.
        for (const char* skin : f.skins) {
            const Rgba col = skinColour(skin);
            // For example, DIJI01's wing in red becomes "DIJI01_red_wing.png", 48 x 56 in
            // "res/image/skin/DIJI01". Size and mirroring must match the bone's own picture, or
            // the part would shift when the skin changes.
            reg.frame(std::string("res/image/skin/") + f.name,
                      std::string(f.name) + "_" + skin + "_" + b.name + ".png", b.w, b.h,
                      facingLeft([paint, col](Canvas& c) { paint(c, col); }));
        }
    }
    // Bones are numbered from 1 and share one picture. Moving it 8 further left puts more of the
    // flash ahead of the gun.
    for (size_t i = 0; i < f.muzzles.size(); ++i)
        a.bone("muzzle" + std::to_string(i + 1)).show(muzzle)
            .at(f.muzzles[i].first - 8, f.muzzles[i].second).zOrder(3);

    // More than two skinnable bones marks a boss. A third bone given to a smaller family would
    // switch on the boss motion, which also expects a bone named "core".
    const bool boss = f.bones.size() > 2;
    MovementDef& standby = a.move("Standby", 60, true);
    standby.track("flame", {Key(0), Key(15).s(0.85, 1), Key(30).s(1.1, 1), Key(45).s(0.9, 1), Key(60)});
    for (const EnemyBone& b : f.bones)
        standby.track(b.name, {Key(0), Key(30).at(0, boss ? 4 : 2), Key(60)});
    // Repeats the boss's bob of 4 at frame 30, so the core keeps its place on the hull while it
    // swells from 0.9 to 1.12.
    if (boss) standby.track("core", {Key(0).s(0.9), Key(30).at(0, 4).s(1.12), Key(60).s(0.9)});
    // The muzzle bones always show their picture, so standing by has to make them fully
    // transparent.
    std::vector<Key> hidden{Key(0).a(0)};
    for (size_t i = 0; i < f.muzzles.size(); ++i)
        standby.track("muzzle" + std::to_string(i + 1), hidden);

    // One volley: a recoil and a flash at every gun, back to rest by the end.
    MovementDef& shoot = a.move("Shoot", 18, false);
    // The enemy faces left, so +3 in x is a kick backwards.
    for (const EnemyBone& b : f.bones)
        shoot.track(b.name, {Key(0), Key(3).at(3, 0), Key(18)});
    // The flash is invisible at frame 0, full at frame 2, and gone by frame 12, well before the
    // movement ends at 18. It therefore ends as hidden as it is in "Standby".
    for (size_t i = 0; i < f.muzzles.size(); ++i)
        shoot.track("muzzle" + std::to_string(i + 1),
                    {Key(0).s(0.4).a(0), Key(2).s(1.1), Key(8).s(0.8).a(120), Key(12).s(0.5).a(0)});
    shoot.track("flame", {Key(0), Key(6).s(1.2, 1), Key(18)});
}

void registerSkeletonFighters(Registry& reg) {
    // Each entry gives the name, the index into the fighter catalogue and the body's offset.
    for (const HeroModel& m : {HeroModel{"VORKAN006", 0, 18, 18}, HeroModel{"VORKAN007", 1, 15, 30},
                               HeroModel{"VORKAN008", 2, 10, 20}})
        hero(reg, m);
    escort(reg, "WING1", 0, pal::cyan);
    escort(reg, "WING2", 1, pal::magenta);
    escort(reg, "WING3", 2, pal::gold);
    escort(reg, "WING4", 3, pal::green);
    // The temporary table lives only as long as this loop; the painters handed to the registry
    // hold their own copies of what they need.
    for (const Family& f : families()) enemy(reg, f);
}

// The only use of the function above, which has no linkage outside this file.
RESGEN_MODULE("skeleton_fighters", registerSkeletonFighters);

}  // namespace
}  // namespace resgen
