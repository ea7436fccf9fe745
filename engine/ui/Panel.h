// The panel: a widget container with an optional background (a colour with its own opacity,
// or a picture stretched over it), optional clipping, and an arrangement of its children.
//
// Layout contract: an absolute panel leaves its children where they are. A horizontal panel
// places its visible widget children in a row from its left edge, in child order, each one's
// bounding box (scale, mirroring and rotation included) after the previous one's plus the
// margins of its place(); a vertical panel places them in a column from its top edge down. On
// the other axis each child aligns by its place(): start is the top of a row or the left of a
// column. Hidden children and children that are not widgets keep their positions and take no
// room. The arrangement runs when doLayout() is called (requestDoLayout() is the same) —
// after texts or pictures of the children changed, the caller asks again; it runs once when
// a layout file builds the panel.
#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Panel : public Widget {
public:
    enum class Background { None, Color, Frame };
    enum class Arrange { Absolute, Horizontal, Vertical };

    Panel();
    static RefPtr<Panel> create() { return makeRef<Panel>(); }

    Background backgroundType() const { return _background; }
    void setBackgroundType(Background type) { _background = type; }
    // Sets the colour and switches the background to it.
    void setBackgroundColor(Rgb8 color);
    Rgb8 backgroundColor() const { return _bgColor; }
    void setBackgroundColorOpacity(uint8_t opacity) { _bgOpacity = opacity; }
    uint8_t backgroundColorOpacity() const { return _bgOpacity; }
    // Sets the picture and switches the background to it (a missing frame draws nothing).
    void setBackgroundPicture(const PictureRef& picture);
    const PictureRef& backgroundPicture() const { return _bgPicture; }

    void setClippingEnabled(bool on) { setClipsChildren(on); }
    bool isClippingEnabled() const { return clipsChildren(); }

    Arrange arrange() const { return _arrange; }
    void setArrange(Arrange a) { _arrange = a; }
    void doLayout();
    void requestDoLayout() { doLayout(); }

    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

protected:
    RefPtr<Widget> createCloneInstance() const override { return makeRef<Panel>(); }
    void copyPropertiesTo(Widget& to) const override;

private:
    Background _background = Background::None;
    Rgb8 _bgColor{0, 0, 0};
    uint8_t _bgOpacity = 255;
    PictureRef _bgPicture;
    RefPtr<Frame> _bgFrame;
    Arrange _arrange = Arrange::Absolute;
};

// Bounding box of a child's content rectangle in its parent's space.
Rect boundsInParent(const Node& child);
// Moves a child so that its bounding box in the parent's space starts at (left, bottom).
void moveBoundsTo(Node& child, float left, float bottom);

}  // namespace engine
