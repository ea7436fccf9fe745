// Weak-handle bookkeeping for Ref.
#include "engine/core/Ref.h"

namespace engine {

// The weak block is shared by the object and its WeakPtrs; whichever side lets go last frees it.
Ref::~Ref() {
    if (_weak) {
        _weak->alive = false;
        if (_weak->weakRefs == 0) delete _weak;
    }
}

void Ref::dropWeak(WeakBlock* block) {
    if (--block->weakRefs == 0 && !block->alive) delete block;
}

Ref::WeakBlock* Ref::weakBlock() {
    if (!_weak) _weak = new WeakBlock();
    return _weak;
}

}  // namespace engine
