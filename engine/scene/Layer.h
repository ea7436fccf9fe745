// A layer: a full-screen container (content size = the visible size when made, anchor (0, 0)).
// It has no hit area and takes no touches of its own; attach a TouchListener for that.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
};

}  // namespace engine
