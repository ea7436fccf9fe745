// The shop's pieces ("res/ui/img/shop"): the shop panel with its title, the tab bevel, the
// goods cards with their icon halo and buy button, and the tool-pack panel. The tab texts
// live with the other menu captions (UiMenu.cpp).
#include <cmath>

#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

// The goods card: a dark tile with a gold rim and a lit band behind the icon.
void goodsCard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    c.glowStroke([&](cairo_t* g) { roundRect(g, 5, 5, w - 10, h - 10, 14); },
                 withAlpha(pal::gold, 0.45), 2.5, 5);
    roundRect(cr, 5, 5, w - 10, h - 10, 14);
    vgrad3(cr, 5, h - 5, hex(0x27306a, 0.96), hex(0x161c48, 0.96), hex(0x0b1030, 0.96));
    fillStroke(cr, hex(0xe0a830), 2);
    // The lit stage the icon stands on, ending above the amount.
    const double stage = h * 0.54;
    cairo_save(cr);
    roundRect(cr, 12, 12, w - 24, stage, 10);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h * 0.36, w * 0.55, 0, 2 * kPi);
    rgrad(cr, w / 2, h * 0.36, w * 0.55, hex(0x3a5ab8, 0.7), hex(0x3a5ab8, 0));
    cairo_fill(cr);
    // Rays fanning from the centre.
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * kPi / 6, a1 = a0 + kPi / 18;
        cairo_move_to(cr, w / 2, h * 0.36);
        cairo_line_to(cr, w / 2 + std::cos(a0) * w, h * 0.36 + std::sin(a0) * w);
        cairo_line_to(cr, w / 2 + std::cos(a1) * w, h * 0.36 + std::sin(a1) * w);
        cairo_close_path(cr);
    }
    setColor(cr, withAlpha(pal::paleCyan, 0.06));
    cairo_fill(cr);
    cairo_restore(cr);
    // The divider between the stage and the amount, clear of the amount's letters.
    cairo_rectangle(cr, 24, 12 + stage + 2, w - 48, 1.5);
    hgrad(cr, 24, w - 24,
          {{0, {1, 0.8, 0.2, 0}}, {0.5, {1, 0.8, 0.2, 0.8}}, {1, {1, 0.8, 0.2, 0}}});
    cairo_fill(cr);
    // Top gloss.
    roundRect(cr, 10, 9, w - 20, 18, 8);
    vgrad(cr, 9, 27, withAlpha(pal::white, 0.16), withAlpha(pal::white, 0));
    cairo_fill(cr);
}

// A button pill with its word.
void buyButton(Canvas& c, const char* word, Rgba base) {
    pillButton(c, 2, 2, c.w() - 4, c.h() - 4, base);
    TextStyle st;
    st.fill = pal::white;
    st.fill2 = hex(0xfff4c8);
    st.outline = darker(base, 0.65);
    st.outlineWidth = 3;
    st.size = fitTextSize(c, word, st, c.w() - 40, c.h() * 0.56);
    text(c, word, c.w() / 2, c.h() / 2, st);
}

