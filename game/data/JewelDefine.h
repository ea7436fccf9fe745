// The jewel drop sets: how many jewels of each colour an enemy leaves at its death, by the
// set its monster row names ("small", "middle", "big").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Jewel kind ("jewel_yellow", "jewel_green", "jewel_blue") and how many of it.
using JewelDropSet = std::vector<std::pair<std::string, int>>;

namespace JewelDefine {
// The set of that name, or nullptr when there is none.
const JewelDropSet* find(std::string_view name);
}  // namespace JewelDefine
