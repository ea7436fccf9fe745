// The scene-graph node: a transform, colour and opacity, ordered children, lifecycle hooks,
// the node's actions, and the touch and key hooks that the input dispatchers call.
//
// Ownership: nodes are reference-counted (engine/core/Ref.h). A parent holds its children;
// the director holds the running scene. While the engine dispatches into a node (an action,
// timer, touch or hook) it holds a RefPtr to it, so a node removed and released inside its
// own callback is destroyed only after that callback returns.
//
// Lifecycle:
// - A node is running while it is in the running scene. When it joins (its scene starts, or
//   it is added to a running parent) it is marked running, its own onEnter() runs, its held
//   actions start (taking their start state then), and then its children enter (children
//   added by onEnter() enter at once, never twice). When it leaves, it is marked not running, its
//   children exit first (their onExit() before the node's own), then its onExit() runs; its actions
//   are held, not lost.
// - cleanup() (removal with cleanup, the end of a scene) stops the subtree's actions,
//   detaches its touch and key listeners and calls onCleanup() on each node.
// - Children may be added or removed at any time: during enter and exit hooks, actions,
//   timers, touches and while the tree is drawn or dispatched.
// - The hooks are plain virtual notifications; overrides need not call the base.
//
// Geometry: position in the parent's space (design units, y up); the anchor point is a
// fraction of the content size and is the point that sits at the position (default (0, 0)
// for nodes, layers and scenes; kinds such as sprites set their own); scale per axis,
// negative mirrors; rotation in degrees clockwise. Local transform =
// translate(position) * rotate(rotation) * scale(scaleX, scaleY) * translate(-anchor * size).
//
// Drawing order: children sorted by local z-order, equal z in the order they were added
// (a z-order change keeps that place among equals); children with negative z
// draw before (below) the node itself, the rest after it. Opacity: a node's displayed
// opacity is its opacity times its parent's displayed opacity when that parent cascades
// (setCascadeOpacity), else its own.
//
// Touch (see engine/input/TouchDispatcher.h): for a touch that begins, the dispatcher walks
// the running scene topmost-first (reverse drawing order), skipping invisible subtrees. At
// each node it first asks the node itself when isTouchCandidate() is true — touchBegan()
// answers true to claim the touch — and then the node's enabled touch listeners in the order
// they were added. The first that claims the touch owns it and alone receives its moves, its
// end and its cancellation (touchMoved/touchEnded/touchCancelled, or the listener's
// callbacks). A node that is not a candidate and has no listener is transparent. Widgets
// override isTouchCandidate() (touch-enabled, enabled) and touchBegan() (hitTest() the
// location, then claim: widgets swallow touches that begin on them).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class ActionManager;
class Director;
class KeyListener;
class Renderer;
class TouchListener;
struct Touch;

