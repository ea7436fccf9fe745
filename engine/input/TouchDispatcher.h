// Touch and key dispatch over the running scene.
//
// Touches (each id on its own, several at once):
// - Began: the running scene is walked topmost-first (reverse drawing order: a node's
//   non-negative-z children from the last drawn, then the node, then its negative-z children),
//   skipping invisible subtrees. At each node the node itself is offered the touch when
//   isTouchCandidate() is true (touchBegan() returns true to claim it), then its enabled touch
//   listeners in the order they were added (onBegan returns true to claim). The first claim
//   makes the owner; nothing after it sees the touch. An unclaimed touch is dropped.
// - Moved, ended, cancelled: only to the owner; ended and cancelled end the touch. An owner
//   that has left the running scene, or a disabled owning listener, gets nothing.
// - A began for an id that is still down first cancels the old touch.
// Every call into a node or listener runs inside the error boundary with the node held alive.
//
// Keys: see KeyListener.h.
#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class TouchListener;

class TouchDispatcher {
public:
    void dispatch(TouchPhase phase, int id, Vec2 location);
    // Cancels every touch that has an owner (sent to the owners).
    void cancelAll();
    // Forgets every touch without telling anyone.
    void reset() { _touches.clear(); }
    // Touches that are down and owned.
    size_t activeCount() const { return _touches.size(); }
    // The node owning a touch (the listener's node for a listener), or nullptr.
    Node* ownerOf(int id) const;

private:
    struct Active {
        Touch touch;
        WeakPtr<Node> node;              // the owning node (or the listener's node)
        RefPtr<TouchListener> listener;  // set when a listener owns it
    };
    void began(int id, Vec2 location);
    void deliver(Active& a, TouchPhase phase);

    std::map<int, Active> _touches;
};

class KeyDispatcher {
public:
    void dispatch(bool pressed, KeyCode code);
};

}  // namespace engine
