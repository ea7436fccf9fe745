// The base of every UI widget: a node that can take touches and report them in phases, be
// enabled and disabled, be cloned with its subtree, and sit in a panel's row or column.
//
// Touch contract:
// - A widget is offered a touch that begins while it is touch-enabled and enabled (the
//   dispatcher walks topmost first and skips hidden subtrees). It claims the touch when the
//   point lies inside its content rectangle in its own space (scale, mirroring and rotation
//   count), it and every ancestor are visible, every ancestor widget is enabled, and the point
//   lies inside the rectangle of every clipping ancestor widget (list views, page views,
//   clipping panels). A claimed touch is swallowed: nothing below gets it, whether or not a
//   handler is set. A widget that is not touch-enabled is transparent.
// - Phases: Began (0) when claimed; Moved (1) for each move; Ended (2) when released with the
//   point still passing the hit test; Cancelled (3) when released outside, when the system
//   cancels the touch, or when a scrolling ancestor takes the drag over (once it passes
//   kScrollStartDistance); after that the widget hears nothing more of that touch.
// - The handler gets (sender, phase); a handler called by game code may pass a null sender.
//   Setting a handler replaces the previous one. A handler may remove or release its own
//   widget: the dispatcher keeps it alive until the handler returns.
//
// Cloning: clone() copies the widget and its widget subtree (names, tags, geometry, colour,
// opacity, visibility, enabled and touch flags, kind-specific properties, children), but no
// handler and no child that is not a widget (pictures and labels added in code).
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"

namespace engine {

class Widget;

using TouchHandler = std::function<void(Widget* sender, TouchPhase phase)>;

class Widget : public Node {
public:
    // A drag on an item longer than this (design units) becomes its scrolling parent's.
    static constexpr float kScrollStartDistance = 10;

    Widget();
    static RefPtr<Widget> create() { return makeRef<Widget>(); }

    bool isEnabled() const { return _enabled; }
    // A disabled widget and everything below it take no touches.
    void setEnabled(bool on) { _enabled = on; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchEnabled(bool on) { _touchEnabled = on; }

    void setTouchHandler(TouchHandler handler) { _handler = std::move(handler); }
    const TouchHandler& touchHandler() const { return _handler; }

    // Where the widget sits when its parent panel arranges its children in a row or column.
    const PlaceDesc& place() const { return _place; }
    void setPlace(const PlaceDesc& place) { _place = place; }

    // The full hit test of the touch contract for a world point.
    bool hitTestWidget(Vec2 world) const;
    // Whether this widget holds a touch now (between Began and Ended or Cancelled).
    bool isPressed() const { return _touchId >= 0; }

    // The widget and its widget subtree, without handlers.
    RefPtr<Widget> clone() const;

    // Children clipped to the content rectangle (drawing and hit tests).
    bool clipsChildren() const { return _clip; }

    // ---- Node
    bool isTouchCandidate() const override { return _touchEnabled && _enabled && isVisible(); }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) override;

protected:
    // A new, empty widget of the same kind.
    virtual RefPtr<Widget> createCloneInstance() const { return makeRef<Widget>(); }
    // Copies this widget's own properties (not children) onto `to`, a widget of the same kind.
    virtual void copyPropertiesTo(Widget& to) const;
    // Adds clones of the children to `to`.
    virtual void cloneChildrenTo(Widget& to) const;

    // Phase hooks for the kinds that act on touches themselves (check box, scroll views);
    // they run before the handler.
    virtual void onTouchPhase(TouchPhase, const Touch&) {}

    // ---- scrolling containers
    // Whether this widget scrolls its content by drag (list and page views).
    virtual bool isScrollContainer() const { return false; }
    // A touch claimed by `item` below this container: its beginning and moves. Answers true
    // (on a move) when the container takes the drag over; it then gets the rest of the touch
    // through scrollDragMoved/scrollDragEnded.
    virtual bool interceptItemTouch(Widget* /*item*/, TouchPhase, const Touch&) { return false; }
    virtual void scrollDragMoved(const Touch&) {}
    virtual void scrollDragEnded(const Touch&) {}

    void setClipsChildren(bool on) { _clip = on; }
    // Sends the phase to the hook and the handler.
    void emit(TouchPhase phase, const Touch& touch);

private:
    // The end of a held touch (ended or cancelled by the system).
    void releaseTouch(const Touch& touch, TouchPhase phase);
    Widget* scrollAncestor() const;

    bool _enabled = true;
    bool _touchEnabled = false;
    bool _clip = false;
    PlaceDesc _place;
    TouchHandler _handler;
    int _touchId = -1;
    WeakPtr<Widget> _scrollOwner;  // the container that took this touch over
    int _scrollTouchId = -1;       // the touch it took
};

// The first widget below `root` with the exact name and kind T, depth-first in child order,
// or nullptr. A same-named node of another kind found first gives nullptr.
template <typename T = Widget>
T* findWidget(const Node* root, std::string_view name) {
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

}  // namespace engine
