// The shared drawing kit: colours, canvas with glow and blur, shapes, text and icons.
#include "tools/resgen/DrawKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace resgen {

namespace {
// Paints images with cairo: a Canvas owns a pixel surface and its context, and the free functions
// lay paths, gradients and text on it. A figure is mostly built from back to front: a blurred halo
// made on a scratch canvas, then the filled and outlined body, then highlights. Path helpers only
// append to the context's current path and gradient helpers only set its source, so a fill or
// stroke has to follow before the next shape. Icon sizes are fractions of the radius passed in,
// with lower limits on many line widths so that small icons keep their outlines; y grows
// downwards.
const char* kFont = "WenQuanYi Micro Hei";

}  // namespace

Rgba hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Interpolates each channel, alpha included. t is not clamped: 0 gives x, 1 gives y, and a value
// outside that range runs past the two colours.
Rgba mix(Rgba x, Rgba y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Scales the channels towards black, so f = 0.25 keeps three quarters of each; alpha stays as it
// was.
Rgba darker(Rgba c, double f) { return {c.r * (1 - f), c.g * (1 - f), c.b * (1 - f), c.a}; }

// Moves each channel the fraction f of its way to white: 0.2 with f = 0.5 becomes 0.6. Alpha is
// kept.
Rgba lighter(Rgba c, double f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

Rgba withAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

// Each byte is xored in before the multiplication, so the order of the letters counts, and the
// product wraps at 64 bits. Reading the bytes as unsigned char keeps those above 127 (UTF-8 names)
// from being sign-extended, which would depend on the platform.
uint64_t hashName(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

// The name alone decides the sequence, so a picture that draws from its own named generator comes
// out the same on each run, whatever else was drawn before it.
Rng::Rng(std::string_view name) : _s(hashName(name)) {}

// SplitMix64: the state moves on by a fixed odd step, wrapping at 64 bits, and the shifts and
// multiplications scramble a copy of it. Changing any constant here changes every picture that
// uses random numbers.
uint64_t Rng::next() {
    uint64_t z = (_s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, which gives a
// fraction from 0 up to but not including 1 to scale onto lo..hi.
double Rng::uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(next() >> 11) / 9007199254740992.0);
}

// Both ends are included: range(1, 6) takes a remainder of 0 to 5 and adds 1. hi must not be below
// lo, since hi = lo - 1 would make the divisor zero.
int Rng::range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

// A new cairo image surface starts fully transparent, which the scratch canvas in paintBlurred
// depends on. ARGB32 holds premultiplied colour in 4 bytes per pixel, the layout boxPass works on.
Canvas::Canvas(int w, int h) : _w(w), _h(h) {
    _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    _cr = cairo_create(_surface);
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

// Runs draw on a scratch canvas of the same size, blurs the result and composites it here. The
// radius counts in surface pixels, so scaling the context enlarges the shape but not the softness
// of its halo. This context's current path is not touched.
void Canvas::paintBlurred(const std::function<void(cairo_t*)>& draw, double radius, bool add) {
    Canvas tmp(_w, _h);
    // The halo follows whatever transformation the caller has set.
    cairo_matrix_t m;
    cairo_get_matrix(_cr, &m);
    cairo_set_matrix(tmp.cr(), &m);
    draw(tmp.cr());
    // cairo may still hold drawing back; it has to reach the memory before the blur reads the
    // bytes directly.
    cairo_surface_flush(tmp.surface());
    blurSurface(tmp.surface(), radius);
    cairo_save(_cr);
    // The scratch picture is already in surface pixels, so the caller's transformation must be off
    // here or it would be applied a second time. The save and restore around this bring back the
    // matrix, the operator and the source.
    cairo_identity_matrix(_cr);
    // Adding sums the light, so overlapping halos brighten what lies below them; otherwise the
    // halo is laid over it in the ordinary way.
    if (add) cairo_set_operator(_cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(_cr, tmp.surface(), 0, 0);
    cairo_paint(_cr);
    cairo_restore(_cr);
}

// The callback only lays the path; colour and fill are added here. It runs on the scratch context,
// so it must draw on the cairo_t it is given and not on the canvas's own.
void Canvas::glow(const std::function<void(cairo_t*)>& path, Rgba c, double radius, bool add) {
    paintBlurred(
        [&](cairo_t* cr) {
            path(cr);
            setColor(cr, c);
            cairo_fill(cr);
        },
        radius, add);
}

// As glow, but for the outline of the path. The line width is in the caller's units and so follows
// its transformation, unlike the radius.
void Canvas::glowStroke(const std::function<void(cairo_t*)>& path, Rgba c, double lineWidth,
                        double radius, bool add) {
    paintBlurred(
        [&](cairo_t* cr) {
            path(cr);
            setColor(cr, c);
            cairo_set_line_width(cr, lineWidth);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        },
        radius, add);
}

void Canvas::blur(double radius) {
    cairo_surface_flush(_surface);
    blurSurface(_surface, radius);
}

namespace {
// One box pass of half-width r along rows (horizontal) or columns; premultiplied data.
void boxPass(uint8_t* data, int w, int h, int stride, int r, bool horizontal) {
    // A half-width of 0 would average each pixel with itself alone.
    if (r <= 0) return;
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    // Results overwrite the line in place while the window still has to subtract old values behind
    // it, so each line is read from this copy.
    std::vector<uint32_t> src(static_cast<size_t>(n) * 4);
    const int div = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        auto px = [&](int i) -> uint8_t* {
            return horizontal ? data + line * stride + i * 4 : data + i * stride + line * 4;
        };
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 4; ++k) src[static_cast<size_t>(i) * 4 + k] = px(i)[k];
        // A running sum per channel makes the cost independent of r. It starts as the window
        // around pixel 0, of which only the part from 0 to r exists.
        uint32_t sum[4] = {0, 0, 0, 0};
        // Pixels beyond the edge count as transparent.
        for (int i = 0; i <= r && i < n; ++i)
            for (int k = 0; k < 4; ++k) sum[k] += src[static_cast<size_t>(i) * 4 + k];
        for (int i = 0; i < n; ++i) {
            uint8_t* p = px(i);
            // The divisor stays the full width even at the edges, where part of the window is
            // missing, so the picture fades there. With r = 1 a lone 255 becomes 85, 85, 85. As
            // the data is premultiplied, all four bytes can be averaged alike and no colour ends
            // up above its alpha.
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(sum[k] / div);
            // Moves the window from i to i + 1: with r = 1 and i = 3 it covers 2 to 4, so pixel 5
            // comes in and pixel 2 goes out. Both ends are checked against the line.
            const int add = i + r + 1, sub = i - r;
            if (add < n)
                for (int k = 0; k < 4; ++k) sum[k] += src[static_cast<size_t>(add) * 4 + k];
            if (sub >= 0)
                for (int k = 0; k < 4; ++k) sum[k] -= src[static_cast<size_t>(sub) * 4 + k];
        }
    }
}
}  // namespace

// Works in place on an image surface with 4 bytes per pixel. A radius below 0.5 leaves the picture
// as it is; from there on the half-width is at least 1.
void blurSurface(cairo_surface_t* s, double radius) {
    if (radius < 0.5) return;
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Three boxes of width ~ radius give a close gaussian of sigma ~ radius / 2.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
    // A radius of 6 gives r = 3, a box 7 pixels wide, and after three passes colour has spread up
    // to 9 pixels. Rows and columns are blurred one after the other, which equals a square box at
    // far less cost.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride, r, true);
        boxPass(data, w, h, stride, r, false);
    }
    // The bytes were changed behind cairo's back; this makes it drop whatever it had cached of
    // them.
    cairo_surface_mark_dirty(s);
}

// Takes plain, not premultiplied, colour, and replaces any gradient set as the source before.
void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is capped at half the shorter side so that the corners cannot overlap: 100 by 20 with
// radius 15 gets 10. cairo joins the four arcs with the straight sides, and the new sub-path keeps
// the first arc from being joined to an earlier point.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pillPath(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x, y, w, h, std::min(w, h) / 2);
}

// Corners alternate between the outer radius ro and the inner radius ri, beginning straight up.
// Five points make 10 corners, 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? ro : ri;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Reads the list as x, y pairs and closes the outline itself, so the first point is not repeated
// at the end. A last value without a partner is ignored.
void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
        if (first)
            cairo_move_to(cr, *it, *(it + 1));
        else
            cairo_line_to(cr, *it, *(it + 1));
        first = false;
    }
    cairo_close_path(cr);
}

