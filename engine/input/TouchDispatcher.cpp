// Candidates are gathered before any is asked, so handlers may change the tree freely.
#include "engine/input/TouchDispatcher.h"

#include <vector>

#include "engine/core/ErrorBoundary.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Appends the nodes that could take a touch, topmost first.
void gatherTouch(Node* n, std::vector<RefPtr<Node>>& out) {
    // A hidden node takes its whole subtree out of the touch walk; gatherKeys has no such test, so
    // keys still reach hidden nodes.
    if (!n->isVisible()) return;
    n->sortChildren();
    const auto& kids = n->children();
    // Finds where the children with negative z end, which relies on sortChildren() having put them
    // in ascending order. With child z values -1, 0, 2 this stops at 1, and the output order is
    // the child at 2, the child at 0, the node itself, then the child at -1.
    size_t firstNonNegative = 0;
    while (firstNonNegative < kids.size() && kids[firstNonNegative]->localZOrder() < 0) {
        ++firstNonNegative;
    }
    for (size_t i = kids.size(); i > firstNonNegative; --i) gatherTouch(kids[i - 1].get(), out);
    // A node that is both a candidate and a holder of listeners is added once; began() asks it
    // first and its listeners after. The RefPtr keeps it alive even if a handler removes it from
    // the tree.
    if (n->isTouchCandidate() || !n->touchListeners().empty()) out.emplace_back(n);
    for (size_t i = firstNonNegative; i > 0; --i) gatherTouch(kids[i - 1].get(), out);
}

// Same walk as gatherTouch, except that hidden subtrees are entered and only nodes with key
// listeners are kept.
void gatherKeys(Node* n, std::vector<RefPtr<Node>>& out) {
    n->sortChildren();
    const auto& kids = n->children();
    size_t firstNonNegative = 0;
    while (firstNonNegative < kids.size() && kids[firstNonNegative]->localZOrder() < 0) {
        ++firstNonNegative;
    }
    for (size_t i = kids.size(); i > firstNonNegative; --i) gatherKeys(kids[i - 1].get(), out);
    if (!n->keyListeners().empty()) out.emplace_back(n);
    for (size_t i = firstNonNegative; i > 0; --i) gatherKeys(kids[i - 1].get(), out);
}

}  // namespace

Node* TouchDispatcher::ownerOf(int id) const {
    auto it = _touches.find(id);
    return it == _touches.end() ? nullptr : it->second.node.get();
}

void TouchDispatcher::dispatch(TouchPhase phase, int id, Vec2 location) {
    if (phase == TouchPhase::Began) {
        began(id, location);
        return;
    }
    auto it = _touches.find(id);
    // An unclaimed touch has no record, so its later moves and its end stop here.
    if (it == _touches.end()) return;
    Active& a = it->second;
    // The old location must be saved before it is overwritten: a touch at x 10 that moves to x 14
    // is delivered with previous 10 and location 14.
    a.touch.previous = a.touch.location;
    a.touch.location = location;
    if (phase == TouchPhase::Moved) {
        deliver(a, phase);
        return;
    }
    // The record goes before the call: the handler may start a new touch with this id.
    Active ending = std::move(a);
    _touches.erase(it);
    deliver(ending, phase);
}

void TouchDispatcher::deliver(Active& a, TouchPhase phase) {
    RefPtr<Node> node = a.node.lock();
    if (!node || !node->isRunning()) return;
    // Node, touch and listener are held locally because on a move the record still sits in
    // _touches, and a handler that calls reset() or cancelAll() would destroy it during the call.
    const Touch touch = a.touch;
    if (a.listener) {
        RefPtr<TouchListener> l = a.listener;
        // A listener taken off its node, or attached to another one, since the claim no longer
        // matches the recorded node and gets nothing.
        if (!l->isEnabled() || l->node() != node.get()) return;
        protect([&] {
            switch (phase) {
                case TouchPhase::Moved:
                    if (l->onMoved) l->onMoved(touch);
                    break;
                case TouchPhase::Ended:
                    if (l->onEnded) l->onEnded(touch);
                    break;
                case TouchPhase::Cancelled:
                    if (l->onCancelled) l->onCancelled(touch);
                    break;
                // dispatch() sends Began to began(), so it does not arrive here; the case only
                // completes the switch.
                case TouchPhase::Began:
                    break;
            }
        });
        return;
    }
    protect([&] {
        switch (phase) {
            case TouchPhase::Moved:
                node->touchMoved(touch);
                break;
            case TouchPhase::Ended:
                node->touchEnded(touch);
                break;
            case TouchPhase::Cancelled:
                node->touchCancelled(touch);
                break;
            case TouchPhase::Began:
                break;
        }
    });
}

void TouchDispatcher::began(int id, Vec2 location) {
    // The cancel goes out at the touch's last known location, so the old owner sees previous equal
    // to location. It also erases the record, leaving the id free for the new touch.
    if (_touches.count(id)) dispatch(TouchPhase::Cancelled, id, _touches[id].touch.location);
    Scene* scene = Director::get().runningScene();
    if (!scene) return;
    std::vector<RefPtr<Node>> candidates;
    gatherTouch(scene, candidates);
    Touch touch{id, location, location, location};
    for (auto& node : candidates) {
        // A handler may itself have started a touch with this id and found it an owner; the older
        // walk then gives way instead of offering the touch further.
        if (_touches.count(id)) break;
        // The list was fixed before the first call, so a node removed by an earlier handler is
        // still in it and has to be skipped.
        if (!node->isRunning()) continue;
        if (node->isTouchCandidate()) {
            bool claimed = false;
            protect([&] { claimed = node->touchBegan(touch); });
            if (claimed) {
                // A null listener marks the node itself as owner, which is how deliver() chooses
                // between the two. The node is held weakly, so an unfinished touch does not keep
                // it alive.
                _touches[id] = Active{touch, WeakPtr<Node>(node.get()), nullptr};
                return;
            }
        }
        // Copied: a handler may add or remove listeners.
        std::vector<RefPtr<TouchListener>> listeners = node->touchListeners();
        for (auto& l : listeners) {
            // Checked before each call, since the previous listener may have disabled or detached
            // this one or taken the node out of the scene.
            if (!l->isEnabled() || l->node() != node.get() || !node->isRunning()) continue;
            bool claimed = false;
            protect([&] { claimed = l->onBegan ? l->onBegan(touch) : false; });
            if (claimed) {
                _touches[id] = Active{touch, WeakPtr<Node>(node.get()), l};
                return;
            }
        }
    }
}

void TouchDispatcher::cancelAll() {
    // The ids are copied first because dispatch() erases records while this runs. Each one is
    // looked up again in case an earlier handler has already ended that touch.
    std::vector<int> ids;
    for (auto& [id, a] : _touches) ids.push_back(id);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it != _touches.end()) dispatch(TouchPhase::Cancelled, id, it->second.touch.location);
    }
}

// Keys have no owner and cannot be claimed: a press or release goes to all eligible listeners, and
// nothing is remembered between the two.
void KeyDispatcher::dispatch(bool pressed, KeyCode code) {
    Scene* scene = Director::get().runningScene();
    if (!scene) return;
    std::vector<RefPtr<Node>> nodes;
    gatherKeys(scene, nodes);
    for (auto& node : nodes) {
        std::vector<RefPtr<KeyListener>> listeners = node->keyListeners();
        for (auto& l : listeners) {
            if (!node->isRunning() || !l->isEnabled() || l->node() != node.get()) continue;
            protect([&] {
                auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
                if (fn) fn(code);
            });
        }
    }
}

}  // namespace engine
