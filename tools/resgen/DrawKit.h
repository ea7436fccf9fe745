// The shared drawing kit of the resource generator: colours, a cairo canvas with glow and
// blur, common shapes (rounded panels, pills, stars, gems) and outlined CJK text.
//
// Every painter draws on a Canvas of its frame's exact size; nothing here keeps global
// state, so frames can be painted in any order or in parallel and come out identical.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace resgen {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba hex(uint32_t rgb, double a = 1.0);
Rgba mix(Rgba x, Rgba y, double t);
// Towards black (f > 0) keeping alpha; 0.25 is "a step darker".
Rgba darker(Rgba c, double f = 0.3);
Rgba lighter(Rgba c, double f = 0.3);
Rgba withAlpha(Rgba c, double a);

// The palette of the art direction.
namespace pal {
inline const Rgba navy = hex(0x0b1030);
inline const Rgba violet = hex(0x2a1650);
inline const Rgba cyan = hex(0x3ee8ff);
inline const Rgba teal = hex(0x1fb5c9);
inline const Rgba white = hex(0xffffff);
inline const Rgba red = hex(0xff5a3c);
inline const Rgba amber = hex(0xffb03a);
inline const Rgba crimson = hex(0xc0392b);
inline const Rgba magenta = hex(0xff3fa4);
inline const Rgba yellow = hex(0xffd23f);
inline const Rgba blue = hex(0x3fa9ff);
inline const Rgba green = hex(0x4cff7a);
inline const Rgba gold = hex(0xffcc33);
inline const Rgba paleCyan = hex(0xbff6ff);
inline const Rgba steel = hex(0x7a8aa8);
}  // namespace pal

// Small deterministic generator (splitmix64), seeded from a name so that every picture
// has its own but stable randomness.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed) {}
    explicit Rng(std::string_view name);
    uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
    int range(int lo, int hi);  // inclusive

private:
    uint64_t _s;
};

uint64_t hashName(std::string_view s);

// A premultiplied ARGB32 image with its cairo context. Owns both.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int w() const { return _w; }
    int h() const { return _h; }

    // Draws `path` (which only builds a path on the given context) filled with `c`,
    // blurred by `radius`, onto this canvas: a soft halo. Additive when `add` is set.
    void glow(const std::function<void(cairo_t*)>& path, Rgba c, double radius, bool add = false);
    // Same for a stroked path.
    void glowStroke(const std::function<void(cairo_t*)>& path, Rgba c, double lineWidth,
                    double radius, bool add = false);
    // Blurs the whole canvas in place.
    void blur(double radius);

private:
    // Runs `draw` on a blank canvas of this size under this canvas's transformation, blurs the
    // result by `radius` and paints it here untransformed (additively when `add` is set).
    void paintBlurred(const std::function<void(cairo_t*)>& draw, double radius, bool add);

    int _w, _h;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

// Three box passes approximate a gaussian of the given radius.
void blurSurface(cairo_surface_t* s, double radius);

void setColor(cairo_t* cr, Rgba c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pillPath(cairo_t* cr, double x, double y, double w, double h);
// A star with `points` tips around (cx, cy); the first tip points up.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points = 5);
void polygon(cairo_t* cr, std::initializer_list<double> xy);

// A vertical gradient source from top to bottom of (y0..y1).
void vgrad(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void vgrad3(cairo_t* cr, double y0, double y1, Rgba top, Rgba mid, Rgba bottom);
// A radial gradient source.
void rgrad(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
// A point of a gradient: its place from 0 (start) to 1 (end) and its colour there.
struct GradientStop {
    double at;
    Rgba colour;
};
// A horizontal gradient source from x0 to x1 through the stops.
void hgrad(cairo_t* cr, double x0, double x1, std::initializer_list<GradientStop> stops);

// Fills the current path with the current source and strokes it with `outline`.
void fillStroke(cairo_t* cr, Rgba outline, double lineWidth);

// The standard UI panel: rounded (radius 12), dark translucent navy, cyan edge.
void panel(Canvas& c, double x, double y, double w, double h, double radius = 12,
           Rgba edge = pal::cyan, double fillAlpha = 0.85);
// A pill button with a top highlight in the given base colour.
void pillButton(Canvas& c, double x, double y, double w, double h, Rgba base);
// A round badge / coin-like disc with rim.
void disc(Canvas& c, double cx, double cy, double r, Rgba base, Rgba rim);

// Text, centred on (cx, cy) by its ink box; filled with `fill` (vertical gradient from
// `fill` to `fill2` when given) over an outline of `outline`. Uses the CJK-capable font.
struct TextStyle {
    double size = 24;
    Rgba fill = pal::white;
    Rgba fill2 = {-1, -1, -1, -1};  // r < 0: plain fill
    Rgba outline = pal::navy;
    double outlineWidth = 3;
    bool bold = true;
    Rgba glow = {0, 0, 0, 0};  // a > 0: soft halo behind the text
    double glowRadius = 6;
    const char* font = nullptr;  // nullptr: the CJK-capable UI font
};
void text(Canvas& c, std::string_view utf8, double cx, double cy, const TextStyle& st);
// Width and height of the ink box of `utf8` at that style.
void textExtent(Canvas& c, std::string_view utf8, const TextStyle& st, double* w, double* h);
// The largest size <= st.size at which `utf8` fits into maxW x maxH.
double fitTextSize(Canvas& c, std::string_view utf8, TextStyle st, double maxW, double maxH);

// Text sized to fill the canvas (less `margin` on each side), centred: the caption frames.
void caption(Canvas& c, std::string_view utf8, Rgba top, Rgba bottom, Rgba outline,
             Rgba glow = {0, 0, 0, 0}, double margin = 4);

// Icons shared by several sheets.
void drawGoldCoin(Canvas& c, double cx, double cy, double r);
void drawEnergy(Canvas& c, double cx, double cy, double r);  // the power (stamina) bolt
void drawGem(Canvas& c, double cx, double cy, double r, Rgba base, double phase = 0);
void drawBombIcon(Canvas& c, double cx, double cy, double r);    // kill tool
void drawShieldIcon(Canvas& c, double cx, double cy, double r);  // protect tool
void drawUpgradeIcon(Canvas& c, double cx, double cy, double r);
void drawStarIcon(Canvas& c, double cx, double cy, double r, bool lit);
// A small fighter seen from above, facing right (hero style when `hero`, else enemy
// palette). `style` 0..3 picks the airframe: swept, forward-swept, delta, heavy with canards.
void drawFighter(Canvas& c, double cx, double cy, double len, Rgba body, Rgba accent, bool hero,
                 int style = 0);

}  // namespace resgen
