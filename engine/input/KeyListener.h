// Key codes and a key listener attached to a node.
//
// Contract: key events go to every enabled key listener of the running scene, topmost node
// first (reverse drawing order, hidden nodes included), each inside the error boundary. The
// phone's back key has the code of Escape; on the desktop Escape produces it. Listeners detach
// with their node's cleanup.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// SDL key codes.
using KeyCode = int32_t;
namespace keys {
constexpr KeyCode Escape = 27;
constexpr KeyCode Back = Escape;
constexpr KeyCode Return = 13;
constexpr KeyCode Space = 32;
}  // namespace keys

class KeyListener : public Ref {
public:
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    bool isEnabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }
    Node* node() const { return _node; }

private:
    friend class Node;
    bool _enabled = true;
    Node* _node = nullptr;
};

}  // namespace engine
