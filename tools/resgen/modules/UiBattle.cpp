// The battle's UI sheets: the HUD ("res/ui/img/run"), the loading screen
// ("res/ui/img/loading") and the result popup's frames ("res/ui/img/frame").
#include <cmath>

#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

// A bar's fill: rounded, glossy, in `base` with a bright top edge.
void barFill(Canvas& c, Rgba base) {
    // The half-pixel inset keeps the 1 px outline, which straddles the path, inside the canvas.
    // All sizes follow from the canvas, so the same code serves the bars of every width.
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    vgrad3(cr, 0, h, lighter(base, 0.5), base, darker(base, 0.35));
    fillStroke(cr, darker(base, 0.55), 1);
    // The gloss strip starts 0.3 h in from each end, so it stays clear of the rounded caps. For a
    // 212 x 18 bar it runs from x = 5.4 to 206.6.
    roundRect(cr, h * 0.3, 2, w - h * 0.6, h * 0.32, h * 0.16);
    setColor(cr, withAlpha(pal::white, 0.45));
    cairo_fill(cr);
}

// An empty bar slot: dark inset with a thin edge.
void barSlot(cairo_t* cr, double x, double y, double w, double h, Rgba edge) {
    // The edge is centred on the path, so half its width, 0.75 px, falls outside the given
    // rectangle. Callers that draw close to the canvas border have to leave that room.
    roundRect(cr, x, y, w, h, h / 2);
    vgrad(cr, y, y + h, hex(0x03061a, 0.95), hex(0x141c44, 0.95));
    fillStroke(cr, edge, 1.5);
}

// A round HUD button: glassy disc with a coloured rim and a glow.
void roundButton(Canvas& c, Rgba rim) {
    cairo_t* cr = c.cr();
    // The 5 px margin leaves space for the rim and glow: a 64 px canvas gives a radius of 27, a 96
    // px one 43.
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = c.w() / 2.0 - 5;
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); }, withAlpha(rim, 0.6), 6);
    // cairo_arc joins its start to any current point with a line, so leftovers must be cleared
    // first.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    rgrad(cr, cx, cy - r * 0.4, r * 1.4, hex(0x2a3a78, 0.95), hex(0x080c28, 0.95));
    fillStroke(cr, rim, 3);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * kPi);
    setColor(cr, withAlpha(rim, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Glass highlight on the upper half.
    cairo_save(cr);
    // The ellipse is a unit circle added under a scaled transform. cairo_restore brings back the
    // transform but keeps the path, so the gradient below is given in plain pixels.
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, r * 0.7, r * 0.35);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    vgrad(cr, cy - r * 0.8, cy - r * 0.1, withAlpha(pal::white, 0.3), withAlpha(pal::white, 0));
    cairo_fill(cr);
}

void tipImage(Canvas& c, void (*icon)(Canvas&, double, double, double), const char* label,
              Rgba accent) {
    // Everything is placed in proportion to the canvas height: at 220 x 56 the icon is centred at
    // x = 34.7.
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 2, 4, w - 4, h - 8, (h - 8) / 2);
    // The outer stops use the accent at zero alpha, so the strip fades out at both ends, while the
    // middle 60% stays dark behind the label.
    hgrad(cr, 0, w,
          {{0, {accent.r, accent.g, accent.b, 0.0}},
           {0.2, {0.04, 0.06, 0.19, 0.85}},
           {0.8, {0.04, 0.06, 0.19, 0.85}},
           {1, {accent.r, accent.g, accent.b, 0.0}}});
    cairo_fill(cr);
    icon(c, h * 0.62, h / 2.0, h * 0.36);
    TextStyle st;
    st.size = h * 0.46;
    st.fill = pal::white;
    st.fill2 = lighter(accent, 0.35);
    st.outline = hex(0x050818);
    st.outlineWidth = 2.5;
    st.glow = withAlpha(accent, 0.6);
    // Centres the label in the space right of the icon: at 220 x 56 that space runs from 64.4 to
    // 214.4, with its middle at 139.4.
    text(c, label, h * 1.15 + (w - h * 1.25) / 2.0, h / 2.0, st);
}

