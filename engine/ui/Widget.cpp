// Widget touch phases, hit tests, clipping and cloning.
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Carries a claimed touch from its beginning to its release and reports it in phases. While the
// widget holds the touch, _touchId is set; once a scrolling ancestor takes over, _touchId is
// cleared and _scrollOwner points to that ancestor, which then gets the moves. The nearest scroll
// container hears of a held touch before the widget's own hook and handler do. Drawing adds a clip
// around the subtree, and cloning builds a new widget of the same kind, then copies properties and
// child widgets.
Widget::Widget() {
    // A widget's opacity fades its whole subtree (popups and panels fade in as one).
    setCascadeOpacity(true);
}

bool Widget::hitTestWidget(Vec2 world) const {
    // The widget's own enabled flag is not tested here but in isTouchCandidate(), so a widget
    // disabled while pressed can still report Ended. A disabled ancestor does fail the test and
    // turns the release into Cancelled.
    if (!isVisible() || !hitTest(world)) return false;
    for (const Node* n = parent(); n; n = n->parent()) {
        if (!n->isVisible()) return false;
        if (auto* w = dynamic_cast<const Widget*>(n)) {
            if (!w->isEnabled()) return false;
            if (w->clipsChildren() && !w->hitTest(world)) return false;
        }
    }
    return true;
}

// The search stops at the nearest container, so with nested scroll views an item's drag is offered
// to the inner one and not to the outer.
Widget* Widget::scrollAncestor() const {
    for (Node* n = parent(); n; n = n->parent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isScrollContainer()) return w;
    }
    return nullptr;
}

void Widget::emit(TouchPhase phase, const Touch& touch) {
    // The hook or the handler may drop the last other reference to this widget; this one keeps it
    // alive until both have returned.
    RefPtr<Widget> self(this);
    onTouchPhase(phase, touch);
    // A copy: the handler may replace itself while it runs.
    TouchHandler handler = _handler;
    if (handler) handler(this, phase);
}

bool Widget::touchBegan(const Touch& touch) {
    if (!hitTestWidget(touch.location)) return false;
    // A touch this widget held ended or was dropped unheard (the widget had left the running
    // scene meanwhile): forget it.
    TouchDispatcher& touches = Director::get().touchDispatcher();
    if (_touchId >= 0 && touches.ownerOf(_touchId) != this) _touchId = -1;
    if (Widget* owner = _scrollOwner.get(); owner && touches.ownerOf(_scrollTouchId) != this) {
        _scrollOwner.reset();
    }
    // A second finger on a widget that is held is swallowed without phases.
    if (_touchId >= 0 || _scrollOwner.get()) return true;
    RefPtr<Widget> self(this);
    // Set before the container and the handler are called, so isPressed() is already true for
    // them.
    _touchId = touch.id;
    if (Widget* container = scrollAncestor()) {
        RefPtr<Widget> keep(container);
        // The answer is ignored: at this point the container merely starts to follow the touch,
        // and a takeover can come with a later move.
        container->interceptItemTouch(this, TouchPhase::Began, touch);
    }
    emit(TouchPhase::Began, touch);
    return true;
}

void Widget::touchMoved(const Touch& touch) {
    if (RefPtr<Widget> owner = _scrollOwner.lock()) {
        owner->scrollDragMoved(touch);
        return;
    }
    if (touch.id != _touchId) return;
    RefPtr<Widget> self(this);
    if (Widget* container = scrollAncestor()) {
        RefPtr<Widget> keep(container);
        if (container->interceptItemTouch(this, TouchPhase::Moved, touch)) {
            // The id is kept so that touchBegan() can tell later whether the dispatcher still
            // gives this touch to the widget. _touchId is cleared before the Cancelled phase goes
            // out, so the handler finds isPressed() false.
            _scrollTouchId = _touchId;
            _touchId = -1;
            // A weak reference: if the container dies during the drag, lock() gives null and the
            // id check in touchMoved() drops further moves.
            _scrollOwner = container;
            emit(TouchPhase::Cancelled, touch);
            return;
        }
    }
    emit(TouchPhase::Moved, touch);
}

void Widget::touchEnded(const Touch& touch) { releaseTouch(touch, TouchPhase::Ended); }

void Widget::touchCancelled(const Touch& touch) { releaseTouch(touch, TouchPhase::Cancelled); }

void Widget::releaseTouch(const Touch& touch, TouchPhase phase) {
    if (RefPtr<Widget> owner = _scrollOwner.lock()) {
        _scrollOwner.reset();
        owner->scrollDragEnded(touch);
        return;
    }
    _scrollOwner.reset();
    if (touch.id != _touchId) return;
    RefPtr<Widget> self(this);
    // Cleared before any callback, so a handler that asks isPressed() during the last phase gets
    // false.
    _touchId = -1;
    if (Widget* container = scrollAncestor()) {
        RefPtr<Widget> keep(container);
        // The container gets the phase as it came in, before the hit test below may change Ended
        // to Cancelled for the widget alone.
        container->interceptItemTouch(this, phase, touch);
    }
    // A release outside the widget cancels it.
    if (phase == TouchPhase::Ended && !hitTestWidget(touch.location)) phase = TouchPhase::Cancelled;
    emit(phase, touch);
}

void Widget::visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) {
    // Without a renderer there is nothing to clip, and a hidden widget needs no clip; both still
    // go through Node::visit().
    if (!_clip || !r || !isVisible()) {
        Node::visit(r, parentWorld, parentOpacity);
        return;
    }
    // The clip is the world bounding box of the content rectangle (exact unless rotated).
    r->pushClip((parentWorld * nodeToParentTransform()).boundsOf(contentSize()));
    Node::visit(r, parentWorld, parentOpacity);
    // Has to match the push above, or whatever is drawn after this widget would be clipped to its
    // rectangle too.
    r->popClip();
}

void Widget::copyPropertiesTo(Widget& to) const {
    to.setName(name());
    to.setTag(tag());
    to.setPosition(position());
    to.setAnchorPoint(anchorPoint());
    // This and setColor() are virtual, so overrides such as those of ScrollView and Text already
    // run on the copy here, before the subclass has copied its own fields.
    to.setContentSize(contentSize());
    to.setScale(scaleX(), scaleY());
    to.setRotation(rotation());
    to.setVisible(isVisible());
    to.setColor(color());
    to.setOpacity(opacity());
    to.setCascadeOpacity(cascadesOpacity());
    to.setLocalZOrder(localZOrder());
    // The touch state is left out along with the handler, so a copy made during a press starts
    // unpressed.
    to._enabled = _enabled;
    to._touchEnabled = _touchEnabled;
    to._clip = _clip;
    to._place = _place;
}

void Widget::cloneChildrenTo(Widget& to) const {
    for (const RefPtr<Node>& child : children()) {
        if (auto* w = dynamic_cast<const Widget*>(child.get())) {
            // clone() comes back here for the child's own children, which copies the subtree depth
            // first.
            RefPtr<Widget> copy = w->clone();
            to.addChild(copy, w->localZOrder());
        }
    }
}

RefPtr<Widget> Widget::clone() const {
    // The virtual call decides the kind of the copy. Overrides of copyPropertiesTo() downcast
    // their target without a check, so a kind that adds such an override must also override
    // createCloneInstance().
    RefPtr<Widget> copy = createCloneInstance();
    copyPropertiesTo(*copy);
    cloneChildrenTo(*copy);
    return copy;
}

}  // namespace engine
