// The menu's UI sheets: the map and top bar ("res/ui/img/map"), the hangar ("res/ui/img/role",
// "res/ui/img/equip"), shop, offers ("res/ui/img/gift", "res/ui/img/gift2") and the
// common widget pieces the layouts use ("res/ui/img/common").
#include <cmath>

#include "tools/resgen/Registry.h"
#include "tools/resgen/modules/SharedArt.h"

namespace resgen {
namespace {

// Alpha 0 makes this an empty glow. It fills caption's glow argument in calls that also need to
// set the argument after it.
const Rgba kNoGlow = {0, 0, 0, 0};

// A caption on a transparent frame in the UI's white-to-cyan style.
Painter whiteCaption(const char* s) {
    // The painter copies only the pointer, not the characters, so the text must live at least as
    // long as the painter. Both helpers here are called with string literals, which last for the
    // whole program.
    return [s](Canvas& c) { caption(c, s, pal::white, pal::paleCyan, hex(0x06183a)); };
}
Painter goldCaption(const char* s) {
    return [s](Canvas& c) {
        caption(c, s, hex(0xfffbe0), pal::gold, hex(0x4a2400), withAlpha(pal::gold, 0.45));
    };
}

// A tile-like frame for a level button or list item.
void tileFrame(Canvas& c, Rgba edge, Rgba top, Rgba bottom, double radius = 14) {
    // Everything is inset by 4 pixels, which leaves room inside the canvas for the glow and for
    // the outer half of the 2.5 pixel edge. The glow goes down first, then the body covers its
    // inner side, then the sheen lies on top.
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    c.glowStroke([&](cairo_t* g) { roundRect(g, 4, 4, w - 8, h - 8, radius); },
                 withAlpha(edge, 0.6), 3, 6);
    roundRect(cr, 4, 4, w - 8, h - 8, radius);
    vgrad(cr, 4, h - 4, top, bottom);
    fillStroke(cr, edge, 2.5);
    // The sheen sits 5 pixels inside the body and covers the top 45% of its own inset height. On a
    // 132 pixel tile that is 114 * 0.45 = 51.3 pixels, from y 9 to 60.3. Its gradient reaches
    // alpha 0 exactly at the lower edge, so no line shows there. The radius must stay above 4
    // because 4 is taken off it here.
    roundRect(cr, 9, 9, w - 18, (h - 18) * 0.45, radius - 4);
    vgrad(cr, 9, 9 + (h - 18) * 0.45, withAlpha(pal::white, 0.18), withAlpha(pal::white, 0));
    cairo_fill(cr);
}

// All positions scale with r about (cx, cy), but the outline widths are fixed pixels, so a much
// larger face would look thinner in line. The horn tips reach r to each side and 1.05 r above the
// centre: for the 96 pixel frame with centre (48, 52) and r 34 they lie at x 14 and 82, y 16.3.
void bossFace(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); }, withAlpha(pal::magenta, 0.7),
           r * 0.3);
    // Horns.
    for (int s = -1; s <= 1; s += 2) {
        // s mirrors the points about cx, -1 for the left horn and 1 for the right. The horns are
        // painted before the mask so that it covers their lower ends.
        polygon(cr, {cx + s * r * 0.45, cy - r * 0.55, cx + s * r * 1.0, cy - r * 1.05,
                     cx + s * r * 0.8, cy - r * 0.3});
        vgrad(cr, cy - r, cy, hex(0xffd0e8), pal::magenta);
        fillStroke(cr, hex(0x3a0020), 1.5);
    }
    // Armoured mask.
    polygon(cr, {cx - r * 0.8, cy - r * 0.5, cx + r * 0.8, cy - r * 0.5, cx + r * 0.7, cy + r * 0.3,
                 cx + r * 0.3, cy + r * 0.85, cx - r * 0.3, cy + r * 0.85, cx - r * 0.7,
                 cy + r * 0.3});
    vgrad3(cr, cy - r * 0.5, cy + r * 0.85, hex(0x8a5a9a), hex(0x4a1a5a), hex(0x1a0822));
    fillStroke(cr, hex(0x12000e), 2);
    // Glowing eyes.
    for (int s = -1; s <= 1; s += 2) {
        // One lambda traces the eye for both the glow and the fill, so the two cannot drift apart
        // when the shape is edited.
        auto eye = [&](cairo_t* g) {
            polygon(g, {cx + s * r * 0.12, cy - r * 0.05, cx + s * r * 0.6, cy - r * 0.25,
                        cx + s * r * 0.5, cy + r * 0.08});
        };
        c.glow(eye, pal::magenta, r * 0.15, true);
        eye(cr);
        setColor(cr, hex(0xffe0f0));
        cairo_fill(cr);
    }
    // Mouth grille.
    for (int i = -2; i <= 2; ++i) {
        // Five bars, 0.06 r wide and 0.12 r apart, span 0.27 r to each side of the centre. That
        // keeps them inside the chin, which narrows to 0.3 r. They gather in one path and are
        // filled together after the loop.
        cairo_rectangle(cr, cx + i * r * 0.12 - r * 0.03, cy + r * 0.38, r * 0.06, r * 0.3);
    }
    setColor(cr, withAlpha(pal::magenta, 0.8));
    cairo_fill(cr);
}

