// A touch listener attached to a node: it takes part in touch dispatch at that node's place in
// the drawing order (see Node.h and TouchDispatcher.h).
//
// Contract: onBegan answers true to claim the touch; the claimed touch's moves, end and
// cancellation then come to this listener alone. A disabled listener is offered nothing and
// receives nothing (a touch it owns stays its own, so it does not pass to others). Enabling is
// the caller's flag only: entering or leaving the scene does not change it. The listener
// detaches when the node is cleaned up or removeTouchListener is called; until then the node
// holds it.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

class TouchListener : public Ref {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }
    // The node it is attached to, or nullptr.
    Node* node() const { return _node; }

private:
    friend class Node;
    bool _enabled = true;
    Node* _node = nullptr;
};

}  // namespace engine
