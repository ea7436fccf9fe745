// The task screen and the mail popup: their pictures ("res/ui/img/task", "res/ui/img/mail")
// and their layouts ("res/ui/TaskLayer.ExportJson", "res/ui/EmailPop.ExportJson").
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

using ojson = nlohmann::ordered_json;

// label() writes this name into the "font" of each Text node; the captions baked into the pictures
// do not use it.
const char* const kFont = "微软雅黑";

// ---- Pictures ---------------------------------------------------------------------------

// A title banner: a chamfered plate with a caption.
void titlePlate(Canvas& c, const char* s) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    // One lambda serves both the glow and the plate, so the two outlines cannot drift apart. On
    // the 240 x 50 task title the slant takes 50 * 0.45 = 22.5 at each end: the top edge runs from
    // x 22.5 to 217.5 and the points sit at x 3 and 237.
    auto plate = [w, h](cairo_t* g) {
        polygon(g, {h * 0.45, 3, w - h * 0.45, 3, w - 3, h / 2, w - h * 0.45, h - 3, h * 0.45,
                    h - 3, 3, h / 2});
    };
    c.glow(plate, withAlpha(pal::cyan, 0.55), 6);
    plate(cr);
    vgrad(cr, 3, h - 3, hex(0x2478b8, 0.96), hex(0x0b2050, 0.96));
    fillStroke(cr, pal::cyan, 2);
    TextStyle st;
    st.fill = pal::white;
    st.fill2 = pal::paleCyan;
    st.outline = hex(0x06183a);
    st.outlineWidth = 3;
    st.glow = withAlpha(pal::cyan, 0.5);
    // The other style fields are set first because the fit is given the style. The width limit
    // stays inside the flat top edge: for 240 x 50 the text gets 240 - 70 = 170 of the 195
    // available, and 31 of height.
    st.size = fitTextSize(c, s, st, w - h * 1.4, h * 0.62);
    text(c, s, w / 2, h / 2, st);
}

