// Art and content shared by several modules.
#include "tools/resgen/modules/SharedArt.h"

#include <algorithm>
#include <cmath>

namespace resgen {

namespace {

// Value noise on a lattice that wraps every `period` cells in x, so it tiles left to right.
class TileNoise {
public:
    // The table is filled from the seed alone, so equal seeds give equal noise. The period is used
    // as a divisor and must be positive.
    TileNoise(uint64_t seed, int period) : _period(period) {
        Rng rng(seed);
        for (double& v : _values) v = rng.uniform();
    }
    double at(double x, double y) const {
        const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
        const double fx = x - xi, fy = y - yi;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double a = lattice(xi, yi), b = lattice(xi + 1, yi);
        const double c = lattice(xi, yi + 1), d = lattice(xi + 1, yi + 1);
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
    }
    // Octaves double the lattice frequency, so every octave keeps the x period.
    double fbm(double x, double y, int octaves) const {
        // Each octave has half the weight of the one before, and dividing by the summed weights
        // brings the result back to 0..1. Five octaves sum to 0.96875. At least one octave is
        // needed, or the division is 0 / 0.
        double sum = 0, amp = 0.5, norm = 0;
        for (int o = 0; o < octaves; ++o) {
            const int scale = 1 << o;
            sum += amp * octave(x * scale, y * scale, scale);
            norm += amp;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    double octave(double x, double y, int scale) const {
        // Floor, unlike a plain cast, rounds negative coordinates down, so the fractions stay in
        // 0..1. The weights 3f^2 - 2f^3 are flat at both ends, which hides the lattice lines in
        // the blended result.
        const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
        const double fx = x - xi, fy = y - yi;
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const int p = _period * scale;
        // The double modulo brings negative columns into range: with period 4 and scale 2, p is 8,
        // so -1 becomes 7 and 8 becomes 0. Rows are not wrapped, hence no tiling in y. Hashing the
        // scale as well gives octaves different values at the same cell.
        auto L = [&](int i, int j) { return _values[hashIndex(((i % p) + p) % p, j, scale)]; };
        const double a = L(xi, yi), b = L(xi + 1, yi), c = L(xi, yi + 1), d = L(xi + 1, yi + 1);
        const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
        return top + (bottom - top) * sy;
    }
    double lattice(int i, int j) const {
        return _values[hashIndex(((i % _period) + _period) % _period, j, 0)];
    }
    // Going through uint32_t gives negative indices a defined bit pattern. The final mask yields
    // 0..1023 and must stay in step with the size of _values; two cells that collide simply share
    // a value.
    static size_t hashIndex(int i, int j, int k) {
        uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(i)) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(j)) * 0xC2B2AE3D27D4EB4Full;
        h ^= static_cast<uint64_t>(static_cast<uint32_t>(k)) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return static_cast<size_t>(h & 1023);
    }
    int _period;
    double _values[1024];
};

struct SkyHues {
    Rgba top, bottom, nebulaA, nebulaB;
};

SkyHues hues(int variant) {
    // Variant 7 picks case 2. Multiples of five and negative numbers, whose remainder is zero or
    // below, take the default hues.
    switch (variant % 5) {
        case 1: return {hex(0x061a2e), hex(0x16305a), hex(0x1fb5c9), hex(0x3a6aff)};
        case 2: return {hex(0x120826), hex(0x3a1240), hex(0xff5a3c), hex(0xb02a8a)};
        case 3: return {hex(0x04141c), hex(0x0e2a3a), hex(0x2ad6a0), hex(0x3fa9ff)};
        case 4: return {hex(0x150622), hex(0x40104a), hex(0xff3fa4), hex(0x8a3aff)};
        default: return {hex(0x0b1030), hex(0x2a1650), hex(0x7a4aff), hex(0x3ee8ff)};
    }
}
}  // namespace

const std::vector<FighterInfo>& fighters() {
    // Built on the first call and kept for the whole run, so callers may hold on to the returned
    // reference.
    static const std::vector<FighterInfo> list = {
        {"40006", hex(0xe8f4ff), pal::cyan, 0},
        {"40007", hex(0xf4f0ff), pal::magenta, 1},
        {"40008", hex(0xd8e4f0), pal::gold, 2},
        {"40009", hex(0xc8f8e8), pal::green, 3},
    };
    return list;
}

const std::vector<EquipInfo>& equipment() {
    // A weapon and an armour of the same tier share one colour, so the grade can be read from the
    // hue: blue for 1, violet for 2, gold for 3.
    static const std::vector<EquipInfo> list = {
        {"710001", false, 1, hex(0x7ad0ff)}, {"730002", false, 2, hex(0xb86aff)},
        {"730003", false, 3, hex(0xffcc33)}, {"810001", true, 1, hex(0x7ad0ff)},
        {"830002", true, 2, hex(0xb86aff)},  {"830003", true, 3, hex(0xffcc33)},
    };
    return list;
}

// Two passes: the sky is written straight into the pixel memory, replacing what was on the canvas,
// then the stars are drawn over it with cairo. One generator feeds the band positions and then the
// stars, so an extra draw in between changes the rest of the picture for the same name.
void paintSkyBackdrop(Canvas& c, std::string_view name, int variant, bool tileX) {
    const int w = c.w(), h = c.h();
    const SkyHues hu = hues(variant);
    const uint64_t seed = hashName(name);
    // Cells of about 128 units; with tiling the count divides the width exactly.
    const int cells = std::max(2, static_cast<int>(std::lround(w / 128.0)));
    TileNoise noise(seed, cells);
    // A changed seed gives the second band a noise field of its own, so the two bands do not share
    // their shapes.
    TileNoise noise2(seed ^ 0x5bd1e995u, cells);
    const double cellW = static_cast<double>(w) / cells;
    Rng rng(seed);
    const double bandY = rng.uniform(0.3, 0.6) * h;
    const double bandY2 = rng.uniform(0.15, 0.85) * h;

    // Cairo must finish pending drawing before the bytes are touched directly, and must be told
    // afterwards through mark_dirty that they changed.
    cairo_surface_flush(c.surface());
    uint8_t* data = cairo_image_surface_get_data(c.surface());
    // Rows may be padded, so a row's start is found with the stride and not with w * 4.
    const int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / (h - 1);
        Rgba base = mix(hu.top, hu.bottom, t);
        for (int x = 0; x < w; ++x) {
            // Both axes are divided by the cell width, which keeps cells square. At x = w, nx
            // equals the cell count, which is the noise period, so the right edge meets the left.
            const double nx = x / cellW, ny = y / cellW;
            const double n = noise.fbm(nx, ny, 5);
            const double n2 = noise2.fbm(nx * 1.0, ny * 1.0, 4);
            // Bands follow a wavy centre line that repeats with the width.
            const double wave = std::sin(2 * kPi * x / w) * h * 0.08 +
                                std::sin(4 * kPi * x / w + 1.3) * h * 0.05;
            // The distance is measured in band widths: 22% of the height away from the centre line
            // d1 is 1, and the Gaussian has dropped to about 0.37.
            const double d1 = (y - bandY - wave) / (h * 0.22);
            const double d2 = (y - bandY2 + wave * 0.7) / (h * 0.12);
            // Noise below 0.25 gives clear gaps and the rest is stretched back to 0..1. Clamping
            // at zero matters, because pow of a negative base with exponent 1.6 is not a number.
            const double band1 = std::exp(-d1 * d1) * std::pow(std::max(0.0, n - 0.25) / 0.75, 1.6);
            const double band2 = std::exp(-d2 * d2) * std::pow(std::max(0.0, n2 - 0.35) / 0.65, 2.0);
            Rgba col = base;
            // The caps let some of the base sky show through even where a band is at its
            // strongest: 0.9 is cut to 0.75 here, and 0.8 to 0.6 on the next line.
            col = mix(col, hu.nebulaA, std::min(0.75, band1 * 0.9));
            col = mix(col, hu.nebulaB, std::min(0.6, band2 * 0.8));
            // A faint dust grain keeps large areas from looking flat.
            // Fine per-pixel grain (a hash of the pixel, so it tiles with the picture).
            uint64_t g = (static_cast<uint64_t>(x) << 32 | static_cast<uint32_t>(y)) ^ seed;
            g ^= g >> 33;
            g *= 0xff51afd7ed558ccdull;
            g ^= g >> 33;
            // The grain lies within 0.0125 either way, about three steps of 255, and is added
            // equally to the three channels so that it changes brightness and not hue.
            const double grain = (static_cast<double>(g & 0xffff) / 65535.0 - 0.5) * 0.025;
            uint8_t* p = data + y * stride + x * 4;
            // Grain can push a channel outside 0..1, and without the clamp the cast to a byte
            // could go out of range. Adding 0.5 rounds to nearest.
            auto ch = [](double v) {
                return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
            };
            // On a little-endian machine cairo's 32-bit pixels lie in memory as blue, green, red,
            // alpha. With alpha at 255 the premultiplied colour equals the plain one.
            p[0] = ch(col.b + grain);
            p[1] = ch(col.g + grain);
            p[2] = ch(col.r + grain);
            p[3] = 255;
        }
    }
    cairo_surface_mark_dirty(c.surface());