void registerRun(Registry& reg) {
    // The painters below use fixed coordinates that match the size given in the same reg.frame
    // call, so a size and its painter have to change together.
    const std::string run = "res/ui/img/run";
    // The hero's HP: a portrait disc at the left and the bar's slot. The bar sits at
    // (width / 2 + 22, height / 2 - 1) in y-up coordinates, 212 wide.
    reg.frame(run, "run/hero_progress_bg.png", 300, 64, [](Canvas& c) {
        cairo_t* cr = c.cr();
        roundRect(cr, 30, 14, 266, 38, 12);
        vgrad(cr, 14, 52, hex(0x1a2458, 0.85), hex(0x0b1030, 0.85));
        fillStroke(cr, pal::teal, 1.5);
        // The centre is (150 + 22, 32 + 1), since y points down here. The slot is 218 x 22 round a
        // fill of 212 x 18, which leaves 3 px at the sides and 2 px above and below.
        barSlot(cr, 172 - 109, 33 - 11, 218, 22, withAlpha(pal::cyan, 0.7));
        // Drawn after the plate because it covers the plate's left end. Its radius of 29 reaches x
        // = 61, just short of the slot at 63.
        disc(c, 32, 32, 29, hex(0x1a3a80), pal::cyan);
        drawFighter(c, 33, 33, 40, hex(0xd8f6ff), pal::cyan, true);
    });
    reg.frame(run, "run/hero_progress.png", 212, 18, [](Canvas& c) { barFill(c, pal::teal); });
    reg.frame(run, "run/pause.png", 64, 64, [](Canvas& c) {
        roundButton(c, pal::cyan);
        cairo_t* cr = c.cr();
        // Two bars spanning 22 to 29 and 35 to 42, so the pair is centred on x = 32. Both go into
        // one path and are filled together.
        roundRect(cr, 22, 20, 7, 24, 2.5);
        roundRect(cr, 35, 20, 7, 24, 2.5);
        setColor(cr, hex(0xe8fcff));
        cairo_fill(cr);
    });
    reg.frame(run, "run/kill.png", 96, 96, [](Canvas& c) {
        roundButton(c, pal::red);
        drawBombIcon(c, 48, 50, 30);
    });
    reg.frame(run, "run/protect.png", 96, 96, [](Canvas& c) {
        roundButton(c, pal::blue);
        drawShieldIcon(c, 48, 48, 30);
    });
    // The cooldown overlay: a dark disc the size of the buttons' face.
    reg.frame(run, "run/btn_mask.png", 96, 96, [](Canvas& c) {
        // 43 is the radius roundButton computes for a 96 px canvas (48 - 5). If that margin
        // changes, this has to follow.
        cairo_arc(c.cr(), 48, 48, 43, 0, 2 * kPi);
        setColor(c.cr(), hex(0x000010, 0.62));
        cairo_fill(c.cr());
    });
    reg.frame(run, "run/number_frame.png", 30, 30, [](Canvas& c) {
        c.glow([](cairo_t* g) { cairo_arc(g, 15, 15, 12, 0, 2 * kPi); }, withAlpha(pal::red, 0.7),
               3);
        disc(c, 15, 15, 12.5, hex(0xe8302a), pal::white);
    });
    reg.frame(run, "run/boss_bar_bg.png", 440, 40, [](Canvas& c) {
        cairo_t* cr = c.cr();
        c.glowStroke([](cairo_t* g) { roundRect(g, 3, 3, 434, 34, 12); },
                     withAlpha(pal::magenta, 0.6), 2, 5);
        roundRect(cr, 3, 3, 434, 34, 12);
        vgrad(cr, 0, 40, hex(0x2a0a30, 0.9), hex(0x0b0418, 0.9));
        fillStroke(cr, pal::magenta, 2);
        // 404 x 22 in the middle of the frame: the 400 x 18 boss fills fit with 2 px to spare on
        // each side.
        barSlot(cr, 18, 9, 404, 22, withAlpha(pal::magenta, 0.6));
        // Horn-like tips at both ends mark it as the boss's.
        for (int s = -1; s <= 1; s += 2) {
            // s mirrors the shape: the outer points fall at x = -2 and 442, so the canvas edge
            // trims the last 2 px of each tip.
            const double x = 220 + s * 222;
            polygon(cr, {x, 20, x - s * 14, 8, x - s * 10, 20, x - s * 14, 32});
            setColor(cr, pal::magenta);
            cairo_fill(cr);
        }
    });
    // In file order: boss_bar1 takes the first colour and boss_bar5 the last.
    const Rgba bossColours[5] = {hex(0xd81e3c), hex(0xff7a1a), hex(0xffd23f), hex(0x4cd964),
                                 pal::magenta};
    for (int i = 1; i <= 5; ++i) {
        Rgba col = bossColours[i - 1];
        // The colour is captured by value, so the painter depends neither on the loop variable nor
        // on the local array.
        reg.frame(run, "run/boss_bar" + std::to_string(i) + ".png", 400, 18,
                  [col](Canvas& c) { barFill(c, col); });
    }
    reg.frame(run, "run/enemy_progress_bg.png", 64, 10, [](Canvas& c) {
        // The 0.75 offset is half of the slot's 1.5 px edge, so the outline just touches the 64 x
        // 10 canvas. The 60 x 6 fill then leaves 2 px all round.
        barSlot(c.cr(), 0.75, 0.75, 62.5, 8.5, hex(0xffb03a, 0.8));
    });
    reg.frame(run, "run/enemy_progress.png", 60, 6, [](Canvas& c) {
        // Drawn without barFill, whose 1 px outline at top and bottom would take a third of a bar
        // only 6 px high.
        cairo_t* cr = c.cr();
        roundRect(cr, 0, 0, 60, 6, 3);
        vgrad(cr, 0, 6, hex(0xff9a7a), hex(0xd8281a));
        cairo_fill(cr);
    });
    // The accents of the kill and protect tips repeat the rim colours of their buttons, red and
    // blue.
    reg.frame(run, "run/tip_kill.png", 220, 56,
              [](Canvas& c) { tipImage(c, drawBombIcon, "必杀 +1", pal::red); });
    reg.frame(run, "run/tip_protect.png", 220, 56,
              [](Canvas& c) { tipImage(c, drawShieldIcon, "护盾 +1", pal::blue); });
    reg.frame(run, "run/tip_upgrade.png", 220, 56,
              [](Canvas& c) { tipImage(c, drawUpgradeIcon, "火力提升", pal::green); });
    // The tool table's pictures (kept for completeness; the battle shows the animations).
    reg.frame(run, "run/tool_kill.png", 40, 40, [](Canvas& c) { drawBombIcon(c, 20, 20, 16); });
    reg.frame(run, "run/tool_protect.png", 40, 40,
              [](Canvas& c) { drawShieldIcon(c, 20, 20, 16); });
    reg.frame(run, "run/tool_upgrade.png", 40, 40,
              [](Canvas& c) { drawUpgradeIcon(c, 20, 20, 16); });
    // The three jewels share one geometry and differ only in colour, so they can replace each
    // other without shifting.
    reg.frame(run, "run/jewel_yellow.png", 36, 36,
              [](Canvas& c) { drawGem(c, 18, 18, 14, pal::yellow); });
    reg.frame(run, "run/jewel_blue.png", 36, 36,
              [](Canvas& c) { drawGem(c, 18, 18, 14, pal::blue); });
    reg.frame(run, "run/jewel_green.png", 36, 36,
              [](Canvas& c) { drawGem(c, 18, 18, 14, pal::green); });
}

