// The three jewel drop sets.
#include "data/JewelDefine.h"

#include <map>

namespace JewelDefine {

// Looks up a jewel drop set by exact name in a static map, whose transparent comparison takes the
// string_view without building a string; an unknown name gives null.
const JewelDropSet* find(std::string_view name) {
    static const std::map<std::string, JewelDropSet, std::less<>> sets = {
        {"small", {{"jewel_yellow", 1}, {"jewel_green", 2}, {"jewel_blue", 2}}},
        {"middle", {{"jewel_yellow", 3}, {"jewel_green", 3}, {"jewel_blue", 2}}},
        {"big", {{"jewel_yellow", 8}, {"jewel_green", 5}, {"jewel_blue", 8}}},
    };
    auto it = sets.find(name);
    return it == sets.end() ? nullptr : &it->second;
}

}  // namespace JewelDefine
