// Panel backgrounds and the row and column arrangements.
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/render/Frame.h"
#include "engine/render/Renderer.h"

namespace engine {

// Measures and moves nodes by the bounding box of their content rectangle in the parent's space,
// and builds the panel's row and column layout on that. doLayout() walks the children with a
// cursor along the main axis and hands each computed corner to moveBoundsTo(). Setting the
// arrangement only stores it, so a layout call must follow. Drawing paints the background alone,
// from a frame looked up when the picture was set.
Rect boundsInParent(const Node& child) {
    return child.nodeToParentTransform().boundsOf(child.contentSize());
}

// Shifts the position by the difference between the wanted and present corner, so anchor, scale
// and rotation need no handling: a box starting at 10 and wanted at 25 moves the node by 15.
void moveBoundsTo(Node& child, float left, float bottom) {
    Rect b = boundsInParent(child);
    child.setPosition(child.position() + Vec2(left - b.minX(), bottom - b.minY()));
}

Panel::Panel() = default;

void Panel::setBackgroundColor(Rgb8 color) {
    _bgColor = color;
    _background = Background::Color;
}

void Panel::setBackgroundPicture(const PictureRef& picture) {
    _bgPicture = picture;
    _bgFrame = loadPicture(picture, "[Panel]");
    _background = Background::Frame;
}

void Panel::doLayout() {
    if (_arrange == Arrange::Absolute) return;
    Size size = contentSize();
    bool row = _arrange == Arrange::Horizontal;
    float cursor = row ? 0 : size.height;
    for (const RefPtr<Node>& node : children()) {
        auto* w = dynamic_cast<Widget*>(node.get());
        if (!w || !w->isVisible()) continue;
        const PlaceDesc& p = w->place();
        Rect b = boundsInParent(*w);
        float left = b.minX(), bottom = b.minY();
        if (row) {
            left = cursor + p.left;
            // Margins add up between neighbours: a first child 50 wide with margins 10 and 5
            // starts at 10 and leaves the cursor at 65.
            cursor = left + b.size.width + p.right;
            switch (p.align) {
                case LayoutAlign::Start:
                    bottom = size.height - p.top - b.size.height;
                    break;
                case LayoutAlign::Center:
                    // Unequal margins shift the centre by half their difference: height 100, child
                    // 40 and a bottom margin of 10 give 35 instead of 30.
                    bottom = (size.height - b.size.height + p.bottom - p.top) / 2;
                    break;
                case LayoutAlign::End:
                    bottom = p.bottom;
                    break;
            }
        } else {
            bottom = cursor - p.top - b.size.height;
            cursor = bottom - p.bottom;
            switch (p.align) {
                case LayoutAlign::Start:
                    left = p.left;
                    break;
                case LayoutAlign::Center:
                    left = (size.width - b.size.width + p.left - p.right) / 2;
                    break;
                case LayoutAlign::End:
                    left = size.width - p.right - b.size.width;
                    break;
            }
        }
        moveBoundsTo(*w, left, bottom);
    }
}

void Panel::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    Size s = contentSize();
    Rect dest(0, 0, s.width, s.height);
    if (_background == Background::Color) {
        Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}),
                           world.apply({s.width, s.height}), world.apply({0, s.height})};
        // The product is computed as int, so it cannot overflow a byte before the division; 128
        // and 128 give 64.
        auto alpha = static_cast<uint8_t>(_bgOpacity * displayedOpacity / 255);
        if (alpha > 0) r.fillQuad(corners, Rgba8{_bgColor.r, _bgColor.g, _bgColor.b, alpha});
    } else if (_background == Background::Frame) {
        Rgb8 c = color();
        drawPicture(r, world, _bgFrame.get(), dest, Rgba8{c.r, c.g, c.b, displayedOpacity});
    }
}

void Panel::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    auto& p = static_cast<Panel&>(to);
    p._background = _background;
    p._bgColor = _bgColor;
    p._bgOpacity = _bgOpacity;
    p._bgPicture = _bgPicture;
    // The copy shares the frame already found, so no second lookup is made.
    p._bgFrame = _bgFrame;
    p._arrange = _arrange;
}

}  // namespace engine
