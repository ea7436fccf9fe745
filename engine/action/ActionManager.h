// Steps the actions of running nodes once per frame.
//
// Contract: the manager keeps a list of the running nodes that have actions (nodes join when
// they enter or run an action while running, and leave when they exit). tick(dt) steps each
// listed node's started actions in the order they were run, each inside the error boundary
// and with the node held alive. Actions run during a tick, and nodes that join during it,
// are first stepped in the next tick. A node that leaves the running scene during its own
// step is stepped no further.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    void tick(double dt);
    // The number of the last tick begun (0 before the first).
    uint64_t tickCount() const { return _tick; }
    size_t targetCount() const;

private:
    friend class Node;
    void addTarget(Node* node);
    void removeTarget(Node* node);
    void compact();

    std::vector<Node*> _targets;
    uint64_t _tick = 0;
    bool _ticking = false;
    bool _dirty = false;
};

}  // namespace engine