    cairo_t* cr = c.cr();
    // Far stars: many faint points, a few bright ones with a cross glint.
    const int stars = w * h / 900;
    for (int i = 0; i < stars; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h);
        const double r = rng.uniform(0.3, 1.1);
        const double a = rng.uniform(0.25, 0.9);
        const Rgba tint = mix(pal::white, rng.uniform() < 0.5 ? pal::paleCyan : hex(0xffe8d0), 0.5);
        // When tiling, a star is also drawn one width to the left and right: one cut off at the
        // left edge gets its missing part from the copy at x + w. The random draws stay outside
        // this loop, so tileX does not move the stars.
        for (int k = -1; k <= 1; ++k) {
            if (!tileX && k != 0) continue;
            cairo_new_path(cr);
            cairo_arc(cr, x + k * w, y, r, 0, 2 * kPi);
            setColor(cr, withAlpha(tint, a));
            cairo_fill(cr);
        }
    }
    const int bright = std::max(6, w * h / 30000);
    for (int i = 0; i < bright; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(0, h);
        const double r = rng.uniform(4, 9);
        for (int k = -1; k <= 1; ++k) {
            if (!tileX && k != 0) continue;
            const double px = x + k * w;
            cairo_new_path(cr);
            cairo_arc(cr, px, y, r, 0, 2 * kPi);
            rgrad(cr, px, y, r, withAlpha(pal::white, 0.6), withAlpha(pal::paleCyan, 0));
            cairo_fill(cr);
            starPath(cr, px, y, r * 1.3, r * 0.12, 4);
            setColor(cr, withAlpha(pal::white, 0.8));
            cairo_fill(cr);
        }
    }
}

