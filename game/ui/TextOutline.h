// The dark outline that small texts over battle art carry, so they read over bright bullets,
// clouds and effects.
#pragma once

#include "engine/scene/Label.h"

// The backdrops' navy, nearly opaque.
inline constexpr engine::Rgba8 TEXT_OUTLINE_COLOUR{11, 16, 48, 230};

inline void outlineText(engine::Label& label, float width = 2) {
    label.setOutline(TEXT_OUTLINE_COLOUR, width);
}
