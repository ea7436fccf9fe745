// The result popup's and the revive popup's own pictures, in the result sheet
// ("res/ui/img/frame", begun by ui_battle): the panel, the goal rows with their marks, the gold
// slot and the home button.
#include <cmath>

#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

// The popup's panel: the standard panel with a glowing band under the title and a ribbon of
// light along its lower edge.
void resultPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    panel(c, 4, 4, w - 8, h - 8, 16, pal::cyan, 0.9);
    // Header band where the title and the stars sit.
    roundRect(cr, 22, 22, w - 44, 150, 12);
    vgrad(cr, 22, 172, withAlpha(pal::teal, 0.35), withAlpha(pal::violet, 0.05));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 172);
    cairo_line_to(cr, w - 40, 172);
    hgrad(cr, 40, w - 40,
          {{0, {pal::cyan.r, pal::cyan.g, pal::cyan.b, 0}},
           {0.5, {pal::cyan.r, pal::cyan.g, pal::cyan.b, 0.8}},
           {1, {pal::cyan.r, pal::cyan.g, pal::cyan.b, 0}}});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Corner brackets.
    setColor(cr, withAlpha(pal::paleCyan, 0.7));
    cairo_set_line_width(cr, 3);
    for (int sx = 0; sx < 2; ++sx) {
        for (int sy = 0; sy < 2; ++sy) {
            const double x = sx ? w - 14 : 14, y = sy ? h - 14 : 14;
            const double dx = sx ? -26 : 26, dy = sy ? -26 : 26;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            cairo_stroke(cr);
        }
    }
}

// A goal row's dark slot with a thin edge in `edge`.
void taskRow(Canvas& c, Rgba edge) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    hgrad(cr, 0, w,
          {{0, {edge.r, edge.g, edge.b, 0.28}},
           {0.6, {0.04, 0.06, 0.19, 0.85}},
           {1, {0.04, 0.06, 0.19, 0.6}}});
    fillStroke(cr, withAlpha(edge, 0.8), 1.5);
}

// A met goal's mark: a green disc with a tick.
void doneMark(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.w() / 2.0;
    disc(c, r, r, r - 2, hex(0x2fcf62), hex(0x0c5a26));
    cairo_new_path(cr);
    cairo_move_to(cr, r * 0.55, r * 1.02);
    cairo_line_to(cr, r * 0.88, r * 1.35);
    cairo_line_to(cr, r * 1.5, r * 0.65);
    setColor(cr, pal::white);
    cairo_set_line_width(cr, r * 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A missed goal's mark: a dim red disc with a cross.
void missMark(Canvas& c) {
    cairo_t* cr = c.cr();
    const double r = c.w() / 2.0;
    disc(c, r, r, r - 2, hex(0xa8322a), hex(0x4a0e0a));
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_set_line_width(cr, r * 0.24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = r * 0.42;
    cairo_new_path(cr);
    cairo_move_to(cr, r - a, r - a);
    cairo_line_to(cr, r + a, r + a);
    cairo_move_to(cr, r + a, r - a);
    cairo_line_to(cr, r - a, r + a);
    cairo_stroke(cr);
}

// The slot the earned gold shows on: dark, with a gold edge and a soft shine.
void goldSlot(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    c.glowStroke([&](cairo_t* g) { roundRect(g, 3, 3, w - 6, h - 6, (h - 6) / 2); },
                 withAlpha(pal::gold, 0.45), 2, 5);
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    vgrad(cr, 3, h - 3, hex(0x2a1c08, 0.92), hex(0x0b0a1c, 0.92));
    fillStroke(cr, pal::gold, 2);
}

// A halo of rays behind the lit stars.
void starHalo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = c.w() / 2.0;
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * 2 * kPi / 16, a1 = a0 + kPi / 40;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, pal::gold.r, pal::gold.g, pal::gold.b, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, pal::gold.r, pal::gold.g, pal::gold.b, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    rgrad(cr, cx, cy, r * 0.5, withAlpha(pal::yellow, 0.35), withAlpha(pal::yellow, 0));
    cairo_fill(cr);
}

void registerUiResult(Registry& reg) {
    const std::string s = "res/ui/img/frame";
    reg.frame(s, "frame/resultPanel.png", 600, 430, resultPanel);
    reg.frame(s, "frame/taskRowDone.png", 360, 40, [](Canvas& c) { taskRow(c, hex(0x2fcf62)); });
    reg.frame(s, "frame/taskRowMiss.png", 360, 40, [](Canvas& c) { taskRow(c, pal::steel); });
    reg.frame(s, "frame/taskDone.png", 36, 36, doneMark);
    reg.frame(s, "frame/taskMiss.png", 36, 36, missMark);
    reg.frame(s, "frame/goldSlot.png", 250, 52, goldSlot);
    reg.frame(s, "frame/starHalo.png", 300, 150, starHalo);
    reg.frame(s, "frame/home.png", 220, 70, [](Canvas& c) {
        pillButton(c, 2, 4, 216, 62, hex(0x5a4ad0));
        caption(c, "返回主页", pal::white, hex(0xe0dcff), hex(0x1c1248), {0, 0, 0, 0}, 16);
    });
}

RESGEN_MODULE("ui_result", registerUiResult);

}  // namespace
}  // namespace resgen
