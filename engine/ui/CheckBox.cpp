// Check box state, drawing and tick events.
#include "engine/ui/CheckBox.h"

namespace engine {

CheckBox::CheckBox() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

RefPtr<CheckBox> CheckBox::create(const PictureRef& box, const PictureRef& check) {
    auto c = makeRef<CheckBox>();
    if (!box.empty()) c->setBoxPicture(box);
    if (!check.empty()) c->setCheckPicture(check);
    return c;
}

void CheckBox::setBoxPicture(const PictureRef& box) {
    _boxPicture = box;
    _box = loadPicture(box, "[CheckBox]");
    // The content size follows the box picture's original size until setCustomSize is called; a
    // picture that fails to load leaves the size as it was.
    if (_box && !_customSize) setContentSize(_box->originalSize());
}

void CheckBox::setCheckPicture(const PictureRef& check) {
    _checkPicture = check;
    _check = loadPicture(check, "[CheckBox]");
}

// From here on setBoxPicture leaves the content size alone, and draw fits the box to this size.
void CheckBox::setCustomSize(Size size) {
    _customSize = true;
    setContentSize(size);
}

void CheckBox::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    Size s = contentSize();
    Rgb8 c = color();
    Rgba8 tint{c.r, c.g, c.b, displayedOpacity};
    drawPicture(r, world, _box.get(), Rect(0, 0, s.width, s.height), tint);
    if (!_selected || !_check) return;
    // The tick keeps its size relative to the box, centred on it.
    Size box = _box ? _box->originalSize() : Size();
    Size tick = _check->originalSize();
    // Each axis scales separately: a 40x40 box drawn at 80x60 gives kx 2 and ky 1.5, so a 20x20
    // tick becomes 40x30 at offset (20, 15). A box without width or height keeps factor 1, which
    // avoids dividing by zero.
    float kx = box.width > 0 ? s.width / box.width : 1,
          ky = box.height > 0 ? s.height / box.height : 1;
    // With no box to measure against, the tick fills the whole content area.
    if (!_box) tick = s, kx = ky = 1;
    Size d(tick.width * kx, tick.height * ky);
    drawPicture(r, world, _check.get(),
                Rect((s.width - d.width) / 2, (s.height - d.height) / 2, d.width, d.height), tint);
}

void CheckBox::onTouchPhase(TouchPhase phase, const Touch&) {
    if (phase != TouchPhase::Ended) return;
    _selected = !_selected;
    // The state has already flipped, so the handler reads the new value. Calling a local copy
    // keeps the running function intact if it replaces _checkHandler.
    Handler handler = _checkHandler;
    if (handler) handler(this, _selected ? Event::Selected : Event::Unselected);
}

void CheckBox::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    // The cast is unchecked: the target must be a CheckBox.
    auto& c = static_cast<CheckBox&>(to);
    c._boxPicture = _boxPicture;
    c._checkPicture = _checkPicture;
    // Frames are assigned directly, so copying neither reloads pictures nor resizes the target
    // through setBoxPicture.
    c._box = _box;
    c._check = _check;
    c._customSize = _customSize;
    c._selected = _selected;
}

}  // namespace engine