void registerShop(Registry& reg) {
    const std::string s = "res/ui/img/shop";
    // The shop panel: the standard panel, a tab column on the left behind a glowing divider.
    reg.frame(s, "shop/shopBg.png", 900, 400, [](Canvas& c) {
        cairo_t* cr = c.cr();
        panel(c, 4, 4, 892, 392, 16);
        roundRect(cr, 14, 14, 172, 372, 10);
        vgrad(cr, 14, 386, hex(0x03061a, 0.55), hex(0x18204a, 0.55));
        cairo_fill(cr);
        c.glow([](cairo_t* g) { cairo_rectangle(g, 192, 24, 3, 352); }, withAlpha(pal::cyan, 0.8),
               4);
        cairo_rectangle(cr, 192.5, 24, 2, 352);
        setColor(cr, withAlpha(pal::paleCyan, 0.8));
        cairo_fill(cr);
        // A quiet footer under the goods; the tool page's pack panel covers it.
        TextStyle st;
        st.size = 20;
        st.fill = withAlpha(pal::paleCyan, 0.45);
        st.outlineWidth = 0;
        st.bold = false;
        text(c, "所有商品购买后立即到账", 545, 350, st);
        c.glow([](cairo_t* g) { cairo_rectangle(g, 300, 372, 490, 2); }, withAlpha(pal::cyan, 0.35),
               3);
    });
    // The shop's name on a gold ribbon, over the panel's top-left corner.
    reg.frame(s, "shop/title.png", 200, 56, [](Canvas& c) {
        cairo_t* cr = c.cr();
        c.glow(
            [](cairo_t* g) {
                polygon(g, {14, 6, 186, 6, 196, 28, 186, 50, 14, 50, 4, 28});
            },
            withAlpha(pal::gold, 0.6), 5);
        polygon(cr, {14, 6, 186, 6, 196, 28, 186, 50, 14, 50, 4, 28});
        vgrad3(cr, 6, 50, hex(0xffe27a), hex(0xe0a020), hex(0x9a5a08));
        fillStroke(cr, hex(0x5a2a00), 2);
        TextStyle st;
        st.size = 30;
        st.fill = pal::white;
        st.fill2 = hex(0xfff0c0);
        st.outline = hex(0x5a2000);
        st.outlineWidth = 3.5;
        text(c, "商 城", 100, 28, st);
    });
    // The tab's bevel over its coloured background: an edge, a top gloss and a bottom shade.
    reg.frame(s, "shop/tabFrame.png", 160, 72, [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_rectangle(cr, 1, 1, 158, 70);
        setColor(cr, withAlpha(pal::white, 0.55));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 3, 3, 154, 28);
        vgrad(cr, 3, 31, withAlpha(pal::white, 0.32), withAlpha(pal::white, 0));
        cairo_fill(cr);
        cairo_rectangle(cr, 3, 46, 154, 23);
        vgrad(cr, 46, 69, withAlpha(pal::navy, 0), withAlpha(pal::navy, 0.45));
        cairo_fill(cr);
    });
    reg.frame(s, "shop/goodFrame.png", 210, 220, goodsCard);
    reg.frame(s, "shop/iconGlow.png", 130, 130, [](Canvas& c) {
        cairo_t* cr = c.cr();
        cairo_arc(cr, 65, 65, 62, 0, 2 * kPi);
        rgrad(cr, 65, 65, 62, withAlpha(pal::gold, 0.55), withAlpha(pal::gold, 0));
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            starPath(cr, 65 + std::cos(a) * 50, 65 + std::sin(a) * 50, i % 2 ? 4 : 6, 1.2, 4);
        }
        setColor(cr, withAlpha(pal::white, 0.7));
        cairo_fill(cr);
    });
    reg.frame(s, "shop/buyBtn.png", 150, 46,
              [](Canvas& c) { buyButton(c, "购买", hex(0x2fb85a)); });
    // The tool pack: a wide card with a magenta rim and a "超值" corner ribbon.
    reg.frame(s, "shop/bagFrame.png", 680, 140, [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.w(), h = c.h();
        c.glowStroke([&](cairo_t* g) { roundRect(g, 5, 6, w - 10, h - 12, 14); },
                     withAlpha(pal::magenta, 0.5), 2.5, 6);
        // Opaque: it lies over the shop panel's footer line, which must not show through.
        roundRect(cr, 5, 6, w - 10, h - 12, 14);
        hgrad(cr, 0, w,
              {{0, {0.30, 0.08, 0.34, 1}}, {0.6, {0.12, 0.09, 0.30, 1}}, {1, {0.04, 0.06, 0.19, 1}}});
        fillStroke(cr, pal::magenta, 2);
        roundRect(cr, 10, 10, w - 20, 20, 8);
        vgrad(cr, 10, 30, withAlpha(pal::white, 0.14), withAlpha(pal::white, 0));
        cairo_fill(cr);
        // Three stages for the pack's content.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 70 + i * 110, 70, 40, 0, 2 * kPi);
            rgrad(cr, 70 + i * 110, 70, 40, withAlpha(pal::amber, 0.35), withAlpha(pal::amber, 0));
            cairo_fill(cr);
        }
        // Corner ribbon.
        cairo_save(cr);
        roundRect(cr, 5, 6, w - 10, h - 12, 14);
        cairo_clip(cr);
        cairo_new_path(cr);
        polygon(cr, {w - 96, 6, w - 56, 6, w - 5, 57, w - 5, 97});
        vgrad(cr, 6, 97, hex(0xff6a3a), hex(0xb01a1a));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, w - 38, 38);
        cairo_rotate(cr, kPi / 4);
        cairo_translate(cr, -(w - 38), -38);
        TextStyle st;
        st.size = 18;
        st.fill = pal::white;
        st.fill2 = hex(0xfff0b0);
        st.outline = hex(0x5a0000);
        st.outlineWidth = 2;
        text(c, "超值", w - 38, 38, st);
        cairo_restore(cr);
    });
    reg.frame(s, "shop/bagTitle.png", 240, 40, [](Canvas& c) {
        caption(c, "超值道具大礼包", hex(0xfffbe0), pal::gold, hex(0x3a1000),
                withAlpha(pal::magenta, 0.5), 3);
    });
}

RESGEN_MODULE("ui_shop", registerShop);

}  // namespace
}  // namespace resgen
