// Scene-graph nodes: tree edits that tolerate changes from inside hooks, lazy drawing order,
// and the node's share of action bookkeeping.
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/ErrorBoundary.h"
#include "engine/core/Log.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// Keeps a tree of reference-counted nodes consistent while hooks, actions and draw calls edit it.
// Code that calls out first takes a RefPtr or a snapshot of the children, then tests _parent and
// _running again before going on. Entering marks a node running, starts its held actions and
// registers it with the action manager; leaving unregisters it but keeps its action slots. Setters
// set dirty flags, and the local transform and the child order are rebuilt when next needed.
// Children and listeners carry back pointers, which must be cleared when their owner lets go of
// them.
uint64_t g_nextArrival = 1;
// Counting starts at 1 because 0 is the "none" handle that runAction() returns for a null action.
ActionHandle g_nextActionHandle = 1;
}  // namespace

Node::Node() = default;

Node::~Node() {
    if (_targetIndex >= 0) Director::get().actionManager().removeTarget(this);
    // Children and listeners may outlive the node through other references, so their back pointers
    // must not be left dangling.
    for (auto& c : _children) c->_parent = nullptr;
    for (auto& l : _touchListeners) l->_node = nullptr;
    for (auto& l : _keyListeners) l->_node = nullptr;
}

// ---- geometry

void Node::setPosition(Vec2 p) {
    _position = p;
    markTransformDirty();
}
void Node::setAnchorPoint(Vec2 a) {
    _anchor = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    _contentSize = s;
    markTransformDirty();
}
void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

// Walks up and stops at the first parent that does not cascade. Each division truncates: opacity
// 128 under a cascading parent of 128 gives 128 * 128 / 255 = 64.
uint8_t Node::displayedOpacity() const {
    unsigned value = _opacity;
    for (const Node* p = _parent; p; p = p->_parent) {
        if (!p->_cascadeOpacity) break;
        value = value * p->_opacity / 255;
    }
    return static_cast<uint8_t>(value);
}

Affine Node::nodeToParentTransform() const {
    // The cached matrix is rebuilt here on demand, so a setter that changes position, anchor,
    // size, scale or rotation must call markTransformDirty().
    if (_transformDirty) {
        Affine m = Affine::translation(_position.x, _position.y);
        if (_rotation != 0) m = m * Affine::rotationClockwise(_rotation);
        if (_scaleX != 1 || _scaleY != 1) m = m * Affine::scale(_scaleX, _scaleY);
        float ax = _anchor.x * _contentSize.width, ay = _anchor.y * _contentSize.height;
        // As the rightmost factor this shift applies to a point first. With anchor (0.5, 0.5) and
        // size 100 x 40 it moves by (-50, -20), so the centre becomes the origin that scaling and
        // rotation turn about and then lands on the position.
        if (ax != 0 || ay != 0) m = m * Affine::translation(-ax, -ay);
        _local = m;
        _transformDirty = false;
    }
    return _local;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Ancestors multiply on the left, giving root * ... * parent * node, the same product visit()
    // builds from the top down.
    for (const Node* p = _parent; p; p = p->_parent) m = p->nodeToParentTransform() * m;
    return m;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

bool Node::hitTest(Vec2 world) const {
    if (_contentSize.width <= 0 || _contentSize.height <= 0) return false;
    return Rect(0, 0, _contentSize.width, _contentSize.height).contains(convertToNodeSpace(world));
}

// ---- tree

void Node::addChild(const RefPtr<Node>& child) {
    // Reuses the z-order and tag the child already carries; a null child goes through to the full
    // overload, which logs the refusal.
    addChild(child, child ? child->_localZ : 0, child ? child->_tag : kNoTag);
}
void Node::addChild(const RefPtr<Node>& child, int localZ) {
    addChild(child, localZ, child ? child->_tag : kNoTag);
}
void Node::addChild(const RefPtr<Node>& child, int localZ, int tag) {
    if (!child || child.get() == this || child->_parent) {
        log("[Node:addChild]", "refused", child ? child->_name : std::string("null"));
        return;
    }
    // A topmost ancestor has no parent and so passes the test above. Accepting it would close a
    // cycle, and the walks along _parent and down the children would not end.
    for (Node* p = _parent; p; p = p->_parent) {
        if (p == child.get()) {
            log("[Node:addChild]", "refused an ancestor", child->_name);
            return;
        }
    }
    child->_parent = this;
    child->_localZ = localZ;
    child->_tag = tag;
    // A fresh number on each add puts a child that was removed and added again behind its equals
    // in z.
    child->_arrival = g_nextArrival++;
    _children.push_back(child);
    _childrenUnsorted = true;
    // Comes last, so that the enter hooks find the child fully linked to its parent.
    if (_running) child->enterTree();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this) return;
    // The list may own the last reference, and child is still used after the hooks have run.
    RefPtr<Node> hold(child);
    // Exit and cleanup hooks run while the child is still linked, so they can reach parent().
    if (child->_running) child->exitTree();
    if (cleanup) child->cleanup();
    // A hook may already have moved or removed it.
    if (child->_parent != this) return;
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&](const RefPtr<Node>& c) { return c.get() == child; });
    child->_parent = nullptr;
    if (it != _children.end()) _children.erase(it);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Hooks may edit the list during the loop. Children they add are not in the copy and stay;
    // those they have already removed are turned away by the parent check in removeChild().
    std::vector<RefPtr<Node>> snapshot = _children;
    for (auto& c : snapshot) removeChild(c.get(), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(childByTag(tag), cleanup); }