// The overlay of a coloured task button: darker lower half, a glossy top, a light rim, and the
// corners outside the rounded rim painted in the row's fill so the button reads as rounded.
void buttonGloss(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h(), r = 12;
    // The rectangle and the rounded one must end up in a single path. Under the even-odd rule the
    // inside then counts twice and stays empty, so only the four corners are painted. The restore
    // brings back the previous fill rule for the fills below.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    roundRect(cr, 1, 1, w - 2, h - 2, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, hex(0x0d1234));
    cairo_fill(cr);
    cairo_restore(cr);
    roundRect(cr, 1, 1, w - 2, h - 2, r);
    vgrad(cr, 0, h, withAlpha(pal::white, 0), withAlpha(hex(0x000000), 0.28));
    cairo_fill(cr);
    roundRect(cr, 6, 4, w - 12, h * 0.42, r - 4);
    vgrad(cr, 4, 4 + h * 0.42, withAlpha(pal::white, 0.5), withAlpha(pal::white, 0.04));
    cairo_fill(cr);
    roundRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    setColor(cr, withAlpha(pal::white, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// An open envelope with a letter standing out of it, in a soft glow.
void drawOpenLetter(Canvas& c, double cx, double cy, double w) {
    // Everything scales from w, and painting goes back to front: back, flap, letter, pocket. For
    // the 140 x 110 mail picture (70, 58, 104) h is 64.48 and y0 is 38.24, so the flap's tip lands
    // at y 6 and the envelope's bottom at about 102.7.
    cairo_t* cr = c.cr();
    const double h = w * 0.62, x0 = cx - w / 2, y0 = cy - h / 2 + w * 0.12;
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, w * 0.5, 0, 2 * kPi); },
           withAlpha(pal::gold, 0.45), w * 0.12);
    // Back of the envelope and its open flap.
    roundRect(cr, x0, y0, w, h, 5);
    vgrad(cr, y0, y0 + h, hex(0x9ac4ec), hex(0x4a78b8));
    fillStroke(cr, hex(0x0b2050), 2);
    polygon(cr, {x0, y0, cx, y0 - h * 0.5, x0 + w, y0});
    vgrad(cr, y0 - h * 0.5, y0, hex(0xc8e2ff), hex(0x7aa4d8));
    fillStroke(cr, hex(0x0b2050), 2);
    // The letter.
    const double lw = w * 0.7, lh = h * 0.95, lx = cx - lw / 2, ly = y0 - h * 0.35;
    // The letter's lower edge falls at y0 + 0.6 h, just below the pocket's notch at y0 + 0.55 h,
    // so the pocket hides it. A shorter letter would appear to float in the opening.
    roundRect(cr, lx, ly, lw, lh, 3);
    vgrad(cr, ly, ly + lh, pal::white, hex(0xfff3d0));
    fillStroke(cr, hex(0x8a6a30), 1.5);
    cairo_set_line_width(cr, 2);
    setColor(cr, withAlpha(hex(0x8a6a30), 0.7));
    // The three lines lie at 0.22, 0.38 and 0.54 of the letter's height. The last one stops at 0.6
    // of the width to leave room for the star, which is centred at 0.72.
    for (int i = 0; i < 3; ++i) {
        const double y = ly + lh * (0.22 + i * 0.16);
        cairo_move_to(cr, lx + lw * 0.16, y);
        cairo_line_to(cr, lx + lw * (i == 2 ? 0.6 : 0.84), y);
    }
    cairo_stroke(cr);
    drawStarIcon(c, cx + lw * 0.22, ly + lh * 0.66, w * 0.09, true);
    // The front pocket.
    cairo_new_path(cr);
    // With y pointing down, the arc from 0 to kPi / 2 turns from the right edge into the bottom
    // one, and the next from the bottom into the left. Their radius of 5 equals that of the
    // envelope's back, so the lower corners coincide.
    cairo_move_to(cr, x0, y0 + 2);
    cairo_line_to(cr, cx, y0 + h * 0.55);
    cairo_line_to(cr, x0 + w, y0 + 2);
    cairo_line_to(cr, x0 + w, y0 + h - 5);
    cairo_arc(cr, x0 + w - 5, y0 + h - 5, 5, 0, kPi / 2);
    cairo_line_to(cr, x0 + 5, y0 + h);
    cairo_arc(cr, x0 + 5, y0 + h - 5, 5, kPi / 2, kPi);
    cairo_close_path(cr);
    vgrad(cr, y0, y0 + h, hex(0xd8ecff), hex(0x6a98d0));
    fillStroke(cr, hex(0x0b2050), 2);
}

void registerTaskArt(Registry& reg) {
    const std::string s = "res/ui/img/task";
    reg.frame(s, "task/Goto.png", 90, 36,
              [](Canvas& c) { caption(c, "前往", pal::white, pal::paleCyan, hex(0x06283a)); });
    // Dark letters: this caption sits on the claim button's yellow.
    reg.frame(s, "task/reward.png", 90, 36,
              [](Canvas& c) { caption(c, "领取", hex(0x8a3a00), hex(0x4a1800), hex(0xfff8d0)); });
    reg.frame(s, "task/jewel.png", 48, 48, [](Canvas& c) { drawGem(c, 24, 24, 19, pal::blue); });
    reg.frame(s, "task/panel.png", 840, 380, [](Canvas& c) { panel(c, 4, 4, 832, 372, 16); });
    reg.frame(s, "task/title.png", 240, 50, [](Canvas& c) { titlePlate(c, "任务"); });
    // Has the size of Panel_item in taskLayout(); btn_gloss.png and panel.png likewise match
    // Panel_goto and Panel_2. Change the picture and the layout together.
    reg.frame(s, "task/row.png", 780, 68, [](Canvas& c) {
        panel(c, 2, 2, 776, 64, 12, pal::teal, 0.8);
        cairo_t* cr = c.cr();
        // A gold stripe marks the row's left edge.
        roundRect(cr, 10, 10, 5, 48, 2.5);
        vgrad(cr, 10, 58, pal::gold, hex(0xb07a10));
        cairo_fill(cr);
    });
    reg.frame(s, "task/row_icon.png", 60, 60, [](Canvas& c) {
        disc(c, 30, 30, 26, hex(0x1c3a80), pal::gold);
        drawStarIcon(c, 30, 31, 17, true);
    });
    reg.frame(s, "task/btn_gloss.png", 136, 50, buttonGloss);
}

