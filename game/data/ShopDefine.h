// The shop's definition: the rows of its gold, power and tool pages (the amount each row
// shows), and three equipment rows that no page shows.
//
// Contract: read-only, built on first use, lives for the whole run. A row's id is its place in
// its list, counted from 1. A power row of number 0 stands for unlimited power.
#pragma once

#include <string>
#include <vector>

struct ShopRow {
    int id = 0;        // the row's place in its list, from 1
    int number = 0;    // the amount shown
    std::string name;  // only the equipment rows carry one
};

struct ShopDefinition {
    std::vector<ShopRow> gold;       // 4000, 10000, 30000
    std::vector<ShopRow> power;      // 20, then 0 (unlimited)
    std::vector<ShopRow> jewel;      // the tool page: 3 kill tools, then 3 shield tools
    std::vector<ShopRow> equipment;  // "equipment1" to "equipment3", shown nowhere
};

namespace ShopDefine {
const ShopDefinition& shopDefine();
}  // namespace ShopDefine
