// A digit-strip label: each character drawn from a fixed-size cell of a strip image, the
// cells holding consecutive characters from a first one (e.g. "0123456789" in 32 x 41 cells
// starting at '0'); cells run left to right, then on to the next row.
//
// Contract: content size = (characters x cell width, cell height); a character without a
// cell takes its place but draws nothing. The strip comes from the texture cache (a missing
// image: one log line there, and nothing drawn; sizes still hold). Anchor (0, 0). All cells
// share one texture, so a label is one batch.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class DigitLabel : public Node {
public:
    DigitLabel(std::string_view text, std::string_view image, int cellWidth, int cellHeight,
               char firstChar);
    static RefPtr<DigitLabel> create(std::string_view text, std::string_view image, int cellWidth,
                                     int cellHeight, char firstChar);

    const std::string& string() const { return _text; }
    void setString(std::string_view text);

    // The cell of character i of the text in the strip (pixels, top-left origin); false
    // when the character has no cell.
    bool cellOf(size_t i, Rect& cell) const;

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    std::string _text;
    RefPtr<Texture> _strip;
    int _cellW, _cellH;
    char _first;
};

}  // namespace engine
