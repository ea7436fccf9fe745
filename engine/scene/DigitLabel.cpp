// Digit-strip labels.
#include "engine/scene/DigitLabel.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace engine {

// Lays text out in fixed-width cells and draws each character as a quad textured from the strip.
// setString() sizes the node from the text length and cell size alone; draw() binds the strip and
// asks cellOf() for each source rectangle. Negative cell sizes become 0, which makes cellOf()
// refuse every character.
DigitLabel::DigitLabel(std::string_view text, std::string_view image, int cellWidth, int cellHeight,
                       char firstChar)
    : _strip(TextureStore::instance().load(image)),
      _cellW(std::max(0, cellWidth)),
      _cellH(std::max(0, cellHeight)),
      _first(firstChar) {
    setString(text);
}

RefPtr<DigitLabel> DigitLabel::create(std::string_view text, std::string_view image, int cellWidth,
                                      int cellHeight, char firstChar) {
    return makeRef<DigitLabel>(text, image, cellWidth, cellHeight, firstChar);
}

void DigitLabel::setString(std::string_view text) {
    _text = std::string(text);
    setContentSize(Size(float(_text.size()) * float(_cellW), float(_cellH)));
}

bool DigitLabel::cellOf(size_t i, Rect& cell) const {
    if (i >= _text.size() || _cellW <= 0 || _cellH <= 0) return false;
    // Both bytes are read as unsigned, so a character above 127 cannot turn negative where char is
    // signed.
    int index = static_cast<unsigned char>(_text[i]) - static_cast<unsigned char>(_first);
    int perRow = _strip->pixelWidth() / _cellW;
    int rows = _strip->pixelHeight() / _cellH;
    // An empty strip gives perRow 0 and stops here, before the modulo and division below.
    if (index < 0 || perRow <= 0 || index >= perRow * rows) return false;
    // With 32 x 41 cells, 5 per row and '0' first, '7' has index 7: column 2, row 1, so the cell
    // starts at (64, 41).
    cell = Rect(float(index % perRow * _cellW), float(index / perRow * _cellH), float(_cellW),
                float(_cellH));
    return true;
}

void DigitLabel::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (displayedOpacity == 0 || _text.empty()) return;
    SDL_Texture* tex = _strip->bind(r);
    if (!tex) return;
    const float tw = float(_strip->pixelWidth()), th = float(_strip->pixelHeight());
    const Rgb8 c = color();
    const Rgba8 col{c.r, c.g, c.b, displayedOpacity};
    for (size_t i = 0; i < _text.size(); ++i) {
        Rect cell;
        if (!cellOf(i, cell)) continue;
        // The position comes from i, so a skipped character still leaves its gap.
        const float x0 = float(i) * float(_cellW), x1 = x0 + float(_cellW), y1 = float(_cellH);
        const Vec2 corners[4] = {world.apply({x0, 0}), world.apply({x1, 0}), world.apply({x1, y1}),
                                 world.apply({x0, y1})};
        const float l = cell.minX() / tw, rr = cell.maxX() / tw;
        const float t = cell.minY() / th, b = cell.maxY() / th;
        // The corners start at y = 0, which takes the cell's bottom edge, since strip rows count
        // downwards.
        const Vec2 uv[4] = {{l, b}, {rr, b}, {rr, t}, {l, t}};
        r.drawQuad(tex, corners, uv, col);
    }
}

}  // namespace engine