// Sets the source for the next fill and paints nothing by itself. Above y0 and below y1 the end
// colours simply continue.
void vgrad(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so only this function's one is given up
    // here.
    cairo_pattern_destroy(p);
}

// The middle colour sits exactly halfway between y0 and y1.
void vgrad3(cairo_t* cr, double y0, double y1, Rgba top, Rgba mid, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Runs from inner at the centre to outer at distance r, and stays outer beyond. Callers shift the
// centre up and left of their shape to make it look lit from there.
void rgrad(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Stop positions are fractions of the way from x0 to x1, not coordinates.
void hgrad(cairo_t* cr, double x0, double x1, std::initializer_list<GradientStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    for (const GradientStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Set the fill source before the call: the path is filled with it, kept, then outlined and
// consumed. The stroke is centred on the path, so half of lineWidth lies outside the shape.
// Afterwards the source is the outline colour.
void fillStroke(cairo_t* cr, Rgba outline, double lineWidth) {
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void panel(Canvas& c, double x, double y, double w, double h, double radius, Rgba edge,
           double fillAlpha) {
    cairo_t* cr = c.cr();
    c.glowStroke([&](cairo_t* g) { roundRect(g, x + 1, y + 1, w - 2, h - 2, radius); },
                 withAlpha(edge, 0.55), 2.5, 6);
    // The outline is 2 wide and reaches 1 beyond its path, so an inset of 1.5 keeps it inside the
    // given rectangle with half a unit to spare.
    roundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
    vgrad(cr, y, y + h, withAlpha(mix(pal::navy, pal::violet, 0.35), fillAlpha),
          withAlpha(pal::navy, fillAlpha));
    fillStroke(cr, edge, 2);
    // An inner hairline gives the edge some depth.
    roundRect(cr, x + 4.5, y + 4.5, w - 9, h - 9, std::max(2.0, radius - 3));
    // An inset of 4.5 centres the 1-wide line on half units, so with whole x and y its straight
    // sides fill one pixel row instead of smearing over two.
    setColor(cr, withAlpha(edge, 0.25));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void pillButton(Canvas& c, double x, double y, double w, double h, Rgba base) {
    cairo_t* cr = c.cr();
    // The halo is one unit lower than the body, so more of it shows below the button.
    c.glow([&](cairo_t* g) { pillPath(g, x + 2, y + 3, w - 4, h - 4); }, withAlpha(base, 0.5), 5);
    pillPath(cr, x + 2, y + 2, w - 4, h - 4);
    vgrad3(cr, y, y + h, lighter(base, 0.35), base, darker(base, 0.3));
    fillStroke(cr, darker(base, 0.5), 2);
    // Top highlight.
    pillPath(cr, x + h * 0.25, y + 4, w - h * 0.5, h * 0.36);
    // The gloss covers 36% of the height and is inset by a quarter of the height at each end: at h
    // = 40 it runs from y + 4 to y + 18.4, 10 in from the sides. Its gradient must span the same
    // range as its path to fade out in full.
    vgrad(cr, y + 4, y + 4 + h * 0.36, withAlpha(pal::white, 0.55), withAlpha(pal::white, 0.05));
    cairo_fill(cr);
}

void disc(Canvas& c, double cx, double cy, double r, Rgba base, Rgba rim) {
    cairo_t* cr = c.cr();
    // cairo_arc draws a line from the current point if there is one, so a leftover path would add
    // a wedge to the disc.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * kPi);
    rgrad(cr, cx - r * 0.3, cy - r * 0.35, r * 1.3, lighter(base, 0.4), darker(base, 0.25));
    fillStroke(cr, rim, std::max(1.5, r * 0.12));
}

namespace {
// Measuring and drawing both go through here so that they agree. Hinting is off so that glyphs and
// metrics are not snapped to pixels and scale evenly with the size.
void selectFont(cairo_t* cr, const TextStyle& st) {
    cairo_select_font_face(cr, st.font ? st.font : kFont, CAIRO_FONT_SLANT_NORMAL,
                           st.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, st.size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}
}  // namespace

void textExtent(Canvas& c, std::string_view utf8, const TextStyle& st, double* w, double* h) {
    // cairo wants a zero-terminated string, which a string_view does not promise.
    std::string s(utf8);
    // Selecting the font changes the context, so measuring is wrapped in save and restore and
    // leaves the caller's font settings alone.
    cairo_save(c.cr());
    selectFont(c.cr(), st);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr(), s.c_str(), &e);
    cairo_restore(c.cr());
    *w = e.width + st.outlineWidth;
    *h = e.height + st.outlineWidth;
}

// Tries sizes downwards in steps of 1 and stops at the first that fits both limits. Once the size
// is 6 or less it is returned untested, so very long text can still be too wide. st is a copy; its
// outline width stays fixed during the search.
double fitTextSize(Canvas& c, std::string_view utf8, TextStyle st, double maxW, double maxH) {
    for (; st.size > 6; st.size -= 1) {
        double w, h;
        textExtent(c, utf8, st, &w, &h);
        if (w <= maxW && h <= maxH) break;
    }
    return st.size;
}

void text(Canvas& c, std::string_view utf8, double cx, double cy, const TextStyle& st) {
    std::string s(utf8);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    selectFont(cr, st);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the visible ink rather than the pen position. With x_bearing 2, width 40 and cx 100
    // the pen starts at 78 and the ink covers 80 to 120. Vertically y_bearing is usually negative,
    // as glyphs rise above the baseline: -18 with height 20 and cy 50 puts the baseline at 58 and
    // the ink at 40 to 60.
    const double x = cx - (e.x_bearing + e.width / 2);
    const double y = cy - (e.y_bearing + e.height / 2);
    auto path = [&](cairo_t* g) {
        // The font is selected again because glow runs this on a scratch context that knows
        // nothing of the settings made above.
        selectFont(g, st);
        cairo_move_to(g, x, y);
        cairo_text_path(g, s.c_str());
    };
    if (st.glow.a > 0) c.glow(path, st.glow, st.glowRadius);
    cairo_new_path(cr);
    path(cr);
    // Half of a stroke falls inside the glyphs and is covered by the fill that follows, so the
    // width is doubled to leave outlineWidth showing outside. The path is preserved for that fill.
    if (st.outlineWidth > 0) {
        setColor(cr, st.outline);
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // A negative red in fill2 means there is no second colour, and the text is filled flat;
    // otherwise the gradient spans exactly the height of the ink.
    if (st.fill2.r >= 0)
        vgrad(cr, y + e.y_bearing, y + e.y_bearing + e.height, st.fill, st.fill2);
    else
        setColor(cr, st.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void caption(Canvas& c, std::string_view utf8, Rgba top, Rgba bottom, Rgba outline, Rgba glow,
             double margin) {
    TextStyle st;
    st.fill = top;
    st.fill2 = bottom;
    st.outline = outline;
    st.glow = glow;
    st.size = c.h();
    st.outlineWidth = std::max(1.5, c.h() * 0.07);
    st.glowRadius = std::max(3.0, c.h() * 0.12);
    // The search starts at the full canvas height and needs an outline width to measure with, so
    // one is first estimated from that height; the next line then ties the final outline to the
    // size found. The glow keeps its width from the canvas height.
    st.size = fitTextSize(c, utf8, st, c.w() - 2 * margin, c.h() - 2 * margin);
    st.outlineWidth = std::max(1.5, st.size * 0.09);
    text(c, utf8, c.w() / 2.0, c.h() / 2.0, st);
}

void drawGoldCoin(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r * 0.95, 0, 2 * kPi); },
           withAlpha(pal::gold, 0.6), r * 0.35);
    // The coin's edge (a darker rim offset downwards) gives it thickness.
    cairo_new_path(cr);
    // At r = 50 this disc reaches 49 below the centre and the face drawn over it only 41, which
    // leaves an 8-wide dark edge at the bottom. At the top the face reaches higher and hides it.
    cairo_arc(cr, cx, cy + r * 0.08, r * 0.9, 0, 2 * kPi);
    setColor(cr, hex(0xa86a00));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.04, r * 0.86, 0, 2 * kPi);
    rgrad(cr, cx - r * 0.3, cy - r * 0.4, r * 1.2, hex(0xfff2a8), hex(0xe09a10));
    fillStroke(cr, hex(0x8a5200), std::max(1.2, r * 0.08));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.04, r * 0.62, 0, 2 * kPi);
    setColor(cr, withAlpha(hex(0xb87400), 0.8));
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_stroke(cr);
    // The stroke above consumed its path, so the star starts from an empty one. It shares the
    // face's upward shift to stay centred on it.
    starPath(cr, cx, cy - r * 0.04, r * 0.45, r * 0.2);
    vgrad(cr, cy - r * 0.5, cy + r * 0.4, hex(0xfffbe0), hex(0xffc21a));
    fillStroke(cr, hex(0xa86a00), std::max(0.8, r * 0.05));
}

void drawEnergy(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    auto bolt = [&](cairo_t* g) {
        polygon(g,
                {cx + r * 0.15, cy - r, cx - r * 0.55, cy + r * 0.12, cx - r * 0.02, cy + r * 0.12,
                 cx - r * 0.2, cy + r, cx + r * 0.58, cy - r * 0.2, cx + r * 0.05, cy - r * 0.2});
    };
    c.glow(bolt, withAlpha(pal::cyan, 0.9), r * 0.45);
    // The halo and the body use the same lambda and so match exactly. polygon only begins a new
    // sub-path, so the context's path should be empty on entry or the leftovers are filled as
    // well.
    bolt(cr);
    vgrad(cr, cy - r, cy + r, hex(0xf2ffff), pal::teal);
    fillStroke(cr, hex(0x0a5a70), std::max(1.2, r * 0.09));
}

void drawGem(Canvas& c, double cx, double cy, double r, Rgba base, double phase) {
    cairo_t* cr = c.cr();
    // An octagonal cut gem; `phase` (0..1) turns it by moving the facets and the glint.
    const double s = std::cos(phase * 2 * kPi);
    // The width follows the turn: full at phase 0 and 0.5, and 0.75 of it at 0.25 and 0.75, where
    // the cosine is 0. The absolute value keeps it positive through the back half.
    const double wx = r * (0.75 + 0.25 * std::fabs(s));
    auto outline = [&](cairo_t* g) {
        polygon(g, {cx - wx * 0.55, cy - r * 0.85, cx + wx * 0.55, cy - r * 0.85, cx + wx,
                    cy - r * 0.3, cx, cy + r, cx - wx, cy - r * 0.3});
    };
    c.glow(outline, withAlpha(base, 0.75), r * 0.45);
    outline(cr);
    vgrad(cr, cy - r, cy + r, lighter(base, 0.55), darker(base, 0.25));
    fillStroke(cr, darker(base, 0.55), std::max(1.0, r * 0.08));
    // Facets.
    const double mx = cx + s * wx * 0.25;
    // The facet lines share one path and one stroke: a level line across the widest part, then
    // from each upper corner a line to that level and on to the bottom tip. The inner bends are
    // centred on mx, which swings a quarter of wx to either side as the gem turns.
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    setColor(cr, withAlpha(darker(base, 0.45), 0.8));
    cairo_move_to(cr, cx - wx, cy - r * 0.3);
    cairo_line_to(cr, cx + wx, cy - r * 0.3);
    cairo_move_to(cr, cx - wx * 0.55, cy - r * 0.85);
    cairo_line_to(cr, mx - wx * 0.3, cy - r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    cairo_move_to(cr, cx + wx * 0.55, cy - r * 0.85);
    cairo_line_to(cr, mx + wx * 0.3, cy - r * 0.3);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
    // The pale top facet reuses the same bends, so it leans along with the lines.
    polygon(cr, {cx - wx * 0.55, cy - r * 0.85, mx - wx * 0.3, cy - r * 0.3, mx + wx * 0.3,
                 cy - r * 0.3, cx + wx * 0.55, cy - r * 0.85});
    setColor(cr, withAlpha(pal::white, 0.35));
    cairo_fill(cr);
    // Glint.
    const double gx = cx - wx * 0.35 + phase * wx * 0.7;
    // The glint crosses from 0.35 wx left of the centre to 0.35 wx right. Phases 0 and 1 therefore
    // give the same gem but with the glint on opposite sides.
    starPath(cr, gx, cy - r * 0.55, r * 0.32, r * 0.07, 4);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_fill(cr);
}

void drawBombIcon(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy + r * 0.1, r * 0.8, 0, 2 * kPi); },
           withAlpha(pal::red, 0.7), r * 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.12, r * 0.72, 0, 2 * kPi);
    rgrad(cr, cx - r * 0.25, cy - r * 0.15, r, hex(0xff8a6a), hex(0x7a1010));
    fillStroke(cr, hex(0x3a0606), std::max(1.2, r * 0.08));
    // Fuse cap and spark.
    roundRect(cr, cx - r * 0.2, cy - r * 0.78, r * 0.4, r * 0.25, r * 0.06);
    vgrad(cr, cy - r * 0.78, cy - r * 0.53, hex(0xd8dde8), hex(0x6a7388));
    fillStroke(cr, hex(0x2a3040), std::max(0.8, r * 0.05));
    // This halo is added, so it lights up the bomb and the cap already drawn below it; the spark
    // itself goes on top.
    c.glow([&](cairo_t* g) { cairo_arc(g, cx + r * 0.35, cy - r * 0.9, r * 0.2, 0, 2 * kPi); },
           pal::amber, r * 0.25, true);
    starPath(cr, cx + r * 0.35, cy - r * 0.9, r * 0.26, r * 0.08, 6);
    setColor(cr, hex(0xfff3b0));
    cairo_fill(cr);
    // Skull-free warning mark: a white chevron.
    cairo_set_line_width(cr, std::max(1.5, r * 0.14));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_move_to(cr, cx - r * 0.3, cy + r * 0.02);
    cairo_line_to(cr, cx, cy + r * 0.32);
    cairo_line_to(cr, cx + r * 0.3, cy + r * 0.02);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.28, cy - r * 0.12, r * 0.16, 0, 2 * kPi);
    setColor(cr, withAlpha(pal::white, 0.45));
    cairo_fill(cr);
}

void drawShieldIcon(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    auto shape = [&](cairo_t* g) {
        cairo_new_sub_path(g);
        cairo_move_to(g, cx, cy - r * 0.9);
        cairo_curve_to(g, cx + r * 0.45, cy - r * 0.72, cx + r * 0.7, cy - r * 0.7, cx + r * 0.8,
                       cy - r * 0.68);
        cairo_curve_to(g, cx + r * 0.8, cy + r * 0.1, cx + r * 0.45, cy + r * 0.65, cx,
                       cy + r * 0.92);
        cairo_curve_to(g, cx - r * 0.45, cy + r * 0.65, cx - r * 0.8, cy + r * 0.1, cx - r * 0.8,
                       cy - r * 0.68);
        cairo_curve_to(g, cx - r * 0.7, cy - r * 0.7, cx - r * 0.45, cy - r * 0.72, cx,
                       cy - r * 0.9);
        cairo_close_path(g);
    };
    c.glow(shape, withAlpha(pal::blue, 0.8), r * 0.4);
    shape(cr);
    vgrad(cr, cy - r, cy + r, hex(0x9ee0ff), hex(0x1a4fb0));
    fillStroke(cr, pal::gold, std::max(1.5, r * 0.12));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.62, 0.62);
    // Shrinks the shield about its own centre instead of the canvas origin. cairo transforms
    // points as they are added, so after the restore the path stays small while the line width
    // below is measured at normal scale.
    cairo_translate(cr, -cx, -cy);
    shape(cr);
    cairo_restore(cr);
    setColor(cr, withAlpha(pal::white, 0.3));
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    starPath(cr, cx, cy, r * 0.32, r * 0.14);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_fill(cr);
}