// Painters here mostly use literal coordinates that belong to the size given in the same call: a
// 48 pixel icon is centred at 24 with radius 19. Changing a frame's size therefore means changing
// the numbers in its painter too.
void registerMap(Registry& reg) {
    const std::string s = "res/ui/img/map";
    // The menu backdrop: a wide sky with a planet rim, scaled to fill the screen.
    reg.frame(s, "map/Framebg.png", 960, 640, [](Canvas& c) {
        paintSkyBackdrop(c, "menu", 0);
        cairo_t* cr = c.cr();
        // A planet's rim low on the left and a ring of light.
        c.glow([](cairo_t* g) { cairo_arc(g, 180, 900, 460, 0, 2 * kPi); },
               withAlpha(pal::cyan, 0.5), 30, true);
        // cairo_arc draws a line from the current point if there is one, so the path is cleared
        // before the disc. Its centre lies below the 640 pixel canvas: 900 - 440 puts the top at y
        // 460, and only the upper 180 pixels of the planet show. The glow circle's radius is 20
        // larger, which leaves a halo outside the rim.
        cairo_new_path(cr);
        cairo_arc(cr, 180, 900, 440, 0, 2 * kPi);
        // The gradient is centred at (120, 560), not at the disc's own centre, so that its light
        // end falls within the visible cap.
        rgrad(cr, 120, 560, 520, hex(0x3a5ab8), hex(0x0b1030));
        cairo_fill(cr);
        cairo_new_path(cr);
        // Cairo's angles grow clockwise on screen, so going from just past pi to just before 2 pi
        // passes over the top of the disc. Both ends lie near y 831, below the canvas, so the rim
        // line is never seen to stop short.
        cairo_arc(cr, 180, 900, 440, kPi * 1.05, kPi * 1.95);
        setColor(cr, withAlpha(pal::paleCyan, 0.7));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    reg.frame(s, "map/Gold.png", 48, 48, [](Canvas& c) { drawGoldCoin(c, 24, 24, 19); });
    reg.frame(s, "map/power.png", 48, 48, [](Canvas& c) { drawEnergy(c, 24, 24, 19); });
    reg.frame(s, "map/tool1.png", 48, 48, [](Canvas& c) { drawBombIcon(c, 24, 25, 19); });
    reg.frame(s, "map/tool2.png", 48, 48, [](Canvas& c) { drawShieldIcon(c, 24, 24, 19); });
    // The hint that a task reward waits: a small gold speech badge with "!".
    reg.frame(s, "map/tasktitle.png", 44, 44, [](Canvas& c) {
        cairo_t* cr = c.cr();
        c.glow([](cairo_t* g) { cairo_arc(g, 22, 20, 16, 0, 2 * kPi); }, withAlpha(pal::red, 0.8),
               5);
        cairo_new_path(cr);
        cairo_arc(cr, 22, 20, 16, 0, 2 * kPi);
        polygon(cr, {14, 32, 12, 42, 24, 34});
        vgrad(cr, 4, 40, hex(0xff8a6a), hex(0xd01a1a));
        fillStroke(cr, pal::white, 2);
        TextStyle st;
        st.size = 24;
        st.outlineWidth = 0;
        st.font = "DejaVu Sans";
        text(c, "!", 22, 20, st);
    });
    reg.frame(s, "map/boss.png", 96, 96, [](Canvas& c) { bossFace(c, 48, 52, 34); });
    reg.frame(s, "map/bossFrame.png", 132, 132, [](Canvas& c) {
        tileFrame(c, pal::magenta, hex(0x4a1050, 0.95), hex(0x14041e, 0.95));
    });
    // The boss, open and locked tiles share one size and one shape and differ in colour, so a
    // level button can swap them without moving.
    reg.frame(s, "map/levelFrame.png", 132, 132, [](Canvas& c) {
        tileFrame(c, pal::cyan, hex(0x1c3a80, 0.95), hex(0x0b1030, 0.95));
    });
    reg.frame(s, "map/levelLock.png", 132, 132, [](Canvas& c) {
        tileFrame(c, pal::steel, hex(0x2a3050, 0.95), hex(0x0e1226, 0.95));
        drawLock(c, 66, 62, 22);
    });
    // The lit and unlit stars have the same canvas, centre and radius, so switching between them
    // does not shift the row.
    reg.frame(s, "map/star.png", 24, 24, [](Canvas& c) { drawStarIcon(c, 12, 12, 10, true); });
    reg.frame(s, "map/star_off.png", 24, 24,
              [](Canvas& c) { drawStarIcon(c, 12, 12, 10, false); });
    reg.frame(s, "map/btn_role.png", 120, 120, [](Canvas& c) {
        tileFrame(c, pal::cyan, hex(0x1c3a80, 0.95), hex(0x0b1030, 0.95), 60);
        drawFighter(c, 60, 56, 74, hex(0xd8f6ff), pal::cyan, true);
    });
    reg.frame(s, "map/btn_task.png", 120, 120, [](Canvas& c) {
        tileFrame(c, pal::gold, hex(0x5a3a10, 0.95), hex(0x1a1004, 0.95), 60);
        drawScroll(c, 60, 58, 30);
    });
    reg.frame(s, "map/btn_shop.png", 120, 120, [](Canvas& c) {
        tileFrame(c, pal::gold, hex(0x5a3a10, 0.95), hex(0x1a1004, 0.95), 60);
        // The coin centres are about 24 pixels apart and each radius is 22, so they overlap; the
        // second one drawn lies in front.
        drawGoldCoin(c, 50, 64, 22);
        drawGoldCoin(c, 70, 50, 22);
    });
    reg.frame(s, "map/pageBg.png", 900, 420, [](Canvas& c) { panel(c, 4, 4, 892, 412, 18); });
}

void registerRole(Registry& reg) {
    // The hangar module adds frames to this same sheet under other names, so check a new name
    // against its list as well.
    const std::string s = "res/ui/img/role";
    reg.frame(s, "role/CurRoleFrame.png", 220, 96, [](Canvas& c) {
        tileFrame(c, pal::cyan, hex(0x1f6aa0, 0.95), hex(0x0b2050, 0.95), 12);
    });
    reg.frame(s, "role/RoleFrame.png", 220, 96, [](Canvas& c) {
        tileFrame(c, withAlpha(pal::teal, 0.7), hex(0x18204a, 0.92), hex(0x0b1030, 0.92), 12);
    });
    reg.frame(s, "role/equipmentText1.png", 84, 30, goldCaption("已装备"));
    reg.frame(s, "role/lockText.png", 84, 30, [](Canvas& c) {
        caption(c, "未解锁", hex(0xe0e6f0), hex(0x8a94b0), hex(0x101428));
    });
    reg.frame(s, "role/UpGrade.png", 110, 40, whiteCaption("升级"));
    reg.frame(s, "role/buyText.png", 110, 40, goldCaption("购买"));
    // The two arrays are read by the same index, so letter and colour must keep the same order:
    // index 4 gives "role/S.png" in 0xffcc33. A new grade needs an entry in both, and the size 5
    // changed in both and in the loop.
    const char* grades[5] = {"D", "C", "B", "A", "S"};
    const Rgba gradeCol[5] = {hex(0x8a94b0), hex(0x4cff7a), hex(0x3fa9ff), hex(0xb86aff),
                              hex(0xffcc33)};
    for (int i = 0; i < 5; ++i) {
        // The arrays are locals and end with this function, so the painter takes copies of the
        // letter's pointer and the colour. The pointer stays good because it refers to a literal.
        const char* g = grades[i];
        Rgba col = gradeCol[i];
        reg.frame(s, std::string("role/") + g + ".png", 48, 48, [g, col](Canvas& c) {
            cairo_t* cr = c.cr();
            c.glow([](cairo_t* gg) { starPath(gg, 24, 24, 22, 18, 8); }, withAlpha(col, 0.6), 4);
            // Eight points with radii 22 and 18, so close together that the star reads as a
            // scalloped seal. The gradient from 2 to 46 is the centre 24 plus and minus the outer
            // radius. Fill, edge and letter shades all derive from col, so one colour sets the
            // whole badge.
            starPath(cr, 24, 24, 22, 18, 8);
            vgrad(cr, 2, 46, lighter(col, 0.3), darker(col, 0.45));
            fillStroke(cr, darker(col, 0.7), 2);
            TextStyle st;
            st.font = "DejaVu Sans";
            st.size = 28;
            st.fill = pal::white;
            st.fill2 = lighter(col, 0.6);
            st.outline = darker(col, 0.75);
            st.outlineWidth = 2.5;
            text(c, g, 24, 24, st);
        });
    }
    for (const FighterInfo& f : fighters()) {
        // Copied so that the painter holds its own values and does not depend on the loop's
        // reference into the catalogue.
        FighterInfo info = f;
        reg.frame(s, "role/" + std::string(f.id) + ".png", 96, 72, [info](Canvas& c) {
            drawFighter(c, 48, 36, 82, info.body, info.accent, true, info.style);
        });
    }
}

void registerEquip(Registry& reg) {
    const std::string s = "res/ui/img/equip";
    for (const EquipInfo& e : equipment()) {
        EquipInfo info = e;
        reg.frame(s, "equip/" + std::string(e.id) + ".png", 80, 72, [info](Canvas& c) {
            cairo_t* cr = c.cr();
            // The halo fades to alpha 0 at its rim, radius 33, so the disc shows no edge. It is
            // filled before the item is drawn and so stays behind it.
            cairo_arc(cr, 40, 36, 33, 0, 2 * kPi);
            rgrad(cr, 40, 36, 33, withAlpha(info.colour, 0.35), withAlpha(info.colour, 0));
            cairo_fill(cr);
            if (info.armour)
                drawArmourPiece(c, 40, 36, 28, info.colour, info.tier);
            else {
                // Tilted so the gun fills the square icon.
                cairo_save(cr);
                // Moving the origin to (40, 38), turning and moving back rotates about that point,
                // so the gun can still be placed at (40, 38). The angle is negative, which lifts
                // the right-facing muzzle by about 31.5 degrees. A length of 84 would overrun the
                // 80 pixel width if level; tilted it spans about 84 * 0.85 = 72 pixels. The
                // surrounding save and restore confine the turn to this drawing.
                cairo_translate(cr, 40, 38);
                cairo_rotate(cr, -0.55);
                cairo_translate(cr, -40, -38);
                drawWeaponPiece(c, 40, 38, 84, info.colour, info.tier);
                cairo_restore(cr);
            }
        });
    }
}

void registerTaskShop(Registry& reg) {
    const std::string s = "res/ui/img/shop";
    // One tab word with its two frame names. Both states are drawn at 100 by 40 with the same
    // text, and the off state has duller colours and no glow.
    struct Tab {
        const char* on;
        const char* off;
        const char* word;
    };
    const Tab tabs[] = {{"shop/GoldText1.png", "shop/GoldText2.png", "金币"},
                        {"shop/powerText1.png", "shop/powerText2.png", "能量"},
                        {"shop/tool1.png", "shop/tool2.png", "道具"}};
    for (const Tab& t : tabs) {
        // The pointer is copied out because tabs is a local array: a painter holding a reference
        // to t would be left dangling after this function returns.
        const char* w = t.word;
        reg.frame(s, t.on, 100, 40, [w](Canvas& c) {
            caption(c, w, hex(0xffffff), hex(0xfff0b0), hex(0x4a2400), withAlpha(pal::gold, 0.5));
        });
        reg.frame(s, t.off, 100, 40, [w](Canvas& c) {
            caption(c, w, hex(0xb8d8e8), hex(0x6a8aa8), hex(0x06122a));
        });
    }
}

// The gift boxes: a wrapped box with a ribbon, colour per kind.
void giftBox(Canvas& c, Rgba body, Rgba ribbon) {
    // Parts are laid back to front in fractions of the canvas. The body starts at 0.42 h and the
    // lid ends at 0.46 h, so the overlap leaves no gap between them. In a 112 pixel frame the body
    // runs from about y 47 to 103 and the lid from 33.6 to 51.5.
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    c.glow([&](cairo_t* g) { roundRect(g, w * 0.16, h * 0.3, w * 0.68, h * 0.62, 8); },
           withAlpha(body, 0.7), 8);
    // Box.
    roundRect(cr, w * 0.18, h * 0.42, w * 0.64, h * 0.5, 6);
    vgrad(cr, h * 0.42, h * 0.92, lighter(body, 0.2), darker(body, 0.4));
    fillStroke(cr, darker(body, 0.65), 2);
    // Lid.
    roundRect(cr, w * 0.12, h * 0.3, w * 0.76, h * 0.16, 5);
    vgrad(cr, h * 0.3, h * 0.46, lighter(body, 0.4), body);
    fillStroke(cr, darker(body, 0.65), 2);
    // Ribbon and bow.
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
    vgrad(cr, h * 0.3, h * 0.92, lighter(ribbon, 0.4), darker(ribbon, 0.2));
    fillStroke(cr, darker(ribbon, 0.5), 1.2);
    // Each loop leaves the ribbon's top centre and returns to the lid 0.2 w to its side, mirrored
    // by sgn. The control points at 0.05 h and 0.1 h only pull the curve: it peaks near 0.13 h,
    // about 15 pixels down in a 112 pixel frame.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.5, h * 0.3);
        cairo_curve_to(cr, w * (0.5 + sgn * 0.1), h * 0.05, w * (0.5 + sgn * 0.34), h * 0.1,
                       w * (0.5 + sgn * 0.2), h * 0.3);
        cairo_close_path(cr);
        vgrad(cr, h * 0.05, h * 0.3, lighter(ribbon, 0.5), ribbon);
        fillStroke(cr, darker(ribbon, 0.5), 1.5);
    }
    // The knot comes after both loops because it hides the point where they meet.
    cairo_new_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.3, w * 0.06, 0, 2 * kPi);
    setColor(cr, lighter(ribbon, 0.3));
    cairo_fill(cr);
    // Sparkles.
    starPath(cr, w * 0.8, h * 0.22, w * 0.07, w * 0.015, 4);
    starPath(cr, w * 0.22, h * 0.6, w * 0.05, w * 0.012, 4);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_fill(cr);
}