void registerLoading(Registry& reg) {
    const std::string s = "res/ui/img/loading";
    // A band stretched across the top of the screen.
    reg.frame(s, "loading/bottom.png", 960, 90, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // The band stops at 74 of the 90 px; the rest is room for the notch, which reaches down to
        // 86, and for the glow below it.
        cairo_rectangle(cr, 0, 0, 960, 74);
        vgrad(cr, 0, 74, hex(0x0b1030, 0.95), hex(0x1c1448, 0.85));
        cairo_fill(cr);
        // A lower edge with a notch in the middle, lit in cyan.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 74);
        cairo_line_to(cr, 330, 74);
        cairo_line_to(cr, 350, 86);
        cairo_line_to(cr, 610, 86);
        cairo_line_to(cr, 630, 74);
        cairo_line_to(cr, 960, 74);
        // The same points as the path above, but left open, so that only the lower edge is lit and
        // not the sides or top. If the notch moves, both lists must change alike.
        auto edge = [](cairo_t* g) {
            cairo_move_to(g, 0, 74);
            cairo_line_to(g, 330, 74);
            cairo_line_to(g, 350, 86);
            cairo_line_to(g, 610, 86);
            cairo_line_to(g, 630, 74);
            cairo_line_to(g, 960, 74);
        };
        // Continues the first path round the top to close it for filling; the lambda above has
        // only been defined so far and adds nothing to it.
        cairo_line_to(cr, 960, 0);
        cairo_line_to(cr, 0, 0);
        cairo_close_path(cr);
        // A second layer over the band, clear at the top and denser downwards. Inside the notch,
        // below y = 74, it is the only fill.
        vgrad(cr, 0, 86, hex(0x0b1030, 0.0), hex(0x1c1448, 0.6));
        cairo_fill(cr);
        c.glowStroke(edge, withAlpha(pal::cyan, 0.8), 3, 6);
        // The earlier fill consumed the path, so the edge is added again for the sharp line over
        // the glow.
        edge(cr);
        setColor(cr, pal::cyan);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            // Twelve slanted marks on each side, 24 px apart. The left row ends at x = 318 and the
            // right one begins at 650, both clear of the notch's corners at 330 and 630.
            const double x = 40 + i * 24;
            polygon(cr, {x, 60, x + 14, 60, x + 8, 68, x - 6, 68});
            const double xr = 920 - i * 24.0;
            polygon(cr, {xr, 60, xr + 14, 60, xr + 8, 68, xr - 6, 68});
        }
        setColor(cr, withAlpha(pal::teal, 0.45));
        cairo_fill(cr);
    });
    reg.frame(s, "loading/progress_bg.png", 620, 34, [](Canvas& c) {
        cairo_t* cr = c.cr();
        c.glowStroke([](cairo_t* g) { roundRect(g, 2, 2, 616, 30, 15); },
                     withAlpha(pal::cyan, 0.6), 2, 5);
        barSlot(cr, 2, 2, 616, 30, pal::cyan);
        // The inner slot lies at ((620 - 600) / 2, (34 - 20) / 2) = (10, 7) and has the exact size
        // of loading/progress.png.
        barSlot(cr, 10, 7, 600, 20, withAlpha(pal::teal, 0.4));
    });
    reg.frame(s, "loading/progress.png", 600, 20, [](Canvas& c) {
        barFill(c, pal::teal);
        cairo_t* cr = c.cr();
        // Diagonal energy stripes.
        cairo_save(cr);
        // Clipping to the bar's rounded outline keeps the stripes from spilling past its ends; the
        // save and restore pair removes the clip again.
        roundRect(cr, 0, 0, 600, 20, 10);
        cairo_clip(cr);
        // Each stripe is 8 px wide, leans 10 px to the right from bottom to top, and repeats every
        // 24 px.
        for (int x = -20; x < 620; x += 24) polygon(cr, {double(x), 20, x + 10.0, 0, x + 18.0, 0, x + 8.0, 20});
        setColor(cr, withAlpha(pal::white, 0.16));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    reg.frame(s, "loading/progress_light.png", 48, 48, [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_arc(cr, 24, 24, 23, 0, 2 * kPi);
        // The gradient reaches zero alpha at radius 23, the same as the disc, so the light has no
        // visible rim.
        rgrad(cr, 24, 24, 23, withAlpha(pal::white, 0.95), withAlpha(pal::cyan, 0));
        cairo_fill(cr);
        starPath(cr, 24, 24, 22, 2.5, 4);
        setColor(cr, withAlpha(pal::white, 0.85));
        cairo_fill(cr);
    });
    reg.frame(s, "loading/number_bg.png", 110, 54, [](Canvas& c) { panel(c, 2, 2, 106, 50, 12); });
}

void registerFrame(Registry& reg) {
    const std::string s = "res/ui/img/frame";
    // Shared by both result titles. It captures nothing, and each painter holds its own copy, so
    // neither refers back to this function's locals.
    auto title = [](Canvas& c, const char* word, Rgba top, Rgba bottom, Rgba wing) {
        cairo_t* cr = c.cr();
        const double w = c.w(), h = c.h();
        // Wings of light behind the word.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            polygon(cr, {w / 2, h * 0.3, w / 2 + side * w * 0.48, h * 0.2,
                         w / 2 + side * w * 0.4, h * 0.5, w / 2 + side * w * 0.48, h * 0.8,
                         w / 2, h * 0.7});
            // The end point moves with `side`, so both wings fade outwards from the centre and
            // vanish at the canvas edge.
            hgrad(cr, w / 2, w / 2 + side * w * 0.5,
                  {{0, {wing.r, wing.g, wing.b, 0.7}}, {1, {wing.r, wing.g, wing.b, 0.0}}});
            cairo_fill(cr);
        }
        TextStyle st;
        st.size = h * 0.7;
        st.fill = top;
        st.fill2 = bottom;
        st.outline = hex(0x1a0a02);
        st.outlineWidth = 4;
        st.glow = withAlpha(wing, 0.8);
        st.glowRadius = 10;
        // Replaces the first guess of 0.7 h with the fitted size. It comes after the other fields
        // because the style is passed in. For a 380 x 110 title the limits are 228 x 93.5.
        st.size = fitTextSize(c, word, st, w * 0.6, h * 0.85);
        text(c, word, w / 2, h / 2, st);
    };
    reg.frame(s, "frame/victoryTitle.png", 380, 110, [title](Canvas& c) {
        title(c, "胜 利", hex(0xfffbe0), hex(0xffb000), pal::gold);
    });
    reg.frame(s, "frame/failedTitle.png", 380, 110, [title](Canvas& c) {
        title(c, "失 败", hex(0xe8eef8), hex(0x7a88a8), hex(0x6a5aa8));
    });
    reg.frame(s, "frame/nextLevel.png", 220, 70, [](Canvas& c) {
        // The button goes first, since the caption is painted over it.
        pillButton(c, 2, 4, 216, 62, hex(0x1fb5c9));
        caption(c, "下一关", pal::white, pal::paleCyan, hex(0x063040), {0, 0, 0, 0}, 16);
    });
    reg.frame(s, "frame/restart.png", 220, 70, [](Canvas& c) {
        pillButton(c, 2, 4, 216, 62, hex(0xe0902a));
        caption(c, "重新开始", pal::white, hex(0xfff0c8), hex(0x4a2400), {0, 0, 0, 0}, 16);
    });
    // The unlit star below uses the same centre and size, so a result can switch between the two
    // without the star moving.
    reg.frame(s, "frame/star02.png", 64, 64, [](Canvas& c) { drawStarIcon(c, 32, 33, 27, true); });
    // The unlit star the result layout shows for stars not won.
    reg.frame(s, "frame/star01.png", 64, 64,
              [](Canvas& c) { drawStarIcon(c, 32, 33, 27, false); });
}

void registerUiBattle(Registry& reg) {
    registerRun(reg);
    registerLoading(reg);
    registerFrame(reg);
}

RESGEN_MODULE("ui_battle", registerUiBattle);

}  // namespace
}  // namespace resgen
