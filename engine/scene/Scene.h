// A scene: the root of one screen's tree; the director runs one at a time. Its content size is
// the visible size when made and its anchor (0, 0); it may be moved (a screen shake).
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
};

}  // namespace engine
