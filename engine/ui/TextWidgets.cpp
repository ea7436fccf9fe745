// Text and digit-strip text widgets over the scene's labels, which they draw as their own
// content (the labels are no children, so lookups and clones see only the widget).
#include "engine/ui/TextWidgets.h"

namespace engine {

// Both widgets wrap a scene label, pass changes on to it and take its measured size as their own
// content size. The label is not in the node tree, so draw() has to visit it with the widget's
// transform and opacity. Text owns a label from construction on, while DigitText has none until
// setProperty() runs, which is why its methods check for null.
Text::Text() : _label(Label::create("", "", 20)) {
    setAnchorPoint({0.5f, 0.5f});
    // With its anchor at the origin the label covers the widget's own content rectangle; another
    // anchor would shift the glyphs against the area that hit tests use.
    _label->setAnchorPoint({0, 0});
    measure();
}

RefPtr<Text> Text::create(std::string_view text, std::string_view font, float size) {
    auto t = makeRef<Text>();
    // Set on the label directly, so that the text is measured once, by setString(), after font and
    // size are in place.
    t->_label->setFontName(font);
    t->_label->setFontSize(size);
    t->setString(text);
    return t;
}

void Text::measure() { setContentSize(_label->contentSize()); }

void Text::setString(std::string_view text) {
    _label->setString(text);
    measure();
}

void Text::setFontName(std::string_view font) {
    _label->setFontName(font);
    measure();
}

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    measure();
}

void Text::setWrapWidth(float width) {
    _label->setWrapWidth(width);
    measure();
}

void Text::setColor(Rgb8 c) {
    // The widget's own colour is kept as well, because color() is what copyPropertiesTo() reads.
    Widget::setColor(c);
    _label->setColor(c);
}

void Text::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    _label->visit(&r, world, displayedOpacity);
}

void Text::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    auto& t = static_cast<Text&>(to);
    t._label->setFontName(fontName());
    t._label->setFontSize(fontSize());
    t._label->setWrapWidth(wrapWidth());
    t._label->setAlignment(alignment());
    t._label->setColor(color());
    // Set last, so the copy is measured with its final font, size and wrap width.
    t.setString(string());
}

DigitText::DigitText() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<DigitText> DigitText::create(std::string_view text, std::string_view image, int cellWidth,
                                    int cellHeight, char first) {
    auto t = makeRef<DigitText>();
    t->setProperty(text, image, cellWidth, cellHeight, first);
    return t;
}

void DigitText::setProperty(std::string_view text, std::string_view image, int cellWidth,
                            int cellHeight, char first) {
    // The strip's values are kept here so that copyPropertiesTo() can build an equal label for a
    // clone.
    _image = std::string(image);
    _cellWidth = cellWidth;
    _cellHeight = cellHeight;
    _first = first;
    _label = DigitLabel::create(text, image, cellWidth, cellHeight, first);
    // Each call makes a new label, which knows nothing of a colour set earlier, perhaps before
    // there was a label at all.
    _label->setColor(color());
    setContentSize(_label->contentSize());
}

const std::string& DigitText::string() const {
    // The result is a reference, so the case without a label needs a string that outlives the
    // call.
    static const std::string empty;
    return _label ? _label->string() : empty;
}

void DigitText::setString(std::string_view text) {
    // Without a strip there is nothing to measure or draw with, so the text is dropped, not kept
    // for a later setProperty().
    if (!_label) return;
    _label->setString(text);
    setContentSize(_label->contentSize());
}

void DigitText::setColor(Rgb8 c) {
    Widget::setColor(c);
    if (_label) _label->setColor(c);
}

void DigitText::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (_label) _label->visit(&r, world, displayedOpacity);
}

void DigitText::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    auto& t = static_cast<DigitText&>(to);
    // The base call has already copied the colour, which setProperty() gives to the new label. A
    // source without a label leaves the copy without one.
    if (_label) t.setProperty(string(), _image, _cellWidth, _cellHeight, _first);
}

}  // namespace engine
