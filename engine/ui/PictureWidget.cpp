// Images, buttons and progress bars.
#include "engine/ui/PictureWidget.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Three widget kinds share a base that turns a picture reference into a frame, takes its size from
// that frame and draws it tinted with the widget's colour. Factories and texture setters all lead
// to setPicture(), and draw() later works from the stored frame alone. The progress bar differs by
// overriding visibleSpan(), which draw() asks each time for the part of the width to show.
PictureWidget::PictureWidget() { setAnchorPoint({0.5f, 0.5f}); }

void PictureWidget::setPicture(const PictureRef& picture) {
    _picture = picture;
    _frame = loadPicture(picture, logName());
    if (_frame && !_customSize) setContentSize(_frame->originalSize());
}

// The flag is what makes the size last: a size given through setContentSize() alone is replaced by
// the next picture that loads.
void PictureWidget::setCustomSize(Size size) {
    _customSize = true;
    setContentSize(size);
}

void PictureWidget::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (!_frame) return;
    float from = 0, to = 1;
    visibleSpan(from, to);
    Size s = contentSize();
    Rgb8 c = color();
    drawPicture(r, world, _frame.get(), Rect(0, 0, s.width, s.height),
                Rgba8{c.r, c.g, c.b, displayedOpacity}, from, to);
}

void PictureWidget::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    auto& p = static_cast<PictureWidget&>(to);
    // Copied directly, since setPicture() on the copy would load the picture again and could undo
    // the content size the base call has just copied.
    p._picture = _picture;
    p._frame = _frame;
    p._customSize = _customSize;
}

namespace {

PictureRef pictureOf(std::string_view name, bool file) {
    return file ? PictureRef::file(std::string(name)) : PictureRef::frame(std::string(name));
}

}  // namespace

Picture::Picture() = default;

RefPtr<Picture> Picture::create(const PictureRef& picture) {
    auto v = makeRef<Picture>();
    if (!picture.empty()) v->setPicture(picture);
    return v;
}

void Picture::loadTexture(std::string_view name, bool file) { setPicture(pictureOf(name, file)); }

Button::Button() { setTouchEnabled(true); }

RefPtr<Button> Button::create(const PictureRef& normal) {
    auto b = makeRef<Button>();
    if (!normal.empty()) b->setPicture(normal);
    return b;
}

void Button::loadTextureNormal(std::string_view name, bool file) {
    setPicture(pictureOf(name, file));
}

ProgressBar::ProgressBar() = default;

RefPtr<ProgressBar> ProgressBar::create(const PictureRef& picture) {
    auto b = makeRef<ProgressBar>();
    if (!picture.empty()) b->setPicture(picture);
    return b;
}

void ProgressBar::loadTexture(std::string_view name, bool file) {
    setPicture(pictureOf(name, file));
}

void ProgressBar::setPercent(float percent) {
    // NaN compares false with both bounds and would pass through std::clamp unchanged. Positive
    // infinity also becomes 0 here, not 100.
    _percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void ProgressBar::visibleSpan(float& from, float& to) const {
    // At 25 percent the span is 0 to 0.25 from the left, or 0.75 to 1 from the right.
    float f = _percent / 100;
    if (_direction == Left) {
        from = 0;
        to = f;
    } else {
        from = 1 - f;
        to = 1;
    }
}

void ProgressBar::copyPropertiesTo(Widget& to) const {
    PictureWidget::copyPropertiesTo(to);
    auto& p = static_cast<ProgressBar&>(to);
    p._percent = _percent;
    p._direction = _direction;
}

}  // namespace engine
