// The skeletal effects under res/effect/: the battle's full-screen shows (violent mode, the
// boss warning, mission start / complete / failed, the kill bomb, the shield's shockwave), the
// elite aura, the loading spinner, and the menu glows (level button, gift boxes, buy button).
// Each file has its own sheet beside it; every movement name is the one the game plays.
#include <cmath>

#include "tools/resgen/modules/ArmatureKit.h"

namespace resgen {
namespace {

// ---- pictures

// A soft disc of light: `inner` at the centre fading to nothing at the edge.
void flashPic(Canvas& c, Rgba inner, Rgba outer) {
    // The outer colour takes over from 0.55 of the radius. An inner colour with low alpha
    // therefore gives a hollow glow: with 0.25 the centre is fainter than the 0.45 further out, as
    // the aura uses it.
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 0.25, inner.r, inner.g, inner.b, inner.a * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.55, outer.r, outer.g, outer.b, outer.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A glowing ring just inside the picture, `width` thick, with a white core.
void ringPic(Canvas& c, Rgba col, double width) {
    const double cx = c.w() / 2.0, cy = c.h() / 2.0;
    // The inset leaves room for the glow inside the picture: 512 pixels with a width of 10 gives
    // 256 - 22 = 234.
    const double r = std::min(c.w(), c.h()) / 2.0 - width * 2.2;
    // One path function serves the glow, the coloured stroke and the white core, so the three stay
    // exactly aligned. A stroke clears the path, which is why the circle is rebuilt before the
    // next one.
    auto circle = [&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); };
    c.glowStroke(circle, withAlpha(col, 0.9), width * 2.2, width * 1.6);
    cairo_t* cr = c.cr();
    circle(cr);
    setColor(cr, lighter(col, 0.35));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    circle(cr);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
}

// A ring broken into `dashes` arcs with bright heads: reads as turning when rotated.
void dashedRingPic(Canvas& c, Rgba col, int dashes, double width) {
    const double cx = c.w() / 2.0, cy = c.h() / 2.0;
    const double r = std::min(c.w(), c.h()) / 2.0 - width * 2.2;
    // An arc fills 60% of its step: three dashes give steps of 120 degrees, with 72 drawn and 48
    // left open.
    const double step = 2 * kPi / dashes;
    auto arcs = [&](cairo_t* g) {
        for (int i = 0; i < dashes; ++i) {
            // Without a new sub-path cairo would join the end of one arc to the start of the next
            // with a straight line.
            cairo_new_sub_path(g);
            cairo_arc(g, cx, cy, r, i * step, i * step + step * 0.6);
        }
    };
    c.glowStroke(arcs, withAlpha(col, 0.85), width * 2, width * 1.5);
    cairo_t* cr = c.cr();
    arcs(cr);
    setColor(cr, lighter(col, 0.3));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < dashes; ++i) {
        // The head sits on the end of the arc with the larger angle, so the ring has a visible
        // direction.
        const double a = i * step + step * 0.6;
        cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), width * 0.8, 0, 2 * kPi);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
}

// `n` light rays from the centre, fading outwards.
void raysPic(Canvas& c, Rgba col, int n, double spread) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.2, col.r, col.g, col.b, 0.8 * col.a);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    // A spread of 1 would make the rays touch. With 14 rays and 0.35 a ray is about 9 degrees wide
    // within its 25.7 degree share.
    const double half = kPi / n * spread;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
        cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The blur comes last because the wedges are filled with hard sides; it softens the finished
    // picture.
    c.blur(1.5);
}

// A four-pointed twinkle.
void sparklePic(Canvas& c, Rgba col) {
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0 - 1;
    auto star = [&](cairo_t* g) {
        // The four inner corners lie at 0.16 of the radius along both axes, which keeps the points
        // thin; a larger factor would turn the twinkle into a diamond.
        const double t = r * 0.16;
        polygon(g, {cx, cy - r, cx + t, cy - t, cx + r, cy, cx + t, cy + t, cx, cy + r, cx - t,
                    cy + t, cx - r, cy, cx - t, cy - t});
    };
    c.glow(star, withAlpha(col, 0.9), r * 0.25);
    cairo_t* cr = c.cr();
    star(cr);
    rgrad(cr, cx, cy, r, pal::white, lighter(col, 0.2));
    cairo_fill(cr);
}