Node* Node::childByTag(int tag) const {
    // With duplicate tags the first in the list's current order wins, and sortChildren() can
    // change that order.
    for (auto& c : _children) {
        if (c->_tag == tag) return c.get();
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    // Child order here is the order children were added, whatever their z.
    Node* best = nullptr;
    // sortChildren() reorders the list, so the earliest added match is found by its arrival
    // number.
    for (auto& c : _children) {
        if (c->_name == name && (!best || c->_arrival < best->_arrival)) best = c.get();
    }
    return best;
}

Node* Node::findDescendant(std::string_view name) const {
    std::vector<Node*> ordered;
    ordered.reserve(_children.size());
    for (auto& c : _children) ordered.push_back(c.get());
    // Sorts a copy by arrival, leaving the drawing order alone. A child's whole subtree is
    // searched before its next sibling, so a deep match under the first child beats a direct
    // second child.
    std::sort(ordered.begin(), ordered.end(),
              [](const Node* a, const Node* b) { return a->_arrival < b->_arrival; });
    for (Node* c : ordered) {
        if (c->_name == name) return c;
        if (Node* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZ) return;
    _localZ = z;
    // Sorting waits for the next sortChildren(), so changing z inside a loop over the children
    // does not move them.
    if (_parent) _parent->_childrenUnsorted = true;
}

void Node::sortChildren() {
    if (!_childrenUnsorted) return;
    std::stable_sort(_children.begin(), _children.end(),
                     [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
                         // Children given as (z, arrival) (0, 5), (-1, 7), (0, 3) end up as (-1,
                         // 7), (0, 3), (0, 5).
                         if (a->_localZ != b->_localZ) return a->_localZ < b->_localZ;
                         return a->_arrival < b->_arrival;
                     });
    _childrenUnsorted = false;
}

// ---- lifecycle

void Node::enterTree() {
    if (_running) return;
    RefPtr<Node> hold(this);
    // Must be set before the hook, since addChild() enters a new child at once only when the
    // parent is running.
    _running = true;
    protect([&] { onEnter(); });
    // After the hook, so held actions take the start state the hook has set up.
    startHeldActions();
    // Children that onEnter() added have entered already; the rest enter now.
    std::vector<RefPtr<Node>> snapshot = _children;
    for (auto& c : snapshot) {
        // A hook may have taken this node out of the tree again; the remaining children must then
        // not enter.
        if (!_running) break;
        if (c->_parent == this && !c->_running) c->enterTree();
    }
}

void Node::exitTree() {
    if (!_running) return;
    RefPtr<Node> hold(this);
    // Cleared first, which also ends a stepActions() or startHeldActions() loop in progress on
    // this node.
    _running = false;
    // The slots stay in _actions with their started flag, so on the next entry they go on from
    // where they were and are not started again.
    if (_targetIndex >= 0) Director::get().actionManager().removeTarget(this);
    std::vector<RefPtr<Node>> snapshot = _children;
    for (auto& c : snapshot) {
        // An earlier sibling's hook may have moved this child or made it exit already.
        if (c->_parent == this && c->_running) c->exitTree();
    }
    protect([&] { onExit(); });
}

void Node::cleanup() {
    RefPtr<Node> hold(this);
    stopAllActions();
    // Clearing the back pointer lets the same listener be attached again, as addTouchListener()
    // refuses one that has a node.
    for (auto& l : _touchListeners) l->_node = nullptr;
    _touchListeners.clear();
    for (auto& l : _keyListeners) l->_node = nullptr;
    _keyListeners.clear();
    protect([&] { onCleanup(); });
    std::vector<RefPtr<Node>> snapshot = _children;
    // Children are cleaned up but stay attached; taking them out of the list is left to
    // removeChild().
    for (auto& c : snapshot) c->cleanup();
}

// ---- drawing

void Node::visit(Renderer* r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!r || !_visible) return;
    const Affine world = parentWorld * nodeToParentTransform();
    const auto shown = static_cast<uint8_t>(unsigned{_opacity} * parentOpacity / 255);
    // Without cascading, children receive 255, which leaves their own opacity unchanged in the
    // product above.
    const uint8_t passed = _cascadeOpacity ? shown : uint8_t{255};
    sortChildren();
    size_t i = 0;
    // Indices are re-checked each time: a draw hook may change the child list.
    for (; i < _children.size() && _children[i]->_localZ < 0; ++i) {
        // Drawing may remove the child from the list, so a reference is held for the length of the
        // call.
        RefPtr<Node> c = _children[i];
        c->visit(r, world, passed);
    }
    draw(*r, world, shown);
    for (; i < _children.size(); ++i) {
        RefPtr<Node> c = _children[i];
        c->visit(r, world, passed);
    }
}

void Node::draw(Renderer&, const Affine&, uint8_t) {}

// ---- actions

ActionHandle Node::runAction(const RefPtr<Action>& action) {
    if (!action) return 0;
    RefPtr<Action> a = action;
    // An action object serves one slot at a time; if it is in use, the clone runs and the caller's
    // object is left as it is.
    if (a->_inUse) a = a->clone();
    a->_inUse = true;
    ActionSlot slot;
    slot.action = a;
    slot.handle = g_nextActionHandle++;
    ActionManager& manager = Director::get().actionManager();
    // With a tick count of 10 the first tick is 11, so stepActions() called for tick 10 passes
    // over the new slot.
    slot.firstTick = manager.tickCount() + 1;
    ActionHandle handle = slot.handle;
    _actions.push_back(std::move(slot));
    if (_running) {
        // Set before start(), so that startHeldActions() cannot start it a second time if start()
        // leads there.
        _actions.back().started = true;
        protect([&] { a->start(this); });
        // start() may have led to this node leaving the tree, and a node that is not running must
        // not be registered.
        if (_running) manager.addTarget(this);
    }
    return handle;
}

void Node::startHeldActions() {
    ActionManager& manager = Director::get().actionManager();
    // Walks by index and re-reads the size because start() may append slots and move the vector's
    // storage.
    for (size_t i = 0; i < _actions.size() && _running; ++i) {
        if (!_actions[i].action || _actions[i].started) continue;
        _actions[i].started = true;
        // The tick noted when the action was queued may be long past; renewing it keeps the action
        // from being stepped in the current tick.
        _actions[i].firstTick = manager.tickCount() + 1;
        RefPtr<Action> a = _actions[i].action;
        protect([&] { a->start(this); });
    }
    if (_running && hasLiveActions()) manager.addTarget(this);
}

void Node::stepActions(double dt, uint64_t tick) {
    // While the depth is above zero compactActions() does nothing, so stopping an action from
    // inside a step only empties its slot.
    ++_actionDepth;
    // Slots are only appended or nulled while stepping, so indices stay valid.
    for (size_t i = 0; i < _actions.size() && _running; ++i) {
        if (!_actions[i].action || !_actions[i].started || _actions[i].firstTick > tick) continue;
        RefPtr<Action> a = _actions[i].action;
        protect([&] { a->step(dt); });
        // The step may have stopped this very action, and then its slot is already empty and needs
        // no second release.
        if (a->isDone() && _actions[i].action == a) {
            a->_inUse = false;
            _actions[i].action = nullptr;
            _actionsDirty = true;
        }
    }
    --_actionDepth;
    compactActions();
}

void Node::compactActions() {
    if (_actionDepth > 0 || !_actionsDirty) return;
    std::erase_if(_actions, [](const ActionSlot& s) { return !s.action; });
    _actionsDirty = false;
}

bool Node::hasLiveActions() const {
    for (auto& s : _actions) {
        if (s.action) return true;
    }
    return false;
}

void Node::stopSlot(size_t i) {
    // The slot is emptied before stop() runs, so a callback that looks at it finds the action
    // gone. A held action that never started gets no stop() call.
    RefPtr<Action> a = std::move(_actions[i].action);
    _actionsDirty = true;
    a->_inUse = false;
    if (_actions[i].started) protect([&] { a->stop(); });
}

void Node::stopAction(ActionHandle handle) {
    if (handle == 0) return;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].handle != handle) continue;
        if (_actions[i].action) stopSlot(i);
        break;
    }
    compactActions();
}