void drawUpgradeIcon(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // s scales the arrow about the centre and dy then shifts it, unscaled. The halo uses 1.05 to
    // stand out a little past the body, and the highlight 0.45 with a small lift.
    auto arrow = [&](cairo_t* g, double dy, double s) {
        polygon(g, {cx, cy - r * 0.85 * s + dy, cx + r * 0.75 * s, cy + dy, cx + r * 0.32 * s,
                    cy + dy, cx + r * 0.32 * s, cy + r * 0.8 * s + dy, cx - r * 0.32 * s,
                    cy + r * 0.8 * s + dy, cx - r * 0.32 * s, cy + dy, cx - r * 0.75 * s, cy + dy});
    };
    c.glow([&](cairo_t* g) { arrow(g, 0, 1.05); }, withAlpha(pal::green, 0.8), r * 0.4);
    arrow(cr, 0, 1);
    vgrad(cr, cy - r, cy + r, hex(0xeaffd0), hex(0x1f9a3a));
    fillStroke(cr, pal::gold, std::max(1.5, r * 0.1));
    arrow(cr, -r * 0.05, 0.45);
    setColor(cr, withAlpha(pal::white, 0.55));
    cairo_fill(cr);
}

void drawStarIcon(Canvas& c, double cx, double cy, double r, bool lit) {
    cairo_t* cr = c.cr();
    // An unlit star gets no halo, and below it takes grey-blue colours and a much fainter
    // highlight on the same shape, so the two states line up when swapped.
    if (lit)
        c.glow([&](cairo_t* g) { starPath(g, cx, cy, r, r * 0.45); }, withAlpha(pal::gold, 0.8),
               r * 0.35);
    starPath(cr, cx, cy + r * 0.04, r * 0.92, r * 0.42);
    if (lit)
        vgrad(cr, cy - r, cy + r, hex(0xfff7c0), hex(0xf0a000));
    else
        vgrad(cr, cy - r, cy + r, hex(0x5a6a8a), hex(0x2a3350));
    fillStroke(cr, lit ? hex(0x9a5a00) : hex(0x141a30), std::max(1.2, r * 0.1));
    starPath(cr, cx - r * 0.05, cy - r * 0.05, r * 0.5, r * 0.22);
    setColor(cr, withAlpha(pal::white, lit ? 0.45 : 0.12));
    cairo_fill(cr);
}

