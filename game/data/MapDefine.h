// The backdrop table: each map id ("1".."5") to its strips of images, front strip first.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One image of a strip: a frame of a loaded sheet, its bottom edge at height y.
struct MapImage {
    std::string path;
    float y = 0;
};

// A strip: images laid left to right with a random gap of minspace..maxspace between them
// (no gap unless minspace < maxspace).
struct MapStrip {
    int minspace = 0;
    int maxspace = 0;
    std::vector<MapImage> image;
};

using MapStrips = std::vector<MapStrip>;
using MapTable = std::map<std::string, MapStrips, std::less<>>;

namespace MapDefine {
// The strips of a map id, or nullptr when the table has none.
const MapStrips* find(std::string_view id);
// The whole table, built on first use and never changed.
const MapTable& all();
}  // namespace MapDefine
