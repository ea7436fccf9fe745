// The five backdrops: each one strip of three copies of its map picture, without gaps.
#include "data/MapDefine.h"

namespace MapDefine {

const MapTable& all() {
    static const MapTable table = [] {
        MapTable t;
        for (int i = 1; i <= 5; ++i) {
            std::string frame = "map_" + std::to_string(i) + ".png";
            t[std::to_string(i)] = {MapStrip{0, 0, {{frame, 0}, {frame, 0}, {frame, 0}}}};
        }
        return t;
    }();
    return table;
}

const MapStrips* find(std::string_view id) {
    auto it = all().find(id);
    return it == all().end() ? nullptr : &it->second;
}

}  // namespace MapDefine
