// Text widgets: a system-font text and a digit-strip text. Both measure themselves: the
// content size is the text's, updated at once when the text, font or size change.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/DigitLabel.h"
#include "engine/scene/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// Text in a named system font; its colour tints the glyphs.
class Text : public Widget {
public:
    Text();
    static RefPtr<Text> create(std::string_view text = "", std::string_view font = "",
                               float size = 20);

    const std::string& string() const { return _label->string(); }
    void setString(std::string_view text);
    const std::string& fontName() const { return _label->fontName(); }
    void setFontName(std::string_view font);
    float fontSize() const { return _label->fontSize(); }
    void setFontSize(float size);
    // Lines break at this width (0: only at "\n").
    void setWrapWidth(float width);
    float wrapWidth() const { return _label->wrapWidth(); }
    void setAlignment(TextAlign align) { _label->setAlignment(align); }
    TextAlign alignment() const { return _label->alignment(); }

    void setColor(Rgb8 c) override;
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<Text>(); }
    void copyPropertiesTo(Widget& to) const override;

private:
    void measure();
    RefPtr<Label> _label;
};

// Digits (or any characters) drawn from equal cells of a strip image, the first cell showing
// `first` and the next ones the characters after it.
class DigitText : public Widget {
public:
    DigitText();
    static RefPtr<DigitText> create(std::string_view text, std::string_view image, int cellWidth,
                                    int cellHeight, char first);

    // Sets every property at once; the strip is looked up again.
    void setProperty(std::string_view text, std::string_view image, int cellWidth, int cellHeight,
                     char first);
    const std::string& string() const;
    void setString(std::string_view text);
    const std::string& image() const { return _image; }

    void setColor(Rgb8 c) override;
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<DigitText>(); }
    void copyPropertiesTo(Widget& to) const override;

private:
    RefPtr<DigitLabel> _label;
    std::string _image;
    int _cellWidth = 0, _cellHeight = 0;
    char _first = '0';
};

}  // namespace engine
