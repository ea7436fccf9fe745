// Drag tracking and offsets of the scrolling containers.
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

// Turns touches into a clamped offset of an inner container. Touches on the view itself arrive
// through onTouchPhase(), those on items through interceptItemTouch() and, after a takeover,
// scrollDragMoved() and scrollDragEnded(). Both paths share one sequence, follow(),
// passThreshold(), dragTo() and endDrag(), and one set of fields that describes the single
// followed finger.
ScrollView::ScrollView() : _container(makeRef<Widget>()) {
    setTouchEnabled(true);
    setClipsChildren(true);
    addChild(_container);
}

void ScrollView::setDirection(Direction d) {
    _direction = d;
    // offset() now reads the other coordinate, which setOffset() keeps at 0, so a view scrolled to
    // y = -50 starts at x = 0 after turning horizontal.
    setOffset(offset());
}

float ScrollView::offset() const {
    Vec2 p = _container->position();
    return _direction == Direction::Vertical ? p.y : p.x;
}

float ScrollView::minOffset() const {
    Size view = contentSize(), content = _container->contentSize();
    // Unlike the horizontal case this may be positive: a view 300 high with content 100 high gives
    // 200 for both bounds, which pins short content to the top edge. With content 500 high the
    // range is -200 (top shown) to 0.
    if (_direction == Direction::Vertical) return view.height - content.height;
    return std::min(0.0f, view.width - content.width);
}

float ScrollView::maxOffset() const {
    // Never below minOffset(), as std::clamp in setOffset() requires.
    return _direction == Direction::Vertical ? std::max(minOffset(), 0.0f) : 0.0f;
}

void ScrollView::setOffset(float o) {
    o = std::clamp(o, minOffset(), maxOffset());
    if (_direction == Direction::Vertical) {
        _container->setPosition(0, o);
    } else {
        _container->setPosition(o, 0);
    }
}

void ScrollView::setContentSize(Size s) {
    Widget::setContentSize(s);
    // The constructor's own size change comes before the container exists.
    if (!_container) return;
    onViewResized();
}

void ScrollView::setContainerSize(Size s) {
    // Keep what is shown at the top (vertical) steady while the content grows or shrinks.
    float fromTop = contentSize().height - (offset() + _container->contentSize().height);
    _container->setContentSize(s);
    if (_direction == Direction::Vertical) {
        // With a view of 300, content of 500 and offset -150, fromTop is -50, so 50 units are
        // hidden above. Growing to 600 gives 300 + 50 - 600 = -250, and the same 50 stay hidden.
        setOffset(contentSize().height - fromTop - s.height);
    } else {
        // Horizontal content grows away from its left edge, so the offset can stay; it is set
        // again because its range may have changed.
        setOffset(offset());
    }
}

void ScrollView::follow(const Touch& touch) {
    // A touch followed before may have ended unheard (the view left the scene).
    if (_tracking && Director::get().touchDispatcher().ownerOf(_touchId)) return;
    _tracking = true;
    _dragging = false;
    _touchId = touch.id;
    _startOffset = offset();
}

// Answers true just for the move that starts the drag; later moves find _dragging set and get
// false. The distance is measured in a straight line, not along the view's axis, so a sideways
// move starts a drag too.
bool ScrollView::passThreshold(const Touch& touch) {
    if (!_tracking || _dragging || touch.id != _touchId) return false;
    if (touch.location.distance(touch.start) <= kScrollStartDistance) return false;
    _dragging = true;
    // This hook may move the content, so the start offset is read after it.
    onDragStarted();
    // The drag counts from where the finger came down, so the content stays under it.
    _startOffset = offset();
    return true;
}

void ScrollView::dragTo(const Touch& touch) {
    if (!_dragging || touch.id != _touchId) return;
    // Converting both points removes the scale of the view and its ancestors: at scale 2, a finger
    // moving 20 world units moves the content by 10. The delta is the whole way from the touch's
    // start, so moves clamped at a bound do not add up.
    Vec2 delta = convertToNodeSpace(touch.location) - convertToNodeSpace(touch.start);
    setOffset(_startOffset + (_direction == Direction::Vertical ? delta.y : delta.x));
}

void ScrollView::endDrag() {
    // The state is cleared before the hook runs, so onDragEnded() sees isDragging() as false and
    // may set a new offset freely. A touch that never became a drag ends without the hook.
    bool wasDragging = _dragging;
    _tracking = false;
    _dragging = false;
    _touchId = -1;
    if (wasDragging) onDragEnded();
}

bool ScrollView::interceptItemTouch(Widget*, TouchPhase phase, const Touch& touch) {
    switch (phase) {
        case TouchPhase::Began:
            follow(touch);
            return false;
        case TouchPhase::Moved:
            if (!passThreshold(touch)) return false;
            // The move that crosses the threshold already scrolls; answering true then makes the
            // item cancel itself and forward the rest of the touch.
            dragTo(touch);
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (touch.id == _touchId) endDrag();
            return false;
    }
    return false;
}

void ScrollView::scrollDragMoved(const Touch& touch) { dragTo(touch); }

void ScrollView::scrollDragEnded(const Touch& touch) {
    if (touch.id == _touchId) endDrag();
}

void ScrollView::onTouchPhase(TouchPhase phase, const Touch& touch) {
    switch (phase) {
        case TouchPhase::Began:
            follow(touch);
            break;
        case TouchPhase::Moved:
            // The result is not needed here, as there is no item to cancel; dragTo() does nothing
            // until a drag has started.
            passThreshold(touch);
            dragTo(touch);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (touch.id == _touchId) endDrag();
            break;
    }
}

void ScrollView::copyPropertiesTo(Widget& to) const {
    Widget::copyPropertiesTo(to);
    auto& s = static_cast<ScrollView&>(to);
    s._direction = _direction;
    // The base call has already resized the copy, so its onViewResized() ran before the direction
    // and the container's geometry arrived.
    s._container->setContentSize(_container->contentSize());
    s._container->setPosition(_container->position());
}

void ScrollView::cloneChildrenTo(Widget& to) const {
    // Widgets added beside the container; the content is the subclass's to copy.
    for (const RefPtr<Node>& child : children()) {
        auto* w = dynamic_cast<const Widget*>(child.get());
        // The container is skipped because the copy's constructor made its own; cloning it would
        // add a second one.
        if (w && w != _container.get()) to.addChild(w->clone(), w->localZOrder());
    }
}

}  // namespace engine