void Node::stopActionsByTag(int tag) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].action && _actions[i].action->tag() == tag) stopSlot(i);
    }
    compactActions();
}

void Node::stopAllActions() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_actions[i].action) stopSlot(i);
    }
    compactActions();
}

size_t Node::numberOfRunningActions() const {
    size_t n = 0;
    for (auto& s : _actions) n += s.action ? 1 : 0;
    return n;
}

bool Node::isActionRunning(ActionHandle handle) const {
    for (auto& s : _actions) {
        // A finished slot awaiting compaction and a handle no longer in the list both answer
        // false.
        if (s.handle == handle) return s.action != nullptr;
    }
    return false;
}

// ---- listeners

void Node::addTouchListener(const RefPtr<TouchListener>& listener) {
    // A listener belongs to one node at a time; it must be removed from the first before another
    // accepts it.
    if (!listener || listener->_node) return;
    listener->_node = this;
    _touchListeners.push_back(listener);
}

void Node::removeTouchListener(TouchListener* listener) {
    auto it = std::find_if(_touchListeners.begin(), _touchListeners.end(),
                           [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
    if (it == _touchListeners.end()) return;
    (*it)->_node = nullptr;
    _touchListeners.erase(it);
}

void Node::addKeyListener(const RefPtr<KeyListener>& listener) {
    if (!listener || listener->_node) return;
    listener->_node = this;
    _keyListeners.push_back(listener);
}

void Node::removeKeyListener(KeyListener* listener) {
    auto it = std::find_if(_keyListeners.begin(), _keyListeners.end(),
                           [&](const RefPtr<KeyListener>& l) { return l.get() == listener; });
    if (it == _keyListeners.end()) return;
    (*it)->_node = nullptr;
    _keyListeners.erase(it);
}

}  // namespace engine