void drawWeaponPiece(Canvas& c, double cx, double cy, double len, Rgba colour, int tier) {
    cairo_t* cr = c.cr();
    const double L = len, H = len * 0.26;
    const double x0 = cx - L / 2;
    // Muzzle glow.
    c.glow([&](cairo_t* g) { cairo_arc(g, x0 + L * 0.96, cy, H * 0.35, 0, 2 * kPi); },
           withAlpha(colour, 0.9), H * 0.4, true);
    // Barrel(s): one per tier, stacked.
    const int barrels = std::clamp(tier, 1, 3);
    for (int b = 0; b < barrels; ++b) {
        // Barrels are centred around cy: three sit at -0.38, 0 and +0.38 of H, while a single one
        // sits exactly on cy.
        const double by = cy + (b - (barrels - 1) / 2.0) * H * 0.38;
        roundRect(cr, x0 + L * 0.35, by - H * 0.15, L * 0.62, H * 0.3, H * 0.1);
        vgrad3(cr, by - H * 0.15, by + H * 0.15, hex(0xe8eef8), hex(0x8a96b0), hex(0x3a4460));
        fillStroke(cr, hex(0x1a2034), 1.2);
        // A cooling shroud near the muzzle.
        roundRect(cr, x0 + L * 0.78, by - H * 0.2, L * 0.08, H * 0.4, H * 0.06);
        setColor(cr, darker(colour, 0.2));
        fillStroke(cr, hex(0x1a2034), 1);
    }
    // Body.
    polygon(cr, {x0 + L * 0.02, cy - H * 0.45, x0 + L * 0.42, cy - H * 0.5, x0 + L * 0.5,
                 cy - H * 0.2, x0 + L * 0.5, cy + H * 0.3, x0 + L * 0.3, cy + H * 0.55, x0 + L * 0.02,
                 cy + H * 0.4});
    vgrad3(cr, cy - H * 0.5, cy + H * 0.55, lighter(colour, 0.35), darker(colour, 0.2),
           darker(colour, 0.55));
    fillStroke(cr, darker(colour, 0.7), 1.5);
    // Energy cell.
    roundRect(cr, x0 + L * 0.12, cy - H * 0.15, L * 0.22, H * 0.3, H * 0.1);
    setColor(cr, lighter(colour, 0.6));
    cairo_fill(cr);
    if (tier >= 3) {
        polygon(cr, {x0 + L * 0.2, cy - H * 0.45, x0 + L * 0.34, cy - H * 0.85, x0 + L * 0.4,
                     cy - H * 0.48});
        setColor(cr, pal::gold);
        cairo_fill(cr);
    }
}