void drawFighter(Canvas& c, double cx, double cy, double len, Rgba body, Rgba accent, bool hero,
                 int style) {
    cairo_t* cr = c.cr();
    // The craft points right: x0 is the tail, x0 + L the nose end, and heights are fractions of H
    // around cy. Parts are painted from back to front, so the engine glow lies below the wings and
    // the fuselage covers the wing roots.
    const double L = len;
    const double H = len * (style == 3 ? 0.42 : 0.36);
    const double x0 = cx - L / 2;
    // Wing geometry per airframe: root front and back, tip front and back (fractions of L).
    double rootF = 0.62, rootB = 0.35, tipF = 0.26, tipB = 0.08, span = 1.25;
    // The commas keep all five assignments under the one condition; semicolons would apply the
    // later ones to each style. Here the tip lies further forward than the root, which sweeps the
    // wing forward. A style other than 1, 2 or 3 keeps the defaults above.
    if (style == 1) rootF = 0.55, rootB = 0.3, tipF = 0.58, tipB = 0.44, span = 1.15;
    if (style == 2) rootF = 0.78, rootB = 0.12, tipF = 0.16, tipB = 0.06, span = 1.2;
    if (style == 3) rootF = 0.6, rootB = 0.28, tipF = 0.36, tipB = 0.2, span = 1.05;
    c.glow([&](cairo_t* g) { cairo_arc(g, x0 + L * 0.06, cy, H * 0.3, 0, 2 * kPi); },
           withAlpha(hero ? pal::cyan : pal::amber, 0.9), H * 0.35, true);
    // This airframe gets two further, smaller engine glows, above and below the middle one.
    if (style == 3) {
        c.glow(
            [&](cairo_t* g) { cairo_arc(g, x0 + L * 0.06, cy - H * 0.45, H * 0.22, 0, 2 * kPi); },
            withAlpha(hero ? pal::cyan : pal::amber, 0.9), H * 0.3, true);
        c.glow(
            [&](cairo_t* g) { cairo_arc(g, x0 + L * 0.06, cy + H * 0.45, H * 0.22, 0, 2 * kPi); },
            withAlpha(hero ? pal::cyan : pal::amber, 0.9), H * 0.3, true);
    }
    // Side -1 is the upper wing and 1 the lower, since y grows downwards; the sign mirrors the
    // heights. The upper wing is shaded lighter, as if lit from above.
    for (int side = -1; side <= 1; side += 2) {
        polygon(cr, {x0 + L * rootB, cy + side * H * 0.1, x0 + L * tipB, cy + side * H * span,
                     x0 + L * tipF, cy + side * H * span, x0 + L * rootF, cy + side * H * 0.1});
        if (side < 0)
            vgrad(cr, cy - H * span, cy, lighter(body, 0.15), darker(body, 0.35));
        else
            vgrad(cr, cy, cy + H * span, darker(body, 0.2), darker(body, 0.5));
        fillStroke(cr, darker(body, 0.6), 1.5);
        // Accent stripe near the tip.
        const double s0 = 0.72, s1 = 0.92;
        // The stripe lies between 72% and 92% of the span. Its ends are interpolated between tip
        // and root so that it follows the slanted edges: with the default wing the back edge is at
        // 0.1016 L for 0.92 and 0.1556 L for 0.72.
        const double ax0 = tipB + (rootB - tipB) * (1 - s1), ax1 = tipF + (rootF - tipF) * (1 - s1);
        const double bx0 = tipB + (rootB - tipB) * (1 - s0), bx1 = tipF + (rootF - tipF) * (1 - s0);
        polygon(cr,
                {x0 + L * ax0, cy + side * H * span * s1, x0 + L * ax1, cy + side * H * span * s1,
                 x0 + L * bx1, cy + side * H * span * s0, x0 + L * bx0, cy + side * H * span * s0});
        setColor(cr, accent);
        cairo_fill(cr);
        if (style == 2 || style == 3) {
            // Tail fins or canards.
            const double fx = style == 2 ? 0.02 : 0.7;
            // fx places the pair along the body: near the tail at 0.02 for style 2, near the nose
            // at 0.7 for style 3.
            polygon(cr, {x0 + L * (fx + 0.02), cy + side * H * 0.2, x0 + L * fx,
                         cy + side * H * 0.62, x0 + L * (fx + 0.1), cy + side * H * 0.62,
                         x0 + L * (fx + 0.16), cy + side * H * 0.2});
            setColor(cr, darker(body, 0.15));
            fillStroke(cr, darker(body, 0.6), 1.2);
        }
    }
    // Fuselage.
    const double nose = style == 1 ? 1.0 : 0.97;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + L * 0.04, cy - H * 0.32);
    // The upper side bulges to a control height of 0.55 H and the lower to 0.5 H, so the back is
    // slightly fuller than the belly. Both curves meet at the nose.
    cairo_curve_to(cr, x0 + L * 0.4, cy - H * 0.55, x0 + L * 0.8, cy - H * 0.4, x0 + L * nose, cy);
    cairo_curve_to(cr, x0 + L * 0.8, cy + H * 0.4, x0 + L * 0.4, cy + H * 0.5, x0 + L * 0.04,
                   cy + H * 0.32);
    cairo_close_path(cr);
    vgrad3(cr, cy - H * 0.5, cy + H * 0.5, lighter(body, 0.45), body, darker(body, 0.45));
    fillStroke(cr, darker(body, 0.6), 1.8);
    // A spine stripe in the accent colour.
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + L * 0.1, cy);
    cairo_line_to(cr, x0 + L * 0.55, cy);
    setColor(cr, withAlpha(accent, 0.8));
    cairo_set_line_width(cr, std::max(1.0, H * 0.08));
    cairo_stroke(cr);
    // Cockpit highlight.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x0 + L * 0.66, cy - H * 0.05);
    // Stretches a unit circle into an ellipse 0.26 L long and 0.4 H high. The scale is undone
    // before the gradient and the outline, or the gradient would be misplaced and the line
    // distorted.
    cairo_scale(cr, L * 0.13, H * 0.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    rgrad(cr, x0 + L * 0.63, cy - H * 0.15, L * 0.14, hex(0xffffff),
          hero ? pal::teal : hex(0x8a2a10));
    fillStroke(cr, darker(body, 0.6), 1.2);
}

}  // namespace resgen
