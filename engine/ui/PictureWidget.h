// Widgets that show one picture: images, buttons and progress bars.
//
// Size contract: the content size follows the picture (its untrimmed size) each time a picture
// is set, unless a custom size was set, over which the picture is then stretched. A missing
// frame leaves one log line and shows nothing (the size stays as it was).
#pragma once

#include "engine/render/Frame.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class PictureWidget : public Widget {
public:
    void setPicture(const PictureRef& picture);
    const PictureRef& picture() const { return _picture; }
    // The frame shown, or nullptr.
    Frame* frame() const { return _frame.get(); }

    // Stretches the picture over `size` from now on.
    void setCustomSize(Size size);
    bool hasCustomSize() const { return _customSize; }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

protected:
    PictureWidget();
    void copyPropertiesTo(Widget& to) const override;
    // The part of the picture's width to draw, as fractions from the left edge.
    virtual void visibleSpan(float& from, float& to) const {
        from = 0;
        to = 1;
    }
    virtual const char* logName() const = 0;

private:
    PictureRef _picture;
    RefPtr<Frame> _frame;
    bool _customSize = false;
};

// A picture, 0 x 0 until it has one.
class Picture : public PictureWidget {
public:
    Picture();
    static RefPtr<Picture> create(const PictureRef& picture = {});
    // The game's spelling: a sprite frame name ("#" allowed) or, with `file`, an image file.
    void loadTexture(std::string_view name, bool file = false);

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<Picture>(); }
    const char* logName() const override { return "[Picture]"; }
};

// A touch-enabled picture. Press feedback (scaling and the like) is the caller's: the button
// itself changes nothing while pressed.
class Button : public PictureWidget {
public:
    Button();
    static RefPtr<Button> create(const PictureRef& normal = {});
    // Replaces the normal picture.
    void loadTextureNormal(std::string_view name, bool file = false);

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<Button>(); }
    const char* logName() const override { return "[Button]"; }
};

// A bar that shows `percent` (0-100) of its picture's width: direction 0 fills from the left
// edge, 1 from the right edge.
class ProgressBar : public PictureWidget {
public:
    enum Direction { Left = 0, Right = 1 };

    ProgressBar();
    static RefPtr<ProgressBar> create(const PictureRef& picture = {});
    void loadTexture(std::string_view name, bool file = false);

    float percent() const { return _percent; }
    // Clamped to 0-100.
    void setPercent(float percent);
    int direction() const { return _direction; }
    // 0 or 1; other values are taken as 0.
    void setDirection(int direction) { _direction = direction == Right ? Right : Left; }

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<ProgressBar>(); }
    void copyPropertiesTo(Widget& to) const override;
    void visibleSpan(float& from, float& to) const override;
    const char* logName() const override { return "[ProgressBar]"; }

private:
    float _percent = 100;
    int _direction = Left;
};

}  // namespace engine