// A horizontal band of light, brightest along two edge lines.
void bandPic(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.22, col.r * 0.35, col.g * 0.35, col.b * 0.35, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.04, 0.06, 0.19, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.78, col.r * 0.35, col.g * 0.35, col.b * 0.35, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The lines lie close to the gradient stops at 0.22 and 0.78, where the tinted part of the
    // band begins, and are drawn afterwards so that they stay on top of it.
    for (double y : {h * 0.2, h * 0.8}) {
        c.glowStroke([&](cairo_t* g) {
            cairo_move_to(g, 0, y);
            cairo_line_to(g, w, y);
        }, withAlpha(col, 0.9), 4, 4);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        setColor(cr, lighter(col, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Diagonal warning stripes between two glowing red edges.
void hazardPic(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    cairo_rectangle(cr, 0, h * 0.15, w, h * 0.7);
    setColor(cr, hex(0x1a0508, 0.92));
    cairo_fill(cr);
    // The clip trims the stripes to the middle of the band. It has to be undone before the edge
    // lines, which lie at 0.15 and 0.85 of the height, outside the clipped area.
    cairo_save(cr);
    cairo_rectangle(cr, 0, h * 0.2, w, h * 0.6);
    cairo_clip(cr);
    // A stripe is 0.55h wide in steps of 1.1h, so red and dark are equally wide. Starting at -h
    // and running past w fills the corners in spite of the slant.
    for (double x = -h; x < w + h; x += h * 1.1) {
        polygon(cr, {x, h * 0.8, x + h * 0.55, h * 0.8, x + h * 1.05, h * 0.2, x + h * 0.5, h * 0.2});
        setColor(cr, withAlpha(pal::red, 0.9));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    for (double y : {h * 0.15, h * 0.85}) {
        c.glowStroke([&](cairo_t* g) {
            cairo_move_to(g, 0, y);
            cairo_line_to(g, w, y);
        }, withAlpha(pal::red, 1), 3, 3);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        setColor(cr, hex(0xffb0a0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Clear in the middle, coloured towards the edges.
void vignettePic(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    cairo_save(cr);
    // Squeezing y makes the round gradient an ellipse that fits the picture: in scaled units the
    // canvas is a w by w square. The middle of a side, 0.5w out, gets about 48% of the alpha, and
    // the corners at 0.707w nearly all of it.
    cairo_scale(cr, 1, h / w);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, w / 2, w * 0.3, w / 2, w / 2, w * 0.72);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, col.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A horizontal streak of light, pointed at both ends.
void streakPic(Canvas& c, Rgba col) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    // A curve reaches three quarters of its control offset, so t = 0.45 gives a half height of
    // about 0.34h for the glow, and 0.12 gives 0.09h for the white core.
    auto lens = [&](cairo_t* g, double t) {
        cairo_move_to(g, 0, h / 2);
        cairo_curve_to(g, w * 0.3, h / 2 - h * t, w * 0.7, h / 2 - h * t, w, h / 2);
        cairo_curve_to(g, w * 0.7, h / 2 + h * t, w * 0.3, h / 2 + h * t, 0, h / 2);
        cairo_close_path(g);
    };
    c.glow([&](cairo_t* g) { lens(g, 0.45); }, withAlpha(col, 0.8), h * 0.2);
    lens(cr, 0.12);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

// A jagged lightning bolt from top to bottom; `seed` picks its shape.
void boltPic(Canvas& c, Rgba col, int seed) {
    // The seed alone decides the shape, so the same number gives the same bolt on a canvas of the
    // same size.
    Rng rng(static_cast<uint64_t>(seed) * 7919u + 17u);
    const double w = c.w(), h = c.h();
    std::vector<std::pair<double, double>> pts;
    // Ten points run from 4% to 96% of the height. The first and last stay on the centre line,
    // while those between stray by up to 32% of the width.
    for (int i = 0; i <= 9; ++i)
        pts.emplace_back(w / 2 + (i == 0 || i == 9 ? 0 : rng.uniform(-w * 0.32, w * 0.32)),
                         h * (0.04 + 0.92 * i / 9.0));
    auto path = [&](cairo_t* g) {
        cairo_move_to(g, pts[0].first, pts[0].second);
        for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(g, pts[i].first, pts[i].second);
    };
    c.glowStroke(path, withAlpha(col, 1), 7, 6);
    cairo_t* cr = c.cr();
    path(cr);
    setColor(cr, lighter(col, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path(cr);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A square of one colour (stretched over the screen for dimming).
void solidPic(Canvas& c, Rgba col) {
    setColor(c.cr(), col);
    cairo_paint(c.cr());
}

// A pill-shaped glowing outline (the buy button's glow).
void pillGlowPic(Canvas& c, Rgba col) {
    // The padding keeps the glow around the outline inside the picture; without it the halo would
    // be cut off at the edges.
    const double pad = 8;
    auto pill = [&](cairo_t* g) { pillPath(g, pad, pad, c.w() - 2 * pad, c.h() - 2 * pad); };
    c.glowStroke(pill, withAlpha(col, 1), 6, 5);
    cairo_t* cr = c.cr();
    pill(cr);
    setColor(cr, lighter(col, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A slanted bar of white light (a sheen sweeping over a button).
void sheenPic(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    hgrad(cr, 0, w, {{0, {1, 1, 1, 0}}, {0.5, {1, 1, 1, 0.75}}, {1, {1, 1, 1, 0}}});
    // The slanted shape spans the full width between its top and bottom edges: at 40 pixels wide,
    // the top runs from 14 to 40 and the bottom from 0 to 26.
    polygon(cr, {w * 0.35, 0, w, 0, w * 0.65, h, 0, h});
    cairo_fill(cr);
}

// Returns a painter instead of drawing, so the captions can be passed to pic. The arguments are
// copied into it because it may run after this call has ended. The resgen:: prefix is needed to
// reach the drawing function, as the plain name finds this one first.
Painter caption(std::string text, Rgba top, Rgba bottom, Rgba outline, Rgba glow) {
    return [=](Canvas& c) { resgen::caption(c, text, top, bottom, outline, glow, 6); };
}

// ---- the files

void violent(Registry& reg) {
    // The order here is the pattern for the functions below: pictures, then bones that show them,
    // then movements. Tracks refer to bones by name as text, so a renamed bone needs its tracks
    // renamed too.
    ArmatureBuilder a(reg, "violent", "res/effect/violent", 960, 640);
    auto flash = a.pic("flash", 256, 256, [](Canvas& c) { flashPic(c, pal::white, pal::cyan); });
    auto ring = a.pic("ring", 512, 512, [](Canvas& c) { ringPic(c, pal::cyan, 10); });
    auto ring2 = a.pic("ring_gold", 512, 512, [](Canvas& c) { ringPic(c, pal::gold, 7); });
    auto rays = a.pic("rays", 512, 512, [](Canvas& c) { raysPic(c, pal::cyan, 14, 0.35); });
    auto streak = a.pic("streak", 512, 48, [](Canvas& c) { streakPic(c, pal::cyan); });
    auto text = a.pic("text", 440, 120,
                      caption("火力全开", hex(0xfff4c0), pal::gold, pal::navy, pal::amber));
    a.bone("rays").show(rays).zOrder(0);
    a.bone("flash").show(flash).zOrder(1);
    a.bone("ring").show(ring).zOrder(2);
    a.bone("ring2").show(ring2).zOrder(2);
    a.bone("streak").show(streak).zOrder(3);
    a.bone("text").show(text).zOrder(4);
    // The tracks finish at different frames, from 30 for the flash to 75 for the text, and end
    // with alpha 0 so that nothing is left on screen. The text shrinks past its size to 0.92 and
    // settles at 1, which gives the impact.
    a.move("Violentforce", 75, false)
        .track("flash", {Key(0).s(0.3).a(0), Key(6).s(3).a(255), Key(30).s(5).a(0)})
        .track("ring", {Key(0).s(0.1), Key(32).s(2.4).a(0)})
        .track("ring2", {Key(0).s(0.1).a(0), Key(8).s(0.1), Key(42).s(2.8).a(0)})
        .track("rays", {Key(0).s(0.5).a(0), Key(10).s(1.4).a(210).r(20), Key(55).s(1.9).a(0).r(70)})
        .track("streak", {Key(0).s(0.2, 1).a(0), Key(8).s(3, 1), Key(32).s(4, 0.2).a(0)})
        .track("text", {Key(0).s(3).a(0), Key(8).s(0.92), Key(12).s(1), Key(55).s(1),
                        Key(75).s(1.2).a(0)});
}

void warning(Registry& reg) {
    ArmatureBuilder a(reg, "Dangerwarning", "res/effect/warning", 960, 640);
    auto vignette = a.pic("vignette", 320, 214, [](Canvas& c) { vignettePic(c, hex(0xff2020, 0.9)); });
    auto band = a.pic("band", 512, 44, [](Canvas& c) { hazardPic(c); });
    auto line = a.pic("line", 512, 16, [](Canvas& c) { streakPic(c, pal::red); });
    auto text = a.pic("text", 560, 120,
                      caption("WARNING", hex(0xffe0d8), pal::red, hex(0x2a0508), pal::crimson));
    auto sub = a.pic("subtext", 360, 56,
                     caption("强敌来袭", pal::white, hex(0xffa090), hex(0x2a0508), pal::crimson));
    // Small pictures are stretched over the stage: 320 * 4.6 = 1472 and 214 * 3.2 = 685 cover 960
    // by 640.
    a.bone("vignette").show(vignette).s(4.6, 3.2);
    // At 2.9 times 512 the band is about 1485 wide, so its ends stay off the stage even while the
    // movement shifts it 40 sideways.
    a.bone("bandTop").show(band).at(0, 270).s(2.9, 1).zOrder(1);
    a.bone("bandBottom").show(band).at(0, -270).s(2.9, 1).r(180).zOrder(1);
    a.bone("lineTop").show(line).at(0, 66).s(2.5, 1).zOrder(2);
    a.bone("lineBottom").show(line).at(0, -66).s(2.5, 1).zOrder(2);
    a.bone("text").show(text).at(0, 10).zOrder(3);
    a.bone("subtext").show(sub).at(0, -92).zOrder(3);
    std::vector<Key> blink{Key(0).a(0)};
    // Odd multiples of 15 are bright and even ones dim: frame 15 gives 230, 30 gives 70, and so on
    // to 120, which is dim, before the fade to 0 at 150.
    for (int f = 15; f <= 120; f += 15) blink.push_back(Key(f).a((f / 15) % 2 ? 230 : 70));
    blink.push_back(Key(150).a(0));
    std::vector<Key> pulse{Key(0).s(2).a(0), Key(10).s(1)};
    // The integer division alternates the size although the frames are not multiples of 15: 25 /
    // 15 is 1 and gives 1.08, 40 / 15 is 2 and gives 1. The last pass is frame 115, so the keys
    // stay in rising order before 130.
    for (int f = 25; f <= 115; f += 15) pulse.push_back(Key(f).s((f / 15) % 2 ? 1.08 : 1));
    pulse.push_back(Key(130).s(1));
    pulse.push_back(Key(150).s(1.3).a(0));
    // The bands enter from outside and rest on their bones' places by frame 12, then drift in
    // opposite directions until 130. The subtext makes its move to -60 while invisible, so that
    // only the slide back from there is seen.
    a.move("warning", 150, false)
        .track("vignette", blink)
        .track("bandTop", {Key(0).at(0, 90).a(0), Key(12), Key(130).at(-40, 0), Key(150).at(-40, 90).a(0)})
        .track("bandBottom", {Key(0).at(0, -90).a(0), Key(12), Key(130).at(40, 0),
                              Key(150).at(40, -90).a(0)})
        .track("lineTop", {Key(0).s(0, 1).a(0), Key(14), Key(130), Key(150).a(0)})
        .track("lineBottom", {Key(0).s(0, 1).a(0), Key(14), Key(130), Key(150).a(0)})
        .track("text", pulse)
        .track("subtext", {Key(0).a(0), Key(20).at(-60, 0).a(0), Key(30), Key(130), Key(150).a(0)});
}

void aura(Registry& reg) {
    ArmatureBuilder a(reg, "monsteroptfor", "res/effect/monsteroptfor", 160, 160);
    auto glow = a.pic("glow", 160, 160,
                      [](Canvas& c) { flashPic(c, withAlpha(pal::magenta, 0.25), pal::magenta); });
    auto ring = a.pic("ring", 160, 160, [](Canvas& c) { dashedRingPic(c, pal::magenta, 6, 3); });
    auto ring2 = a.pic("ring2", 136, 136, [](Canvas& c) { dashedRingPic(c, hex(0xff9ad2), 3, 2); });
    a.bone("glow").show(glow).a(150);
    a.bone("ring").show(ring).zOrder(1);
    a.bone("ring2").show(ring2).zOrder(1);
    // The final poses here are the first poses of "cycle": the rings stop at 90 and -80 degrees
    // and the glow at scale 1. Changing one side without the other makes the aura jump when the
    // loop takes over.
    a.move("start", 24, false)
        .track("glow", {Key(0).s(0.2).a(0), Key(16).s(1.1), Key(24).s(1)})
        .track("ring", {Key(0).s(0).a(0), Key(16).s(1.15).r(60), Key(24).s(1).r(90)})
        .track("ring2", {Key(0).s(0).a(0), Key(20).s(1.1).r(-60), Key(24).s(1).r(-80)});
    // A loop must end looking as it began. The rings go from 90 to 450 and from -80 to -440
    // degrees, one full turn in opposite directions.
    a.move("cycle", 60, true)
        .track("glow", {Key(0), Key(30).s(1.08).a(210), Key(60)})
        .track("ring", {Key(0).r(90), Key(60).r(450)})
        .track("ring2", {Key(0).r(-80), Key(30).s(1.05).r(-260), Key(60).r(-440)});
}

// A mission banner: band, title, subtitle, and a flash or sparkles.
void banner(Registry& reg, const char* name, Rgba col, const char* title, const char* sub,
            Rgba textTop, Rgba textBottom, bool slide) {
    // The name serves as folder, armature name and movement name at once, so it must match what
    // the game asks for, capitals included.
    const std::string folder = std::string("res/effect/") + name;
    ArmatureBuilder a(reg, name, folder, 960, 640);
    auto dim = a.pic("dim", 16, 16, [](Canvas& c) { solidPic(c, hex(0x050818, 0.9)); });
    auto band = a.pic("band", 512, 150, [col](Canvas& c) { bandPic(c, col); });
    auto text = a.pic("title", 480, 112, caption(title, textTop, textBottom, pal::navy, col));
    // The fully transparent last colour leaves the subtitle without a visible glow, which keeps
    // the small letters readable.
    auto subtitle = a.pic("subtitle", 340, 40, caption(sub, pal::white, lighter(col, 0.4),
                                                       pal::navy, Rgba{0, 0, 0, 0}));
    auto streak = a.pic("streak", 512, 24, [col](Canvas& c) { streakPic(c, col); });
    auto spark = a.pic("spark", 40, 40, [col](Canvas& c) { sparklePic(c, lighter(col, 0.3)); });
    // A 16 pixel square scaled by 96 and 48 becomes 1536 by 768, larger than the 960 by 640 stage.
    a.bone("dim").show(dim).s(96, 48);
    a.bone("band").show(band).s(2.8, 1).zOrder(1);
    a.bone("streak").show(streak).at(0, 52).zOrder(2);
    a.bone("title").show(text).at(0, 8).zOrder(3);
    a.bone("subtitle").show(subtitle).at(0, -48).zOrder(3);
    const double sparkAt[4][2] = {{-230, 40}, {215, 46}, {-170, -40}, {250, -30}};
    for (int i = 0; i < 4; ++i)
        a.bone("spark" + std::to_string(i + 1)).show(spark).at(sparkAt[i][0], sparkAt[i][1]).zOrder(4);

    // The sliding version lasts 110 frames and the other 150. Both start to leave 20 frames before
    // the end, at 90 and 130, and the tracks below take their timing from these two values.
    const int end = slide ? 110 : 150, hold = end - 20;
    MovementDef& m = a.move(name, end, false);
    m.track("dim", {Key(0).a(0), Key(14).a(130), Key(hold).a(130), Key(end).a(0)});
    m.track("band", {Key(0).s(1, 0).a(0), Key(10), Key(hold), Key(end).s(1, 0).a(0)});
    if (slide) {
        // An offset of 760 hides the title completely: half the stage plus half the 480 wide
        // picture is 720. It leaves on the side opposite to where it came in.
        m.track("title", {Key(0).at(-760, 0).a(0), Key(12), Key(hold - 2), Key(end - 6).at(760, 0).a(0)});
    } else {
        m.track("title", {Key(0).s(1.8).a(0), Key(12).s(0.95), Key(16).s(1), Key(hold),
                          Key(end).s(1.1).a(0)});
    }
    m.track("subtitle", {Key(0).a(0), Key(14).at(60, 0).a(0), Key(26), Key(hold), Key(end).a(0)});
    m.track("streak", {Key(0).at(-900, 0).a(0), Key(8), Key(34).at(900, 0).a(0)});
    for (int i = 0; i < 4; ++i) {
        // Sparkles start nine frames apart, at 16, 25, 34 and 43, and twinkle twice, peaking 8 and
        // 50 frames after their start. The last one ends at 43 + 64 = 107, inside the shorter
        // movement of 110, and the cap guards that limit.
        const int f0 = 16 + i * 9;
        m.track("spark" + std::to_string(i + 1),
                {Key(0).s(0).a(0), Key(f0).s(0).a(0), Key(f0 + 8).s(1.2).r(45), Key(f0 + 20).s(0.4).r(90).a(0),
                 Key(f0 + 40).s(0).a(0), Key(f0 + 50).s(1).r(135), Key(std::min(end, f0 + 64)).s(0).r(180).a(0)});
    }
}

void kill(Registry& reg) {
    ArmatureBuilder a(reg, "Kill", "res/effect/Kill", 960, 640);
    auto dim = a.pic("dim", 16, 16, [](Canvas& c) { solidPic(c, hex(0x0a0410, 0.9)); });
    auto core = a.pic("core", 256, 256, [](Canvas& c) { flashPic(c, pal::white, pal::amber); });
    auto wave = a.pic("wave", 512, 512, [](Canvas& c) { ringPic(c, pal::amber, 12); });
    auto wave2 = a.pic("wave2", 512, 512, [](Canvas& c) { ringPic(c, pal::red, 8); });
    auto rays = a.pic("rays", 512, 512, [](Canvas& c) { raysPic(c, pal::amber, 16, 0.3); });
    std::vector<std::string> bolts;
    // Three bolt pictures are shared by six bones. The painter takes i by value, because the loop
    // variable is gone when it may be called.
    for (int i = 0; i < 3; ++i)
        bolts.push_back(a.pic("bolt" + std::to_string(i + 1), 90, 300,
                              [i](Canvas& c) { boltPic(c, hex(0xffd080), i); }));
    auto text = a.pic("text", 360, 130, caption("必杀", hex(0xfff0b0), pal::amber, hex(0x3a0a04), pal::red));
    a.bone("dim").show(dim).s(96, 48);
    a.bone("rays").show(rays).zOrder(1);
    for (int i = 0; i < 6; ++i) {
        BoneDef& b = a.bone("bolt" + std::to_string(i + 1)).zOrder(2);
        // The bones list the pictures in the same order, so a display index means the same bolt on
        // all six; the tracks below switch pictures by that index.
        for (const std::string& f : bolts) b.show(f);
        const double ang = i * 60.0 + 15;
        // The bolts stand on an ellipse of 210 by 150, with angles counted from the vertical: the
        // first, at 15 degrees, lands near (54, 145). The same angle turns the bolt, and
        // neighbours begin with different pictures.
        b.at(210 * std::sin(ang * kPi / 180), 150 * std::cos(ang * kPi / 180)).r(ang).shown(i % 3);
    }
    a.bone("core").show(core).zOrder(3);
    a.bone("wave1").show(wave).zOrder(4);
    a.bone("wave2").show(wave2).zOrder(4);
    a.bone("wave3").show(wave).zOrder(4);
    a.bone("text").show(text).zOrder(5);

    MovementDef& m = a.move("Kill", 180, false);
    // The event falls on the frame where the core reaches scale 4 and the first wave appears, so
    // the hit lands with the blast. Move these together.
    m.event(30, "Hurt");
    m.track("dim", {Key(0).a(0), Key(20).a(150), Key(160).a(150), Key(180).a(0)});
    m.track("core", {Key(0).s(0.2).a(0), Key(24).s(0.7), Key(30).s(4), Key(62).s(6).a(0)});
    // The shock waves appear at once at their frames (a key of their own holds them hidden).
    m.track("wave1", {Key(0).s(0.1).a(0), Key(29).s(0.1).a(0), Key(30).s(0.1), Key(72).s(3.2).a(0)});
    m.track("wave2", {Key(0).s(0.1).a(0), Key(51).s(0.1).a(0), Key(52).s(0.1), Key(98).s(3.2).a(0)});
    m.track("wave3", {Key(0).s(0.1).a(0), Key(79).s(0.1).a(0), Key(80).s(0.1), Key(128).s(3.4).a(0)});
    m.track("rays", {Key(0).s(0.5).a(0), Key(30).s(0.5).a(0), Key(42).s(1.6).a(210).r(30),
                     Key(160).s(2).a(0).r(120)});
    for (int i = 0; i < 6; ++i) {
        // Bolts start two frames apart: the first is held dark until 30 and lit at 32, the sixth
        // until 40 and lit at 42. Without the second key a bolt would fade in slowly from frame 0.
        std::vector<Key> keys{Key(0).a(0).d(i % 3), Key(30 + i * 2).a(0)};
        // Every six frames the brightness flips between 255 and 60 and the next picture is shown,
        // which makes the flicker. The loop stops before 160, so the closing key at 170 stays
        // last.
        for (int f = 32 + i * 2, n = 0; f < 160; f += 6, ++n)
            keys.push_back(Key(f).a(n % 2 ? 60 : 255).d((i + n) % 3));
        keys.push_back(Key(170).a(0));
        m.track("bolt" + std::to_string(i + 1), keys);
    }
    m.track("text", {Key(0).s(2.6).a(0), Key(10).s(0.95), Key(14).s(1), Key(28).s(1.12),
                     Key(60).s(1.3).a(0)});
}

void shockwave(Registry& reg) {
    ArmatureBuilder a(reg, "Shockwave", "res/effect/Shockwave", 300, 300);
    auto ring = a.pic("ring", 256, 256, [](Canvas& c) { ringPic(c, pal::blue, 8); });
    auto thin = a.pic("ring_thin", 256, 256, [](Canvas& c) { ringPic(c, pal::paleCyan, 4); });
    auto flash = a.pic("flash", 128, 128, [](Canvas& c) { flashPic(c, pal::white, pal::cyan); });
    a.bone("flash").show(flash);
    a.bone("ring").show(ring).zOrder(1);
    a.bone("ring2").show(thin).zOrder(1);
    // The flash and the thick ring are visible from the first frame, with no fade-in. The thin
    // ring waits small and fades in until frame 6, so it trails the first and stops at a smaller
    // size.
    a.move("Shockwave", 40, false)
        .track("flash", {Key(0).s(0.5), Key(20).s(2).a(0)})
        .track("ring", {Key(0).s(0.1), Key(40).s(2.4).a(0)})
        .track("ring2", {Key(0).s(0.1).a(0), Key(6).s(0.1), Key(40).s(1.8).a(0)});
}

void loadingSpinner(Registry& reg) {
    ArmatureBuilder a(reg, "ZR2", "res/effect/ZR2", 96, 96);
    auto orb = a.pic("orb", 56, 56, [](Canvas& c) { flashPic(c, pal::white, pal::cyan); });
    auto ring = a.pic("ring", 96, 96, [](Canvas& c) { dashedRingPic(c, pal::cyan, 3, 3); });
    auto ring2 = a.pic("ring2", 72, 72, [](Canvas& c) { dashedRingPic(c, pal::teal, 5, 2); });
    a.bone("orb").show(orb);
    a.bone("ring").show(ring).zOrder(1);
    a.bone("ring2").show(ring2).zOrder(1);
    // Start and end look the same, as the loop needs: the rings make one whole turn in opposite
    // directions and the orb returns to scale 0.9 and alpha 200.
    a.move("Standby", 60, true)
        .track("orb", {Key(0).s(0.9).a(200), Key(30).s(1.1), Key(60).s(0.9).a(200)})
        .track("ring", {Key(0), Key(60).r(360)})
        .track("ring2", {Key(0), Key(60).r(-360)});
}

void levelGlow(Registry& reg) {
    ArmatureBuilder a(reg, "Levelselection", "res/effect/Levelselection", 160, 160);
    auto halo = a.pic("halo", 160, 160, [](Canvas& c) { flashPic(c, withAlpha(pal::gold, 0.1), pal::gold); });
    auto ring = a.pic("ring", 150, 150, [](Canvas& c) { dashedRingPic(c, pal::gold, 4, 3); });
    auto spark = a.pic("spark", 32, 32, [](Canvas& c) { sparklePic(c, pal::yellow); });
    a.bone("halo").show(halo).a(180);
    a.bone("ring").show(ring).zOrder(1);
    // The sparkles hang on the ring bone, so they circle with it and need no rotation keys of
    // their own. The offset of 68 puts them on the drawn ring, whose radius is 75 - 6.6 = 68.4.
    a.bone("spark1", "ring").show(spark).at(0, 68).zOrder(2);
    a.bone("spark2", "ring").show(spark).at(0, -68).zOrder(2);
    // The two sparkles run in opposite phase: one is at 0.6 while the other is at 1.1. They swap
    // every 30 frames and are back at their first values at 120.
    a.move("Levelselection", 120, true)
        .track("halo", {Key(0).s(0.95), Key(60).s(1.06).a(255), Key(120).s(0.95)})
        .track("ring", {Key(0), Key(120).r(360)})
        .track("spark1", {Key(0).s(0.6), Key(30).s(1.1).a(120), Key(60).s(0.6), Key(90).s(1.1).a(120),
                          Key(120).s(0.6)})
        .track("spark2", {Key(0).s(1.1).a(120), Key(30).s(0.6), Key(60).s(1.1).a(120), Key(90).s(0.6),
                          Key(120).s(1.1).a(120)});
}

// The order ties both gift files together: the first colour belongs to movement "1" behind the box
// and "a" in front of it, and so on. Reordering changes both in step.
const Rgba kBoxColours[4] = {pal::gold, pal::cyan, pal::magenta, pal::green};

void giftGlowBehind(Registry& reg) {
    ArmatureBuilder a(reg, "caselight2", "res/effect/caselight2", 120, 120);
    // These references are used after further bones have been added, so the code depends on the
    // builder keeping earlier bones where they are.
    BoneDef& rays = a.bone("rays");
    BoneDef& rays2 = a.bone("rays2").zOrder(1);
    BoneDef& glow = a.bone("glow").zOrder(2);
    // One pass adds one picture to each of the three bones, so display i has colour i on all of
    // them. The movements below select their colour through that index.
    for (int i = 0; i < 4; ++i) {
        const Rgba col = kBoxColours[i];
        const std::string ray = a.pic("rays" + std::to_string(i + 1), 120, 120,
                                      [col](Canvas& c) { raysPic(c, col, 12, 0.45); });
        rays.show(ray);
        rays2.show(ray);
        glow.show(a.pic("glow" + std::to_string(i + 1), 90, 90,
                        [col](Canvas& c) { flashPic(c, withAlpha(pal::white, 0.8), col); }));
    }
    // The second set of rays reuses the pictures, smaller and fainter, so that the two layers can
    // be told apart while they turn against each other.
    rays2.s(0.8).a(150);
    // "1" to "4": one colour each, the rays turning both ways, the core breathing.
    for (int i = 0; i < 4; ++i) {
        // The rays run from 0 to 360 and from 15 to -345 degrees, a whole turn each way, so the
        // loop closes. The glow breathes twice in the same 240 frames.
        a.move(std::to_string(i + 1), 240, true)
            .track("rays", {Key(0).d(i), Key(240).r(360)})
            .track("rays2", {Key(0).d(i).r(15), Key(240).r(-345)})
            .track("glow", {Key(0).d(i).s(0.9).a(200), Key(60).s(1.05), Key(120).s(0.9).a(200),
                            Key(180).s(1.05), Key(240).s(0.9).a(200)});
    }
}

void giftGlowFront(Registry& reg) {
    ArmatureBuilder a(reg, "caselight", "res/effect/caselight", 120, 120);
    const double at[4][2] = {{-34, 30}, {36, 22}, {-26, -30}, {30, -34}};
    std::vector<std::string> sparks;
    for (int i = 0; i < 4; ++i) {
        const Rgba col = lighter(kBoxColours[i], 0.25);
        sparks.push_back(a.pic("spark" + std::to_string(i + 1), 36, 36,
                               [col](Canvas& c) { sparklePic(c, col); }));
    }
    for (int b = 0; b < 4; ++b) {
        BoneDef& bone = a.bone("spark" + std::to_string(b + 1)).at(at[b][0], at[b][1]);
        // All four bones carry all four colours, so one movement can show the whole group in a
        // single colour.
        for (const std::string& f : sparks) bone.show(f);
    }
    // "a" to "d": twinkles of one colour, each sparkle on its own beat.
    const char* names[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        MovementDef& m = a.move(names[i], 90, true);
        for (int b = 0; b < 4; ++b) {
            // Beats are 22 frames apart. The third sparkle has keys at 45, 56 and 70, while the
            // fourth has 67, 78 and 92, the last pulled back to 90.
            const int o = b * 22;
            std::vector<Key> keys{Key(0).d(i).s(0).a(0)};
            keys.push_back(Key(o + 1).s(0).a(0));
            keys.push_back(Key(std::min(89, o + 12)).s(1).r(45));
            keys.push_back(Key(std::min(90, o + 26)).s(0).r(90).a(0));
            // A closing key is added only when the sparkle ends before 90. The fourth already has
            // one there, and a second would put two keys on the same frame.
            if (o + 26 < 90) keys.push_back(Key(90).s(0).a(0));
            m.track("spark" + std::to_string(b + 1), keys);
        }
    }
}

void buyGlow(Registry& reg) {
    ArmatureBuilder a(reg, "purchaseButton", "res/effect/purchaseButton", 160, 60);
    auto glow = a.pic("glow", 156, 64, [](Canvas& c) { pillGlowPic(c, pal::gold); });
    auto sheen = a.pic("sheen", 40, 52, [](Canvas& c) { sheenPic(c); });
    a.bone("glow").show(glow);
    a.bone("sheen").show(sheen).zOrder(1);
    // The sheen crosses between frames 6 and 34 and then waits, invisible, until 90. Its return
    // from 64 to -64 at the loop point happens at alpha 0 and cannot be seen.
    a.move("Button", 90, true)
        .track("glow", {Key(0).a(110), Key(45).s(1.04).a(255), Key(90).a(110)})
        .track("sheen", {Key(0).at(-64, 0).a(0), Key(6).at(-52, 0).a(200),
                         Key(34).at(52, 0).a(200), Key(40).at(64, 0).a(0), Key(90).at(64, 0).a(0)});
}

void registerSkeletonEffects(Registry& reg) {
    violent(reg);
    warning(reg);
    aura(reg);
    // The start banner is the one that slides its title through; the two result banners zoom it in
    // and stay longer.
    banner(reg, "Taskstart", pal::cyan, "任务开始", "MISSION START", pal::white, pal::cyan, true);
    banner(reg, "tasktermination", pal::gold, "任务完成", "MISSION COMPLETE", hex(0xfff4c0),
           pal::gold, false);
    banner(reg, "Taskfailure", hex(0x9a3040), "任务失败", "MISSION FAILED", hex(0xe0e4ee),
           hex(0x8a94a8), false);
    kill(reg);
    shockwave(reg);
    loadingSpinner(reg);
    levelGlow(reg);
    giftGlowBehind(reg);
    giftGlowFront(reg);
    buyGlow(reg);
}

RESGEN_MODULE("skeleton_effects", registerSkeletonEffects);

}  // namespace
}  // namespace resgen
