// The fly-up of one paid reward: its picture with "x" and the amount beside it, popping up at
// the screen's centre, rising and fading, then removing itself.
#pragma once

#include <string>

namespace engine {
class Node;
}

// Adds the fly-up to `parent` at z-order `z`: after `delay` seconds it scales from 0 to 1 in
// 0.2 s, moves up by 50 in 0.3 s, fades out in 0.1 s and removes itself (its actions end with
// the parent). Returns the picture's node (nullptr without a parent).
engine::Node* RewardFlyUp(engine::Node* parent, int z, const std::string& frame, long long amount,
                          double delay = 0);