// A wide caption banner (offer titles and detail texts).
void banner(Canvas& c, const char* s, Rgba accent) {
    cairo_t* cr = c.cr();
    const double w = c.w(), h = c.h();
    cairo_new_path(cr);
    // A six-sided ribbon whose ends taper to points at half height. The slants take 0.4 h at each
    // end, 25.6 pixels for a 64 pixel high title.
    polygon(cr, {h * 0.4, 3, w - h * 0.4, 3, w - 3, h / 2, w - h * 0.4, h - 3, h * 0.4, h - 3, 3,
                 h / 2});
    // The middle stop is the accent at half brightness and 75% opacity, a dark ground for the
    // light text, while the ends fade to 10%.
    hgrad(cr, 0, w,
          {{0, {accent.r, accent.g, accent.b, 0.1}},
           {0.5, {accent.r * 0.5, accent.g * 0.5, accent.b * 0.5, 0.75}},
           {1, {accent.r, accent.g, accent.b, 0.1}}});
    cairo_fill(cr);
    TextStyle st;
    st.fill = hex(0xfffbe0);
    st.fill2 = pal::gold;
    st.outline = hex(0x3a1000);
    st.outlineWidth = 3;
    st.glow = withAlpha(accent, 0.6);
    st.size = h * 0.6;
    // The style is filled in before measuring because fitTextSize works from it. The width limit
    // leaves 0.6 h free at each end, clear of the 0.4 h slants: a 380 by 64 title may use 303.2 by
    // 51.2 pixels.
    st.size = fitTextSize(c, s, st, w - h * 1.2, h * 0.8);
    text(c, s, w / 2, h / 2, st);
}

