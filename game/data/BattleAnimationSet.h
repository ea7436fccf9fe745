// The battle's shared frame animations (jewels, tool pickups, hurt flash, explosions, the angry
// boss's spark and lightning): built from the loaded sheets into the engine's named animation
// cache, each with the name of its first frame, from which users make the sprite that plays it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct BattleAnimation {
    std::string name;     // the animation cache's key
    std::string pattern;  // frame names, printf-style ("%d", "%05d")
    int first = 0;        // index of the first frame
    int count = 0;        // number of frames
    double seconds = 0;   // the whole animation; each frame shows seconds / count
    std::string frame;    // the first frame, "#" + name, ready for Sprite::create
};

namespace BattleAnimationSet {
// The ten rows, in table order.
const std::vector<BattleAnimation>& all();
// The row of a name, or nullptr.
const BattleAnimation* find(std::string_view name);
// Builds every animation from the frame cache and stores it under its name, replacing what a
// previous load stored there. A frame missing from the sheets is logged and left out.
void build();
}  // namespace BattleAnimationSet
