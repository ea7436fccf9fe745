// A system-font label: UTF-8 text in a named font (every name maps to the one installed CJK
// font, see engine/render/FontLibrary.h) at a size in design units.
//
// Contract: the text is rendered (and the content size measured) when the text, the font
// name, the size or the wrap width change, at once, so the size can be read right after;
// setting an equal value renders nothing. The glyphs are white and take the node's colour as
// a tint, so colour and opacity changes never re-render. Lines break at "\n" and, with a wrap
// width, at that width (the content width is then the wrap width). Anchor (0.5, 0.5).
// Without a font the label shows nothing and measures 0 x 0.
//
// A label keeps and draws at most kMaxLabelBytes of its text: longer text is cut at the last
// UTF-8 character that fits, with one log line, as pictures are capped in size.
//
// Outline: with a width > 0 the text is also rendered stroked that many units wide, drawn
// under the glyphs in its own colour (the node's colour does not tint it; its alpha times the
// displayed opacity applies). The content size stays the glyphs' own, so an outline never
// moves a label; it reaches `width` units beyond the content on every side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/render/Frame.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// The most text one label draws, in bytes: far above any text the game shows.
inline constexpr std::size_t kMaxLabelBytes = 4096;

class Label : public Node {
public:
    Label(std::string_view text, std::string_view font, float size);
    static RefPtr<Label> create(std::string_view text, std::string_view font, float size);

    const std::string& string() const { return _text; }
    void setString(std::string_view text);
    const std::string& fontName() const { return _font; }
    void setFontName(std::string_view font);
    float fontSize() const { return _size; }
    void setFontSize(float size);
    // 0: no wrapping.
    float wrapWidth() const { return _wrap; }
    void setWrapWidth(float width);
    TextAlign alignment() const { return _align; }
    void setAlignment(TextAlign align);
    // 0 units: no outline (the default).
    void setOutline(Rgba8 colour, float width);
    float outlineWidth() const { return _outline; }
    Rgba8 outlineColour() const { return _outlineColour; }

    // How many times the text was rendered (for tests and benchmarks).
    int renderCount() const { return _renders; }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    void render();

    std::string _text, _font;
    float _size;
    float _wrap = 0;
    TextAlign _align = TextAlign::Left;
    float _outline = 0;
    Rgba8 _outlineColour{0, 0, 0, 255};
    RefPtr<Texture> _texture;
    RefPtr<Frame> _frame;
    RefPtr<Texture> _outlineTexture;
    RefPtr<Frame> _outlineFrame;
    int _renders = 0;
};

}  // namespace engine