void registerGift(Registry& reg) {
    const std::string s2 = "res/ui/img/gift2";
    // box1: the luxury set, box2: the starter pack, box3: fighter, box4: weapon and armour.
    reg.frame(s2, "gift2/box1.png", 112, 112, [](Canvas& c) { giftBox(c, hex(0xa0207a), pal::gold); });
    // The reward toast's backing, stretched under its icon and lines: it is shown over popups
    // of the same navy, so it is nearly opaque and its cyan edge sets it apart.
    reg.frame(s2, "gift2/toast_bg.png", 320, 120,
              [](Canvas& c) { panel(c, 3, 3, 314, 114, 14, pal::cyan, 0.94); });
    reg.frame(s2, "gift2/box2.png", 112, 112, [](Canvas& c) { giftBox(c, hex(0x1f9a4a), pal::gold); });
    reg.frame(s2, "gift2/box3.png", 112, 112, [](Canvas& c) { giftBox(c, hex(0x1f7ac9), hex(0xff5a8a)); });
    reg.frame(s2, "gift2/box4.png", 112, 112, [](Canvas& c) { giftBox(c, hex(0xd0601a), hex(0x3ee8ff)); });
    // Captions under the boxes: 1 luxury, 2 starter, 3 armour, 4 fighter, 5 weapon.
    const char* boxText[5] = {"豪华礼包", "新手礼包", "护甲礼包", "机体礼包", "武器礼包"};
    // File names count from 1 and the array from 0. There are five captions but four boxes, so a
    // caption's number does not identify its box.
    for (int i = 0; i < 5; ++i) {
        const char* t = boxText[i];
        reg.frame(s2, "gift2/box_text" + std::to_string(i + 1) + ".png", 112, 30, [t](Canvas& c) {
            cairo_t* cr = c.cr();
            pillPath(cr, 2, 2, 108, 26);
            vgrad(cr, 2, 28, hex(0xff6a3a, 0.95), hex(0xb01a1a, 0.95));
            fillStroke(cr, pal::gold, 1.5);
            TextStyle st;
            st.fill = pal::white;
            st.fill2 = hex(0xfff0b0);
            st.outline = hex(0x4a0800);
            st.outlineWidth = 2;
            // The pill is 108 by 26 pixels, so limits of 96 and 22 keep the text off its rounded
            // ends and its border.
            st.size = fitTextSize(c, t, st, 96, 22);
            text(c, t, 56, 15, st);
        });
    }
    reg.frame(s2, "gift2/tool1.png", 80, 80, [](Canvas& c) { drawBombIcon(c, 40, 42, 32); });
    reg.frame(s2, "gift2/tool2.png", 80, 80, [](Canvas& c) { drawShieldIcon(c, 40, 40, 32); });
    // Offer titles by number (the popup picks the number per pack).
    const char* titles[14] = {"超值道具大礼包", "必杀礼包",     "复活礼包",     "护盾礼包",
                              "护甲大礼包",     "机体大礼包",   "能量优惠礼包", "解锁全部关卡",
                              "金币优惠礼包",   "武器大礼包",   "新手礼包",     "一键满级",
                              "一键扫荡通关",   "无限能量礼包"};
    // The number in the name is the array position plus one: titles[7] becomes "title8.png".
    // Inserting or reordering entries would change the text behind existing numbers, so add new
    // titles at the end and raise both 14s together.
    for (int i = 0; i < 14; ++i) {
        const char* t = titles[i];
        reg.frame(s2, "gift2/title" + std::to_string(i + 1) + ".png", 380, 64,
                  [t](Canvas& c) { banner(c, t, pal::magenta); });
    }
    reg.frame(s2, "gift2/gold1.png", 80, 80, [](Canvas& c) {
        drawGoldCoin(c, 30, 50, 20);
        drawGoldCoin(c, 52, 46, 20);
        drawGoldCoin(c, 40, 30, 20);
    });
    reg.frame(s2, "gift2/gold2.png", 180, 130, [](Canvas& c) {
        Rng rng("gift2/gold2");
        // With x between 30 and 150 and radius 20, the coins stay within 10 to 170 of the 180
        // pixel width. Later coins are painted over earlier ones and sit lower, by up to 13 * 1.5
        // = 19.5 pixels.
        for (int i = 0; i < 14; ++i)
            drawGoldCoin(c, 30 + rng.uniform(0, 120), 40 + rng.uniform(0, 60) + i * 1.5, 20);
    });
    reg.frame(s2, "gift2/power2.png", 80, 80, [](Canvas& c) { drawEnergy(c, 40, 40, 32); });
    reg.frame(s2, "gift2/jiti.png", 220, 130, [](Canvas& c) {
        c.glow([](cairo_t* g) { cairo_arc(g, 110, 65, 55, 0, 2 * kPi); },
               withAlpha(pal::cyan, 0.45), 20);
        drawFighter(c, 110, 65, 190, hex(0xf4f0ff), pal::magenta, true, 1);
    });
    reg.frame(s2, "gift2/wuqi.png", 220, 130, [](Canvas& c) {
        c.glow([](cairo_t* g) { cairo_arc(g, 110, 65, 55, 0, 2 * kPi); },
               withAlpha(pal::amber, 0.45), 20);
        drawWeaponPiece(c, 110, 65, 190, hex(0xb86aff), 3);
    });
    reg.frame(s2, "gift2/hudun.png", 220, 130, [](Canvas& c) {
        c.glow([](cairo_t* g) { cairo_arc(g, 110, 65, 55, 0, 2 * kPi); },
               withAlpha(pal::blue, 0.45), 20);
        drawArmourPiece(c, 110, 65, 56, hex(0xb86aff), 3);
    });
    reg.frame(s2, "gift2/wuqiong.png", 180, 130, [](Canvas& c) {
        drawEnergy(c, 50, 65, 40);
        TextStyle st;
        // DejaVu Sans has the infinity sign but no Chinese characters. It is named for letters and
        // symbols, while the Chinese texts keep the style's default font.
        st.font = "DejaVu Sans";
        st.size = 70;
        st.fill = pal::white;
        st.fill2 = pal::cyan;
        st.outline = hex(0x062040);
        st.outlineWidth = 4;
        st.glow = withAlpha(pal::cyan, 0.6);
        text(c, "∞", 122, 62, st);
    });
    const std::pair<const char*, const char*> texts[] = {
        {"gift2/text_fuhuo.png", "立即复活 继续战斗"},
        {"gift2/text_tongguang.png", "本关直接算作通关"},
        {"gift2/text_jiesuo.png", "立即解锁全部关卡"},
        {"gift2/text_jiti.png", "机体一键升到满级"},
        {"gift2/text_wuqi.png", "武器一键升到满级"},
        {"gift2/text_hujia.png", "护甲一键升到满级"}};
    for (const auto& [name, t] : texts) {
        // t is a structured binding, which a lambda cannot capture by name before C++20, so it is
        // copied to a plain variable first.
        const char* word = t;
        reg.frame(s2, name, 400, 60, [word](Canvas& c) {
            caption(c, word, hex(0xfffbe0), pal::gold, hex(0x3a1000), withAlpha(pal::amber, 0.5),
                    6);
        });
    }

    const std::string s1 = "res/ui/img/gift";
    reg.frame(s1, "gift/kuang.png", 100, 100, [](Canvas& c) {
        cairo_t* cr = c.cr();
        c.glow([](cairo_t* g) { starPath(g, 50, 50, 46, 38, 14); }, withAlpha(pal::red, 0.7), 6);
        starPath(cr, 50, 50, 46, 38, 14);
        // The gradient's centre (42, 40) is up and left of the badge's centre (50, 50), which
        // gives it a highlight on that side.
        rgrad(cr, 42, 40, 56, hex(0xff7a4a), hex(0xb00a1a));
        fillStroke(cr, pal::gold, 2.5);
        cairo_new_path(cr);
        // At radius 32 the ring stays inside the burst, whose notches reach in to 38.
        cairo_arc(cr, 50, 50, 32, 0, 2 * kPi);
        setColor(cr, withAlpha(pal::gold, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    reg.frame(s1, "gift/text_remai.png", 64, 34, [](Canvas& c) {
        caption(c, "热卖", pal::white, hex(0xfff0b0), hex(0x5a0000), kNoGlow, 2);
    });
    reg.frame(s1, "gift/text_chuxiao.png", 64, 34, [](Canvas& c) {
        caption(c, "促销", pal::white, hex(0xfff0b0), hex(0x5a0000), kNoGlow, 2);
    });
}

// Generic widget pieces for the layouts: panels, pill buttons, close, arrows, check box.
void registerCommon(Registry& reg) {
    const std::string s = "res/ui/img/common";
    // Popup panels are opaque: a popup opened over another hides the text below it.
    constexpr double kPopupFill = 1.0;
    // kPopupFill is constexpr, so these lambdas can use its value without capturing it. As an
    // ordinary variable it would have to be captured.
    reg.frame(s, "common/panel_small.png", 420, 280,
              [](Canvas& c) { panel(c, 4, 4, 412, 272, 12, pal::cyan, kPopupFill); });
    reg.frame(s, "common/panel_medium.png", 600, 400,
              [](Canvas& c) { panel(c, 4, 4, 592, 392, 12, pal::cyan, kPopupFill); });
    reg.frame(s, "common/panel_large.png", 820, 540,
              [](Canvas& c) { panel(c, 4, 4, 812, 532, 12, pal::cyan, kPopupFill); });
    reg.frame(s, "common/title_bar.png", 360, 56, [](Canvas& c) {
        cairo_t* cr = c.cr();
        polygon(cr, {20, 4, 340, 4, 356, 28, 340, 52, 20, 52, 4, 28});
        vgrad(cr, 4, 52, hex(0x1f6aa0, 0.95), hex(0x0b2050, 0.95));
        fillStroke(cr, pal::cyan, 2);
    });
    const std::pair<const char*, Rgba> pills[] = {{"common/btn_cyan.png", hex(0x1fb5c9)},
                                                  {"common/btn_gold.png", hex(0xe0a020)},
                                                  {"common/btn_green.png", hex(0x2fb85a)},
                                                  {"common/btn_red.png", hex(0xd8402a)},
                                                  {"common/btn_grey.png", hex(0x5a6480)}};
    for (const auto& [name, col] : pills) {
        // Copied for the same reason as word in registerGift: col is a structured binding.
        Rgba base = col;
        reg.frame(s, name, 180, 64, [base](Canvas& c) { pillButton(c, 2, 2, 176, 60, base); });
    }
    reg.frame(s, "common/btn_close.png", 56, 56, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 28, 28, 22, hex(0xd8402a), pal::white);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::white);
        // Both strokes share one path, and the second move_to lifts the pen between them. They
        // reach 8 pixels each way from the centre (28, 28), well within the disc's radius of 22.
        cairo_move_to(cr, 20, 20);
        cairo_line_to(cr, 36, 36);
        cairo_move_to(cr, 36, 20);
        cairo_line_to(cr, 20, 36);
        cairo_stroke(cr);
    });
    for (int dir = -1; dir <= 1; dir += 2) {
        reg.frame(s, dir < 0 ? "common/arrow_left.png" : "common/arrow_right.png", 60, 84,
                  [dir](Canvas& c) {
                      cairo_t* cr = c.cr();
                      auto shape = [dir](cairo_t* g) {
                          // The two shapes mirror each other about x 30, the middle of the 60
                          // pixel frame: 14 pairs with 46, 52 with 8 and 22 with 38. Edit one and
                          // the other needs 60 minus the new x.
                          if (dir > 0)
                              polygon(g, {14, 8, 52, 42, 14, 76, 22, 42});
                          else
                              polygon(g, {46, 8, 8, 42, 46, 76, 38, 42});
                      };
                      c.glow(shape, withAlpha(pal::cyan, 0.8), 6);
                      shape(cr);
                      vgrad(cr, 8, 76, pal::white, pal::cyan);
                      fillStroke(cr, hex(0x06305a), 2);
                  });
    }
    reg.frame(s, "common/btn_back.png", 72, 64, [](Canvas& c) {
        cairo_t* cr = c.cr();
        panel(c, 2, 2, 68, 60, 14);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The round join keeps the elbow of this thick chevron from ending in a sharp mitre.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, pal::cyan);
        cairo_move_to(cr, 40, 18);
        cairo_line_to(cr, 26, 32);
        cairo_line_to(cr, 40, 46);
        cairo_stroke(cr);
    });
    reg.frame(s, "common/btn_add.png", 40, 40, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 20, 20, 16, hex(0x2fb85a), pal::white);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, pal::white);
        cairo_move_to(cr, 20, 12);
        cairo_line_to(cr, 20, 28);
        cairo_move_to(cr, 12, 20);
        cairo_line_to(cr, 28, 20);
        cairo_stroke(cr);
    });
    reg.frame(s, "common/btn_setting.png", 64, 64, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 32, 32, 27, hex(0x1c3a80), pal::cyan);
        starPath(cr, 32, 32, 17, 12, 8);
        setColor(cr, pal::paleCyan);
        cairo_fill(cr);
        // The gear's hole is not cut out but painted over in the disc's blue, so the two colours
        // must be changed together.
        cairo_arc(cr, 32, 32, 6, 0, 2 * kPi);
        setColor(cr, hex(0x1c3a80));
        cairo_fill(cr);
    });
    reg.frame(s, "common/btn_letter.png", 64, 64, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 32, 32, 27, hex(0x1c3a80), pal::cyan);
        roundRect(cr, 16, 21, 32, 22, 3);
        vgrad(cr, 21, 43, pal::white, hex(0xbfd8f0));
        fillStroke(cr, hex(0x0b2050), 1.5);
        // The flap is an open line from corner to corner by way of the middle, x 32. It starts 1
        // pixel inside the envelope's sides so that its ends merge with the outline.
        cairo_move_to(cr, 17, 23);
        cairo_line_to(cr, 32, 34);
        cairo_line_to(cr, 47, 23);
        setColor(cr, hex(0x0b2050));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    reg.frame(s, "common/badge_dot.png", 22, 22, [](Canvas& c) { disc(c, 11, 11, 9, hex(0xe8302a), pal::white); });
    reg.frame(s, "common/badge_more.png", 28, 28, [](Canvas& c) {
        disc(c, 14, 14, 12, hex(0xe8302a), pal::white);
        TextStyle st;
        st.size = 16;
        st.outlineWidth = 0;
        st.font = "DejaVu Sans";
        text(c, "N", 14, 14, st);
    });
    reg.frame(s, "common/slot_bar.png", 190, 44, [](Canvas& c) {
        cairo_t* cr = c.cr();
        pillPath(cr, 2, 4, 186, 36);
        vgrad(cr, 4, 40, hex(0x03061a, 0.85), hex(0x18204a, 0.85));
        fillStroke(cr, withAlpha(pal::cyan, 0.8), 1.5);
    });
    reg.frame(s, "common/row_bg.png", 660, 100, [](Canvas& c) { panel(c, 2, 2, 656, 96, 12, pal::teal, 0.7); });
    reg.frame(s, "common/item_bg.png", 190, 220, [](Canvas& c) {
        tileFrame(c, pal::teal, hex(0x18285a, 0.92), hex(0x0b1030, 0.92), 12);
    });
    reg.frame(s, "common/divider.png", 400, 6, drawDivider);
    reg.frame(s, "common/lock.png", 44, 52, [](Canvas& c) { drawLock(c, 22, 28, 17); });
    reg.frame(s, "common/check_box.png", 44, 44, [](Canvas& c) {
        cairo_t* cr = c.cr();
        roundRect(cr, 4, 4, 36, 36, 8);
        vgrad(cr, 4, 40, hex(0x03061a, 0.9), hex(0x18204a, 0.9));
        fillStroke(cr, pal::cyan, 2);
    });
    reg.frame(s, "common/check_tick.png", 44, 44, [](Canvas& c) {
        cairo_t* cr = c.cr();
        // The tick has the same 44 pixel canvas as the check box and stays inside its square, so
        // one can be laid over the other without an offset. It is an open line, so both the glow
        // and the mark are stroked, not filled.
        auto tick = [](cairo_t* g) {
            cairo_move_to(g, 10, 22);
            cairo_line_to(g, 19, 32);
            cairo_line_to(g, 36, 10);
        };
        c.glowStroke(tick, withAlpha(pal::green, 0.8), 6, 5);
        tick(cr);
        setColor(cr, hex(0xd8ffe0));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    reg.frame(s, "common/icon_music.png", 48, 48, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 24, 24, 21, hex(0x1c3a80), pal::cyan);
        cairo_arc(cr, 18, 32, 5, 0, 2 * kPi);
        // This arc is joined to the first by a line from (23, 32) to (37, 29). Closing the path
        // runs back along that same line, so it encloses nothing and the fill shows just two note
        // heads. Stroking this path would reveal the line.
        cairo_arc(cr, 32, 29, 5, 0, 2 * kPi);
        setColor(cr, pal::white);
        cairo_fill(cr);
        // The stems are 2 pixels wide and end at the heads' right edges, x 23 and 37, and at the
        // heights of their centres, 32 and 29. Moving a head means moving its stem. The white
        // source is still set from the fill before.
        polygon(cr, {21, 32, 21, 13, 37, 10, 37, 29, 35, 29, 35, 14, 23, 16.5, 23, 32});
        cairo_fill(cr);
    });
    reg.frame(s, "common/icon_sound.png", 48, 48, [](Canvas& c) {
        cairo_t* cr = c.cr();
        disc(c, 24, 24, 21, hex(0x1c3a80), pal::cyan);
        polygon(cr, {12, 19, 18, 19, 26, 12, 26, 36, 18, 29, 12, 29});
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2.5);
        // The waves open to the right, about 52 degrees up and down from the speaker's mouth at x
        // 26. Each is stroked on its own, since two arcs in one path would be joined by a straight
        // line.
        cairo_arc(cr, 26, 24, 6, -0.9, 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, 26, 24, 11, -0.9, 0.9);
        cairo_stroke(cr);
    });
}

// Each group names its own sheet, and registerGift alone fills two, so these six calls cover seven
// sheets. A new group has to be called here for its frames to be registered.
void registerUiMenu(Registry& reg) {
    registerMap(reg);
    registerRole(reg);
    registerEquip(reg);
    registerTaskShop(reg);
    registerGift(reg);
    registerCommon(reg);
}

RESGEN_MODULE("ui_menu", registerUiMenu);

}  // namespace
}  // namespace resgen
