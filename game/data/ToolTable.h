// The built-in tool table: the battle's tools and jewels, keyed by the names that the battle,
// the player record, the animations and the rewards share.
#pragma once

#include <map>
#include <string>

struct ToolInfo {
    std::string id;
    std::string name;
    std::string icon;   // frame shown for a tool reward ("" when it has none)
    std::string image;  // frame of the pickup in battle
    std::string des;
};

// The built-in tool table, keyed "kill", "protect", "upgrade", "jewel_yellow", "jewel_blue",
// "jewel_green". (Named apart from the pickup class Tool.)
const std::map<std::string, ToolInfo>& ToolDefine();
