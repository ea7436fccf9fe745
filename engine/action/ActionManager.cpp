// The list of running nodes with actions; removals leave holes that are swept after a tick.
#include "engine/action/ActionManager.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionManager::addTarget(Node* node) {
    if (node->_targetIndex >= 0) return;
    node->_targetIndex = static_cast<int>(_targets.size());
    _targets.push_back(node);
}

void ActionManager::removeTarget(Node* node) {
    if (node->_targetIndex < 0) return;
    _targets[static_cast<size_t>(node->_targetIndex)] = nullptr;
    node->_targetIndex = -1;
    _dirty = true;
    if (!_ticking) compact();
}

size_t ActionManager::targetCount() const {
    size_t n = 0;
    for (Node* t : _targets) n += t ? 1 : 0;
    return n;
}

void ActionManager::compact() {
    if (!_dirty) return;
    size_t out = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        Node* t = _targets[i];
        if (!t) continue;
        t->_targetIndex = static_cast<int>(out);
        _targets[out++] = t;
    }
    _targets.resize(out);
    _dirty = false;
}

void ActionManager::tick(double dt) {
    if (_ticking) return;
    ++_tick;
    _ticking = true;
    // Nodes that join during the tick are appended past `count` and wait for the next one.
    const size_t count = _targets.size();
    for (size_t i = 0; i < count; ++i) {
        Node* t = _targets[i];
        if (!t) continue;
        RefPtr<Node> hold(t);
        t->stepActions(dt, _tick);
        if (t->_targetIndex >= 0 && !t->hasLiveActions()) removeTarget(t);
    }
    _ticking = false;
    compact();
}

}  // namespace engine