using ActionHandle = uint64_t;  // 0 is "none"; handles are never reused

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;

    // ---- geometry
    Vec2 position() const { return _position; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float positionX() const { return _position.x; }
    float positionY() const { return _position.y; }
    Vec2 anchorPoint() const { return _anchor; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return _contentSize; }
    virtual void setContentSize(Size s);
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    // The x scale (meaningful when both axes are equal).
    float scale() const { return _scaleX; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, _scaleY); }
    void setScaleY(float sy) { setScale(_scaleX, sy); }
    float rotation() const { return _rotation; }
    void setRotation(float degreesClockwise);

    // ---- appearance
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool v) { _visible = v; }
    Rgb8 color() const { return _color; }
    virtual void setColor(Rgb8 c) { _color = c; }
    uint8_t opacity() const { return _opacity; }
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    bool cascadesOpacity() const { return _cascadeOpacity; }
    void setCascadeOpacity(bool on) { _cascadeOpacity = on; }
    // Opacity as drawn: own opacity times the cascading ancestors' displayed opacity.
    uint8_t displayedOpacity() const;

    // ---- identity
    int tag() const { return _tag; }
    void setTag(int t) { _tag = t; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }

    // ---- tree
    Node* parent() const { return _parent; }
    const std::vector<RefPtr<Node>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    // A child that already has a parent (or the node itself) is refused with a log line.
    void addChild(const RefPtr<Node>& child);
    void addChild(const RefPtr<Node>& child, int localZ);
    void addChild(const RefPtr<Node>& child, int localZ, int tag);
    // Exit hooks run if the child was running; with cleanup its subtree's actions stop and
    // its listeners detach.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    Node* childByTag(int tag) const;
    // A direct child by exact name (first in child order), or nullptr.
    Node* childByName(std::string_view name) const;
    // The first node below this one (not itself) with the exact name, depth-first in child
    // order (the order children were added, not drawing order), or nullptr.
    Node* findDescendant(std::string_view name) const;
    int localZOrder() const { return _localZ; }
    void setLocalZOrder(int z);

    // ---- transforms
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Whether a world point lies inside the content rectangle (0, 0, width, height) in this
    // node's own space; an empty content size contains nothing.
    bool hitTest(Vec2 world) const;

    // ---- lifecycle
    bool isRunning() const { return _running; }
    virtual void onEnter() {}
    virtual void onExit() {}
    // Called by cleanup(): drop callbacks that could reach this node later.
    virtual void onCleanup() {}
    // Stops the subtree's actions, detaches its listeners, calls onCleanup() on each node.
    void cleanup();

    // ---- drawing
    // Skips invisible subtrees, computes the world transform, draws the negative-z children,
    // then draw(), then the other children. Returns at once when r is nullptr.
    virtual void visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity);
    // Draws this node alone (nothing for a plain node).
    virtual void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity);
    // Sorts children into drawing order if a change left them unsorted.
    void sortChildren();

    // ---- actions (engine/action)
    // Runs the action on this node. On a running node it takes its start state now and is
    // first stepped in the next action tick; on a node that is not running it is held and
    // starts when the node enters. An action object already running elsewhere is cloned.
    ActionHandle runAction(const RefPtr<Action>& action);
    // Stops one action; stale handles are ignored.
    void stopAction(ActionHandle handle);
    // Stops every action with the tag.
    void stopActionsByTag(int tag);
    void stopAllActions();
    // Actions not yet finished or stopped (held ones included).
    size_t numberOfRunningActions() const;
    bool isActionRunning(ActionHandle handle) const;

    // ---- touch (engine/input)
    virtual bool isTouchCandidate() const { return false; }
    virtual bool touchBegan(const Touch&) { return false; }
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) {}
    // Listeners stay attached until removed or the node is cleaned up.
    void addTouchListener(const RefPtr<TouchListener>& listener);
    void removeTouchListener(TouchListener* listener);
    const std::vector<RefPtr<TouchListener>>& touchListeners() const { return _touchListeners; }
    void addKeyListener(const RefPtr<KeyListener>& listener);
    void removeKeyListener(KeyListener* listener);
    const std::vector<RefPtr<KeyListener>>& keyListeners() const { return _keyListeners; }

private:
    friend class ActionManager;
    friend class Director;

    struct ActionSlot {
        RefPtr<Action> action;  // null once finished or stopped
        ActionHandle handle = 0;
        uint64_t firstTick = 0;  // the action tick from which it is stepped
        bool started = false;
    };

    void enterTree();
    void exitTree();
    void startHeldActions();
    void stepActions(double dt, uint64_t tick);
    void compactActions();
    void stopSlot(size_t index);
    bool hasLiveActions() const;
    void markTransformDirty() { _transformDirty = true; }

    Node* _parent = nullptr;
    std::vector<RefPtr<Node>> _children;
    uint64_t _arrival = 0;
    int _localZ = 0;
    int _tag = kNoTag;
    std::string _name;

    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    mutable Affine _local;
    mutable bool _transformDirty = true;

    bool _visible = true;
    bool _cascadeOpacity = false;
    bool _running = false;
    bool _childrenUnsorted = false;
    Rgb8 _color;
    uint8_t _opacity = 255;

    std::vector<ActionSlot> _actions;
    int _actionDepth = 0;        // >0 while the node's actions are being stepped
    bool _actionsDirty = false;  // finished slots wait for compaction
    int _targetIndex = -1;       // place in the action manager's list, -1 when not there

    std::vector<RefPtr<TouchListener>> _touchListeners;
    std::vector<RefPtr<KeyListener>> _keyListeners;
};

}  // namespace engine
