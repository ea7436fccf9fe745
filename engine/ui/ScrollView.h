// The base of the scrolling containers (list view, page view): content in an inner container
// that a drag moves along one axis, clipped to the view's rectangle.
//
// Drag contract: a touch that begins on the view itself, or on a touch-enabled widget inside
// it, becomes a drag once it moves more than Widget::kScrollStartDistance from where it began;
// an item holding that touch is cancelled (phase 3) at that moment and hears no more of it.
// While dragging, the content follows the finger along the view's axis, kept within its
// bounds; when the finger lifts, onDragEnded() runs (the page view settles on a page there).
// The view follows one finger: one that touches it while another is followed is ignored by
// the view (an item under it may still take it), and the first finger's drag goes on.
// Scrolling needs no renderer and no running scene: offsets change at once.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

class ScrollView : public Widget {
public:
    enum class Direction { Vertical, Horizontal };

    Direction direction() const { return _direction; }
    void setDirection(Direction d);
    void setClippingEnabled(bool on) { setClipsChildren(on); }
    bool isClippingEnabled() const { return clipsChildren(); }

    // The node that holds the content; its position is the scroll offset.
    Widget* container() const { return _container.get(); }
    // The offset along the axis: the container's y (vertical) or x (horizontal). 0 shows the
    // content's bottom (vertical) or left edge (horizontal).
    float offset() const;
    // Sets the offset within bounds.
    void setOffset(float offset);
    // The range the offset may take.
    float minOffset() const;
    float maxOffset() const;
    bool isDragging() const { return _dragging; }

    void setContentSize(Size s) override;

protected:
    ScrollView();
    bool isScrollContainer() const override { return true; }
    bool interceptItemTouch(Widget* item, TouchPhase phase, const Touch& touch) override;
    void scrollDragMoved(const Touch& touch) override;
    void scrollDragEnded(const Touch& touch) override;
    void onTouchPhase(TouchPhase phase, const Touch& touch) override;
    void copyPropertiesTo(Widget& to) const override;
    void cloneChildrenTo(Widget& to) const override;

    // The size of the content along both axes; the container takes it.
    void setContainerSize(Size s);
    // Runs when a drag starts (after the threshold) and when its finger lifts.
    virtual void onDragStarted() {}
    virtual void onDragEnded() {}
    // Runs after the view's size changed.
    virtual void onViewResized() {}

private:
    // Follows the touch unless another one, still down, is followed.
    void follow(const Touch& touch);
    bool passThreshold(const Touch& touch);
    void dragTo(const Touch& touch);
    void endDrag();

    Direction _direction = Direction::Vertical;
    RefPtr<Widget> _container;
    bool _tracking = false;
    bool _dragging = false;
    int _touchId = -1;
    float _startOffset = 0;
};

}  // namespace engine
