// Digit strips: one row of the ten numerals "0".."9" in fixed cells, for digit-strip labels,
// and the percent sign of the loading screen.
#include "tools/resgen/Registry.h"

namespace resgen {
namespace {

struct Strip {
    const char* path;
    int cellW, cellH;
    Rgba top, bottom, outline, glow;
};

// The strips the game names (damage numbers, loading percent) and those of our layouts
// (mail count, page, level numbers and pack amounts).
const Strip kStrips[] = {
    {"res/ui/num/run_damage_number.png", 32, 41, hex(0xfff6b0), hex(0xff7a1a), hex(0x5a0c00),
     withAlpha(pal::red, 0.6)},
    {"res/ui/num/loading_number.png", 23, 32, hex(0xffffff), pal::cyan, hex(0x062040),
     withAlpha(pal::cyan, 0.5)},
    {"res/ui/num/letter_number.png", 14, 20, hex(0xffffff), hex(0xffe0e0), hex(0x8a0a1a),
     {0, 0, 0, 0}},
    {"res/ui/num/page_number.png", 22, 30, hex(0xffffff), pal::paleCyan, hex(0x0b1030),
     withAlpha(pal::cyan, 0.4)},
    {"res/ui/num/level_number.png", 30, 40, hex(0xffffff), hex(0x9ff3ff), hex(0x06203a),
     withAlpha(pal::cyan, 0.5)},
    {"res/ui/num/gold_number.png", 26, 36, hex(0xfff8c8), pal::gold, hex(0x5a2e00),
     withAlpha(pal::gold, 0.5)},
};

void paintStrip(Canvas& c, const Strip& s) {
    TextStyle st;
    st.font = "DejaVu Sans";
    st.bold = true;
    st.fill = s.top;
    st.fill2 = s.bottom;
    st.outline = s.outline;
    st.outlineWidth = s.cellH * 0.07;
    st.glow = s.glow;
    st.glowRadius = s.cellH * 0.12;
    st.size = s.cellH;
    st.size = fitTextSize(c, "0", st, s.cellW - 2, s.cellH - 3);
    // Every numeral takes the size that lets the widest fit, so the strip reads evenly.
    for (char d = '0'; d <= '9'; ++d) {
        const double sz = fitTextSize(c, std::string(1, d), st, s.cellW - 2, s.cellH - 3);
        if (sz < st.size) st.size = sz;
    }
    for (int i = 0; i < 10; ++i) {
        const char d[2] = {static_cast<char>('0' + i), 0};
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), i * s.cellW, 0, s.cellW, s.cellH);
        cairo_clip(c.cr());
        text(c, d, i * s.cellW + s.cellW / 2.0, s.cellH / 2.0, st);
        cairo_restore(c.cr());
    }
}

void registerDigits(Registry& reg) {
    for (const Strip& s : kStrips)
        reg.image(s.path, s.cellW * 10, s.cellH, [s](Canvas& c) { paintStrip(c, s); });
    // The percent sign beside the loading digits, in their style and height.
    reg.image("res/ui/num/loading_percent.png", 26, 32, [](Canvas& c) {
        TextStyle st;
        st.font = "DejaVu Sans";
        st.fill = hex(0xffffff);
        st.fill2 = pal::cyan;
        st.outline = hex(0x062040);
        st.outlineWidth = 2.2;
        st.glow = withAlpha(pal::cyan, 0.5);
        st.glowRadius = 4;
        st.size = 32;
        st.size = fitTextSize(c, "%", st, 24, 29);
        text(c, "%", 13, 16, st);
    });
}

RESGEN_MODULE("digits", registerDigits);

}  // namespace
}  // namespace resgen
