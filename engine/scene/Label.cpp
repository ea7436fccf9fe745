// Labels rendered with SDL_ttf into a texture of their own.
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

Label::Label(std::string_view text, std::string_view font, float size)
    : _text(text), _font(font), _size(size) {
    setAnchorPoint({0.5f, 0.5f});
    _texture = Texture::fromSurface("label", nullptr);
    render();
}

RefPtr<Label> Label::create(std::string_view text, std::string_view font, float size) {
    return makeRef<Label>(text, font, size);
}

void Label::setString(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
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
    if (_wrap > 0 || _text.find('\n') != std::string::npos) render();
}

void Label::render() {
    ++_renders;
    SDL_Surface* surface = nullptr;
    TTF_Font* font = FontLibrary::instance().font(_font, int(std::lround(_size)));
    if (font && !_text.empty()) {
        TTF_SetFontWrappedAlign(font, _align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : _align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 Uint32(std::lround(_wrap)));
        if (!surface) log("[Label]: cannot render text", _text, TTF_GetError());
    }
    _texture->setSurface(surface);
    _frame = Frame::fromTexture(_texture);
    Size s = _texture->size();
    if (_wrap > 0) s.width = _wrap;
    setContentSize(s);
}

void Label::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (_texture->isEmpty() || displayedOpacity == 0) return;
    Size pic = _texture->size();
    Size box = contentSize();
    float x = 0;
    if (_align == TextAlign::Center) x = (box.width - pic.width) / 2;
    if (_align == TextAlign::Right) x = box.width - pic.width;
    const Rgb8 c = color();
    drawFrame(r, *_frame, Rect(x, box.height - pic.height, pic.width, pic.height), world,
              {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace engine