void drawArmourPiece(Canvas& c, double cx, double cy, double r, Rgba colour, int tier) {
    cairo_t* cr = c.cr();
    c.glow([&](cairo_t* g) { cairo_arc(g, cx, cy, r, 0, 2 * kPi); }, withAlpha(colour, 0.6),
           r * 0.3);
    // Tiers 1 to 3 give six, seven and eight sides. Starting at -90 degrees puts the first corner
    // at the top, since y grows downwards.
    const int sides = 5 + tier;
    cairo_new_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / sides;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    rgrad(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, lighter(colour, 0.5), darker(colour, 0.5));
    // Gold marks tier 2 and up. The minimum width keeps the rim visible on small icons; it applies
    // below a radius of 18.75.
    fillStroke(cr, tier >= 2 ? pal::gold : darker(colour, 0.7), std::max(1.5, r * 0.08));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    rgrad(cr, cx, cy, r * 0.5, pal::white, withAlpha(colour, 0.4));
    fillStroke(cr, darker(colour, 0.6), std::max(1.0, r * 0.05));
    starPath(cr, cx, cy, r * 0.32, r * 0.08, 4);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_fill(cr);
}

void drawDivider(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.w();
    cairo_rectangle(cr, 0, 2, w, 2);
    hgrad(cr, 0, w,
          {{0, {0.24, 0.91, 1, 0}}, {0.5, {0.24, 0.91, 1, 0.9}}, {1, {0.24, 0.91, 1, 0}}});
    cairo_fill(cr);
}

void drawLock(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half circle because y grows downwards. The shackle is drawn
    // before the body so that the body covers its ends.
    cairo_arc(cr, cx, cy - r * 0.35, r * 0.55, kPi, 2 * kPi);
    setColor(cr, hex(0xb8c4d8));
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
    roundRect(cr, cx - r * 0.8, cy - r * 0.4, r * 1.6, r * 1.25, r * 0.2);
    vgrad(cr, cy - r * 0.4, cy + r * 0.85, hex(0xffe08a), hex(0xc08a10));
    fillStroke(cr, hex(0x5a3a00), std::max(1.2, r * 0.08));
    cairo_new_path(cr);
    // Circle and slot form one path filled once; both run in the same direction, so their overlap
    // stays solid.
    cairo_arc(cr, cx, cy + r * 0.1, r * 0.16, 0, 2 * kPi);
    cairo_rectangle(cr, cx - r * 0.06, cy + r * 0.1, r * 0.12, r * 0.4);
    setColor(cr, hex(0x5a3a00));
    cairo_fill(cr);
}

void drawScroll(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    roundRect(cr, cx - r * 0.7, cy - r, r * 1.4, r * 2, r * 0.15);
    vgrad(cr, cy - r, cy + r, hex(0xfff6d8), hex(0xe0c080));
    fillStroke(cr, hex(0x6a4a10), 2);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x8a6a30));
    for (int i = 0; i < 4; ++i) {
        // The four lines sit at -0.55, -0.17, 0.21 and 0.59 of r around the centre. They share one
        // path and one stroke, which also empties the path before the tick begins.
        const double y = cy - r * 0.55 + i * r * 0.38;
        cairo_move_to(cr, cx - r * 0.42, y);
        cairo_line_to(cr, cx + r * 0.42, y);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, pal::green);
    cairo_move_to(cr, cx + r * 0.1, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.35, cy + r * 0.85);
    cairo_line_to(cr, cx + r * 0.9, cy + r * 0.2);
    cairo_stroke(cr);
}

}  // namespace resgen
