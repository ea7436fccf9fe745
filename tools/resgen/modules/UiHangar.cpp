// The hangar's own frames in "res/ui/img/role", beside the list item frames, captions and
// grades of UiMenu: the screen's backdrop and list well, the tab and button captions, the
// detail panel, the preview's stage and the small marks (level, rating, next-level arrow).
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

const std::string kSheet = "res/ui/img/role";

// White-to-pale-cyan caption with a dark outline (tabs).
Painter tabCaption(const char* s) {
    return [s](Canvas& c) { caption(c, s, pal::white, pal::paleCyan, hex(0x03202c), {}, 3); };
}

// A pill button in `base` with a caption on it.
void captionButton(Canvas& c, Rgba base) { pillButton(c, 2, 2, c.w() - 4, c.h() - 4, base); }

// The whole screen's panel: the standard panel with a faint blueprint grid.
void hangarBackdrop(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    panel(c, 3, 3, w - 6, h - 6, 16, pal::cyan, 0.78);
    cairo_save(cr);
    roundRect(cr, 8, 8, w - 16, h - 16, 12);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, withAlpha(pal::cyan, 0.06));
    for (double x = 8; x < w; x += 32) {
        cairo_move_to(cr, x + 0.5, 8);
        cairo_line_to(cr, x + 0.5, h - 8);
    }
    for (double y = 8; y < h; y += 32) {
        cairo_move_to(cr, 8, y + 0.5);
        cairo_line_to(cr, w - 8, y + 0.5);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Corner brackets.
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, withAlpha(pal::paleCyan, 0.9));
    const double k = 26, m = 12;
    for (int sx = 0; sx < 2; ++sx) {
        for (int sy = 0; sy < 2; ++sy) {
            double x = sx ? w - m : m, y = sy ? h - m : m;
            double dx = sx ? -k : k, dy = sy ? -k : k;
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
        }
    }
    cairo_stroke(cr);
}

// The well behind the lists: a darker inset.
void listWell(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    roundRect(cr, 2, 2, w - 4, h - 4, 12);
    vgrad(cr, 2, h - 2, hex(0x03061a, 0.75), hex(0x0b1030, 0.75));
    fillStroke(cr, withAlpha(pal::teal, 0.6), 1.5);
}

// The detail panel: a panel with a lit header band.
void detailPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    panel(c, 3, 3, w - 6, h - 6, 12, pal::cyan, 0.88);
    cairo_save(cr);
    roundRect(cr, 6, 6, w - 12, 88, 10);
    cairo_clip(cr);
    cairo_rectangle(cr, 6, 6, w - 12, 88);
    vgrad(cr, 6, 94, hex(0x1f6aa0, 0.55), hex(0x1f6aa0, 0));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The hologram stage the preview stands on: rings in perspective with rising light.
