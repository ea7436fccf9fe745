// What the two pickups, jewels (Item) and power-ups (Tool), share: the kind a name stands
// for, the picture (the kind's frame animation of the battle animation set, looped for ever)
// with boxes of its size, and the clearing when the pickup goes back to the pool.
#pragma once

#include <initializer_list>
#include <string>

#include "objects/Object.h"

// A kind's name and the subtype it stands for.
struct PickupKind {
    const char* name;
    int subType;
};

// Sets the subtype `kind` stands for among `kinds` (else one log line, "[who:init]: ", the
// `unknown` word and the name), replaces the picture with the kind's animation and sizes the
// boxes to it.
void startPickup(Object& pickup, const std::string& kind, std::initializer_list<PickupKind> kinds,
                 const char* who, const char* unknown);
// Stops the pickup's node actions (a pending delayed start included) and removes its picture.
void clearPickup(Object& pickup);

// The sprite playing a battle animation (by name) looped for ever from its first frame, or an
// empty sprite with one log line (tagged with `who`) when the animation is not in the cache.
engine::RefPtr<engine::Node> makePickupPicture(const std::string& animation, const char* who);
