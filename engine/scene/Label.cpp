// Labels rendered with SDL_ttf into a texture of their own.
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// The text a label takes: at most kMaxLabelBytes, cut before a character that would straddle
// the cap.
std::string_view capped(std::string_view text) {
    if (text.size() <= kMaxLabelBytes) return text;
    std::size_t n = kMaxLabelBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    log("[Label]: text too long, cut", text.size(), n);
    return text.substr(0, n);
}

}  // namespace

Label::Label(std::string_view text, std::string_view font, float size)
    : _text(capped(text)), _font(font), _size(size) {
    setAnchorPoint({0.5f, 0.5f});
    _texture = Texture::fromSurface("label", nullptr);
    render();
}

RefPtr<Label> Label::create(std::string_view text, std::string_view font, float size) {
    return makeRef<Label>(text, font, size);
}

void Label::setString(std::string_view text) {
    text = capped(text);
    if (text == _text) return;
    _text.assign(text);
    render();
}

void Label::setFontName(std::string_view font) {
    if (font == _font) return;
    _font = std::string(font);
    render();
}

void Label::setFontSize(float size) {
    if (size == _size) return;
    _size = size;
    render();
}

void Label::setWrapWidth(float width) {
    if (width < 0) width = 0;
    if (width == _wrap) return;
    _wrap = width;
    render();
}

void Label::setAlignment(TextAlign align) {
    if (align == _align) return;
    _align = align;
    // Alignment alters the picture only when it can hold several lines; a single unwrapped line
    // keeps its pixels, and draw() reads _align itself.
    if (_wrap > 0 || _text.find('\n') != std::string::npos) render();
}

void Label::setOutline(Rgba8 colour, float width) {
    if (width < 0) width = 0;
    // Stored before the early return: the colour is a tint applied in draw(), so changing it alone
    // needs no new picture.
    _outlineColour = colour;
    if (width == _outline) return;
    _outline = width;
    render();
}

namespace {

int wrappedAlign(TextAlign align) {
    if (align == TextAlign::Center) return TTF_WRAPPED_ALIGN_CENTER;
    if (align == TextAlign::Right) return TTF_WRAPPED_ALIGN_RIGHT;
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

void Label::render() {
    // One line's size is measured now and its glyphs drawn into the picture when the label is
    // first drawn: many labels are set up (or set again) in frames that never show them. The
    // size of a wrapped or broken text comes only from drawing it.
    _stale = true;
    TTF_Font* font = FontLibrary::instance().font(_font, int(std::lround(_size)));
    int w = 0, h = 0;
    if (!font || _text.empty() || _wrap > 0 || _text.find('\n') != std::string::npos ||
        TTF_SizeUTF8(font, _text.c_str(), &w, &h) != 0 || w <= 0) {
        rasterise();
        return;
    }
    // The height of a line as the wrapping renderer makes it.
    setContentSize(Size(float(w), float(std::max(h, TTF_FontLineSkip(font)))));
}

void Label::rasterise() {
    _stale = false;
    ++_renders;
    SDL_Surface* surface = nullptr;
    SDL_Surface* stroked = nullptr;
    TTF_Font* font = FontLibrary::instance().font(_font, int(std::lround(_size)));
    if (font && !_text.empty()) {
        TTF_SetFontWrappedAlign(font, wrappedAlign(_align));
        const SDL_Color white{255, 255, 255, 255};
        const auto wrap = Uint32(std::lround(_wrap));
        surface = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), white, wrap);
        if (!surface) log("[Label]: cannot render text", _text, TTF_GetError());
        const int outline = int(std::lround(_outline));
        TTF_Font* stroke = surface && outline > 0 ? FontLibrary::instance().font(
                                                        _font, int(std::lround(_size)), outline)
                                                  : nullptr;
        if (stroke) {
            TTF_SetFontWrappedAlign(stroke, wrappedAlign(_align));
            stroked = TTF_RenderUTF8_Blended_Wrapped(stroke, _text.c_str(), white, wrap);
        }
    }
    _texture->setSurface(surface);
    _frame = Frame::fromTexture(_texture);
    if (stroked) {
        if (!_outlineTexture) _outlineTexture = Texture::fromSurface("label outline", nullptr);
        _outlineTexture->setSurface(stroked);
        _outlineFrame = Frame::fromTexture(_outlineTexture);
    } else {
        _outlineTexture = nullptr;
        _outlineFrame = nullptr;
    }
    Size s = _texture->size();
    if (_wrap > 0) s.width = _wrap;
    setContentSize(s);
}

void Label::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (displayedOpacity == 0) return;
    if (_stale) rasterise();
    if (_texture->isEmpty()) return;
    Size pic = _texture->size();
    Size box = contentSize();
    float x = 0;
    if (_align == TextAlign::Center) x = (box.width - pic.width) / 2;
    if (_align == TextAlign::Right) x = box.width - pic.width;
    const float y = box.height - pic.height;
    if (_outlineFrame) {
        // The stroked text is the glyphs' picture grown by the outline on every side.
        const Size o = _outlineTexture->size();
        const float grow = (o.width - pic.width) / 2;
        const auto alpha = uint8_t(_outlineColour.a * displayedOpacity / 255);
        drawFrame(r, *_outlineFrame,
                  Rect(x - grow, y - (o.height - pic.height) / 2, o.width, o.height), world,
                  {_outlineColour.r, _outlineColour.g, _outlineColour.b, alpha});
    }
    const Rgb8 c = color();
    drawFrame(r, *_frame, Rect(x, y, pic.width, pic.height), world,
              {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace engine
