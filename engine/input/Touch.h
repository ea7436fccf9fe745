// One finger on the screen, in design space (y up), as the dispatchers hand it out.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// Widget touch phases use these numbers: began 0, moved 1, ended 2, cancelled 3.
enum class TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

struct Touch {
    int id = 0;          // the mouse is finger 0
    Vec2 location;       // now, in design (world) space
    Vec2 previous;       // at the previous event of this touch
    Vec2 start;          // where it began
};

}  // namespace engine
