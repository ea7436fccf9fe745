// The fighter-resource table: every fighter model's skeletal animation, boxes, movement names,
// shoot positions, hangar pose, skins and (hero models) per-level bullet tracks.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/TrackDefine.h"
#include "engine/core/Geometry.h"

// A box before the fighter's scale. For `boundingbox`, (x, y) is where the skeleton sits inside
// the fighter's node (relative to its centre) and (width, height) the bounding box; for
// `collisionbox`, (x, y) is the collision box's centre offset.
struct FighterBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// Movement names of the skeleton.
struct FighterAnimation {
    std::string default_{};         // the movement `default`: played looped when nothing else is
    std::string shoot{};            // hero: looped while firing; enemy: played once per volley
    std::vector<std::string> list;  // the skeleton's movements (informative, not read)
};

// A skin: a sprite sheet to load and the bones whose pictures it replaces.
struct FighterSkin {
    std::string image;  // sheet base path (".plist"/".png" added)
    std::map<std::string, std::string, std::less<>> bones{};  // bone name → replacing frame name
};

// One map per fire-power level 1 to 4: shoot-position name → track ids.
using TrackLevels = std::vector<ShootTracks>;

struct FighterResource {
    std::string id{};      // equals its key; a fighter keeps it as `_resId`
    std::string res{};     // "res/animation/NAME/NAME.ExportJson"
    std::string armature;  // the skeleton's name in that file (equals NAME)
    FighterBox boundingbox{};
    FighterBox collisionbox{};
    FighterAnimation animation{};
    std::map<std::string, engine::Vec2, std::less<>> shootPos{};  // before scale, from the centre
    engine::Vec2 showPos{};                                       // hangar preview offset
    float scale = 1;                                              // hangar preview scale
    std::optional<TrackLevels> role_track{};  // hero models: main tracks of levels 1-4
    std::optional<TrackLevels> wing_track;    // hero models: each wing's tracks of levels 1-4 (the
                                              // position names are not used)
    std::map<std::string, FighterSkin, std::less<>> skins{};  // empty: the model takes no skins
};

using FighterTable = std::map<std::string, FighterResource, std::less<>>;

namespace FighterDefine {
// The resource of an id, or nullptr when the table has none.
const FighterResource* find(std::string_view id);
// The whole table, built on first use and never changed. Its rows name every skeleton
// (`armature`) and skin sheet the battle loads, so the resource generator can walk it.
const FighterTable& all();
}  // namespace FighterDefine