void registerMailArt(Registry& reg) {
    const std::string s = "res/ui/img/mail";
    // Opaque like the other popups: the level map under it does not show through.
    reg.frame(s, "mail/panel.png", 460, 340,
              [](Canvas& c) { panel(c, 4, 4, 452, 332, 16, pal::cyan, 1.0); });
    reg.frame(s, "mail/title.png", 300, 56, [](Canvas& c) { titlePlate(c, "邮件奖励"); });
    reg.frame(s, "mail/letter.png", 140, 110, [](Canvas& c) { drawOpenLetter(c, 70, 58, 104); });
    reg.frame(s, "mail/slot.png", 180, 56, [](Canvas& c) {
        cairo_t* cr = c.cr();
        pillPath(cr, 2, 4, 176, 48);
        vgrad(cr, 4, 52, hex(0x03061a, 0.85), hex(0x18204a, 0.85));
        fillStroke(cr, withAlpha(pal::gold, 0.8), 1.5);
    });
}

// ---- Layouts ----------------------------------------------------------------------------

ojson image(const char* name, double x, double y, const char* frame, double scale = 1) {
    // ordered_json keeps keys in the order they are added, so the order here is the order in the
    // written file.
    ojson o = {{"type", "Image"}, {"name", name}, {"x", x}, {"y", y}, {"frame", frame}};
    // A scale of 1 is left out, so a reader of the file has to take a missing "scale" as 1.
    if (scale != 1) o["scale"] = scale;
    return o;
}

ojson label(const char* name, double x, double y, const char* s, int size,
            std::array<int, 3> colour = {255, 255, 255}, bool left = false) {
    ojson o = {{"type", "Text"}, {"name", name},  {"x", x},          {"y", y},
               {"text", s},      {"font", kFont}, {"fontSize", size}};
    // White and the centred anchor are likewise not written. With `left`, the anchor {0, 0.5}
    // makes x the text's left edge, so a growing number extends to the right only.
    if (colour != std::array<int, 3>{255, 255, 255}) o["color"] = colour;
    if (left) o["anchor"] = {0, 0.5};
    return o;
}

// `bg` is an object such as {{"frame", "..."}} or {{"color", {r, g, b}}}. The double braces
// matter: with single ones the JSON library would build an array of two strings. Touch is on
// unless the caller overwrites it.
ojson panelOf(const char* name, double x, double y, double w, double h, ojson bg) {
    return {{"type", "Panel"}, {"name", name},  {"x", x},  {"y", y},
            {"size", {w, h}},  {"touch", true}, {"bg", bg}};
}

std::string layoutFile(std::initializer_list<const char*> sheets, ojson children) {
    ojson root = {{"sheets", ojson::array()},
                  {"root",
                   {{"type", "Panel"},
                    {"name", "Panel_root"},
                    {"size", {960, 640}},
                    {"children", std::move(children)}}}};
    // "sheets" starts as an array, so an empty list still gives [] rather than null.
    for (const char* sheet : sheets) root["sheets"].push_back(sheet);
    return root.dump(1) + "\n";
}

// Layout colours are whole numbers from 0 to 255, unlike the fractions in pal::, and do not follow
// changes made there.
const std::array<int, 3> kGold = {255, 204, 51};
const std::array<int, 3> kPaleCyan = {191, 246, 255};

