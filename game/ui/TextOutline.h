// The dark outline that small texts over battle art carry, so they read over bright bullets,
// clouds and effects.
#pragma once

#include "engine/scene/Label.h"

// A deep teal: dark against the pale texts, yet it stands out from the navy of the backdrops
// and panels (an outline in the navy itself vanishes there).
inline constexpr engine::Rgba8 TEXT_OUTLINE_COLOUR{0, 62, 84, 255};

inline void outlineText(engine::Label& label, float width = 2) {
    label.setOutline(TEXT_OUTLINE_COLOUR, width);
}