void stage(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), cx = w / 2, cy = h * 0.62;
    // The light column.
    polygon(cr, {cx - w * 0.34, cy, cx + w * 0.34, cy, cx + w * 0.24, 0, cx - w * 0.24, 0});
    vgrad(cr, 0, cy, {0.24, 0.91, 1, 0}, {0.24, 0.91, 1, 0.28});
    cairo_fill(cr);
    auto ellipse = [&](cairo_t* g, double rx, double ry) {
        cairo_save(g);
        cairo_translate(g, cx, cy);
        cairo_scale(g, rx, ry);
        cairo_arc(g, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(g);
    };
    c.glow([&](cairo_t* g) { ellipse(g, w * 0.42, h * 0.26); }, withAlpha(pal::cyan, 0.45), 10);
    cairo_new_path(cr);
    ellipse(cr, w * 0.42, h * 0.26);
    rgrad(cr, cx, cy, w * 0.42, hex(0x1f6aa0, 0.85), hex(0x0b1030, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, pal::cyan);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (double f : {0.72, 0.46}) {
        cairo_new_path(cr);
        ellipse(cr, w * 0.42 * f, h * 0.26 * f);
        setColor(cr, withAlpha(pal::paleCyan, 0.55 * f + 0.2));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Tick marks round the rim.
    for (int i = 0; i < 24; ++i) {
        double a = i * 2 * kPi / 24;
        double x0 = cx + std::cos(a) * w * 0.38, y0 = cy + std::sin(a) * h * 0.235;
        double x1 = cx + std::cos(a) * w * 0.42, y1 = cy + std::sin(a) * h * 0.26;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    }
    setColor(cr, withAlpha(pal::cyan, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void arrowUp(Canvas& c) {
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* g) {
        polygon(g, {11, 2, 20, 11, 14, 11, 14, 18, 8, 18, 8, 11, 2, 11});
    };
    c.glow(shape, withAlpha(pal::green, 0.7), 2.5);
    shape(cr);
    vgrad(cr, 2, 18, hex(0xd8ffe0), pal::green);
    fillStroke(cr, hex(0x0a4a1a), 1.2);
}

// A crossed-swords rating mark.
void fightIcon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    c.glow([&](cairo_t* g) { cairo_arc(g, w / 2, w / 2, w * 0.42, 0, 2 * kPi); },
           withAlpha(pal::amber, 0.6), 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, w / 2 - s * w * 0.32, w * 0.82);
        cairo_line_to(cr, w / 2 + s * w * 0.32, w * 0.16);
        setColor(cr, hex(0x4a2400));
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::gold);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
    }
}

// Light over a flat button of any colour: a top sheen, a lit upper edge and a dark lower
// one; transparent elsewhere, so the button's own colour shows through.
void bevel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    cairo_rectangle(cr, 2, 2, w - 4, h * 0.45);
    vgrad(cr, 2, h * 0.45, withAlpha(pal::white, 0.35), withAlpha(pal::white, 0.04));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, withAlpha(hex(0xfff0b0), 0.9));
    cairo_move_to(cr, 1, h - 1);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, w - 1, 1);
    cairo_stroke(cr);
    setColor(cr, withAlpha(hex(0x3a1c00), 0.8));
    cairo_move_to(cr, w - 1, 1);
    cairo_line_to(cr, w - 1, h - 1);
    cairo_line_to(cr, 1, h - 1);
    cairo_stroke(cr);
}

void registerUiHangar(Registry& reg) {
    reg.frame(kSheet, "role/hangarBg.png", 940, 540, hangarBackdrop);
    reg.frame(kSheet, "role/listBg.png", 250, 370, listWell);
    reg.frame(kSheet, "role/detailBg.png", 320, 350, detailPanel);
    reg.frame(kSheet, "role/stage.png", 280, 130, stage);
    reg.frame(kSheet, "role/divider.png", 290, 6, drawDivider);
    reg.frame(kSheet, "role/arrowUp.png", 22, 20, arrowUp);
    reg.frame(kSheet, "role/fightIcon.png", 28, 28, fightIcon);
    reg.frame(kSheet, "role/jitiText.png", 68, 32, tabCaption("机体"));
    reg.frame(kSheet, "role/wuqiText.png", 68, 32, tabCaption("武器"));
    reg.frame(kSheet, "role/hujiaText.png", 68, 32, tabCaption("护甲"));
    reg.frame(kSheet, "role/equipText.png", 90, 34,
              [](Canvas& c) { caption(c, "装备", pal::white, hex(0xd8ffe0), hex(0x0a3a1a)); });
    reg.frame(kSheet, "role/Lv.png", 36, 26, [](Canvas& c) {
        TextStyle st;
        st.font = "DejaVu Sans";
        st.size = 20;
        st.fill = pal::white;
        st.fill2 = pal::paleCyan;
        st.outline = hex(0x06183a);
        st.outlineWidth = 2.5;
        text(c, "Lv", c.w() / 2.0, c.h() / 2.0, st);
    });
    reg.frame(kSheet, "role/btnEquip.png", 110, 40,
              [](Canvas& c) { captionButton(c, hex(0x2fb85a)); });
    reg.frame(kSheet, "role/btnUpgrade.png", 110, 40,
              [](Canvas& c) { captionButton(c, hex(0x1fb5c9)); });
    reg.frame(kSheet, "role/btnBevel.png", 110, 40, bevel);
}

RESGEN_MODULE("ui_hangar", registerUiHangar);

}  // namespace
}  // namespace resgen