std::string taskLayout() {
    // Four rows fill the list without scrolling; the screen stays between the menu's gift boxes
    // (their captions come down to y 487 above it, the lower boxes reach y 100 under it).
    ojson row = panelOf("Panel_item", 0, 0, 780, 68, {{"frame", "task/row.png"}});
    // The row is a hidden pattern placed next to the screen, not inside ListView_task, which is
    // written without items.
    row["touch"] = false;
    row["visible"] = false;
    // Layout y counts upwards from the parent's lower edge, the reverse of the canvas. The button
    // spans y 9 to 59 in the 68 high row, and its pictures are centred at (68, 25), with the gloss
    // listed before the caption it must not cover.
    ojson button = panelOf("Panel_goto", 620, 9, 136, 50, {{"color", {1, 142, 167}}});
    button["children"] = {image("Image_gloss", 68, 25, "task/btn_gloss.png"),
                          image("Image_text", 68, 25, "task/Goto.png")};
    row["children"] = {image("Image_icon", 50, 34, "task/row_icon.png"),
                       label("Label_des", 96, 47, "通关第1关。", 24, {255, 255, 255}, true),
                       label("Label_reward", 96, 19, "奖励：", 18, kPaleCyan, true),
                       image("Image_item1", 170, 19, "map/Gold.png", 0.66),
                       label("Label_item1", 190, 19, "x0", 20, kGold, true),
                       image("Image_item2", 300, 19, "map/Gold.png", 0.66),
                       label("Label_item2", 320, 19, "x0", 20, kGold, true),
                       button};

    // Four rows of 68 and three margins of 15 need 317 of the 318. The list's top, 10 + 318 = 328,
    // stays just under the title plate, which spans 330 to 380.
    ojson list = {{"type", "ListView"}, {"name", "ListView_task"}, {"x", 30},      {"y", 10},
                  {"size", {780, 318}}, {"direction", "vertical"}, {"margin", 15}, {"clip", true}};
    // The screen covers y 104 to 484, within the 100 to 487 named above, and 60 + 840 leaves 60
    // free on the right as well.
    ojson screen = panelOf("Panel_2", 60, 104, 840, 380, {{"frame", "task/panel.png"}});
    screen["children"] = {image("Image_title", 150, 355, "task/title.png"), list};
    // A frame from a further sheet needs that sheet's plist added here.
    return layoutFile({"res/ui/img/task.plist", "res/ui/img/map.plist", "res/ui/img/common.plist"},
                      {screen, row});
}

std::string mailLayout() {
    ojson claim = panelOf("Panel_receive", 140, 22, 180, 64, {{"frame", "common/btn_gold.png"}});
    claim["children"] = {label("Label_receive", 90, 33, "领取", 28)};
    ojson close = {{"type", "Button"},
                   {"name", "Button_close"},
                   {"x", 436},
                   {"y", 316},
                   {"normal", "common/btn_close.png"}};
    // Centred on the 960 x 640 root: 250 + 230 = 480 and 150 + 170 = 320.
    ojson pop = panelOf("Panel_1", 250, 150, 460, 340, {{"frame", "mail/panel.png"}});
    // Each slot precedes the icon and number that lie on it. The second group is the first moved
    // right by 200; its number is named Label_Jewelnum although it stands beside map/power.png.
    pop["children"] = {image("Image_title", 230, 306, "mail/title.png"),
                       image("Image_letter", 230, 222, "mail/letter.png"),
                       label("Label_tip", 230, 158, "恭喜您获得以下奖励：", 20, kPaleCyan),
                       image("Image_goldslot", 130, 112, "mail/slot.png"),
                       image("Image_gold", 78, 112, "map/Gold.png"),
                       label("Label_Goldnum", 108, 112, "x0", 26, kGold, true),
                       image("Image_powerslot", 330, 112, "mail/slot.png"),
                       image("Image_power", 278, 112, "map/power.png"),
                       label("Label_Jewelnum", 308, 112, "x0", 26, kGold, true),
                       claim,
                       close};
    return layoutFile({"res/ui/img/mail.plist", "res/ui/img/map.plist", "res/ui/img/common.plist"},
                      {pop});
}

// The layouts also name frames that are not drawn here, such as map/Gold.png and
// common/btn_gold.png, so a rename in those sheets must be repeated in the layouts.
void registerUiTask(Registry& reg) {
    registerTaskArt(reg);
    registerMailArt(reg);
    reg.addFile("res/ui/TaskLayer.ExportJson", taskLayout);
    reg.addFile("res/ui/EmailPop.ExportJson", mailLayout);
}

RESGEN_MODULE("ui_task", registerUiTask);

}  // namespace
}  // namespace resgen
