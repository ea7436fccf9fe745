// The entries of the tool table.
#include "data/ToolTable.h"

// Returns one constant map built on the first call. Values fill id, name, icon, image and des in
// that order; name and des match in each row, and only "kill" and "protect" have an icon.
const std::map<std::string, ToolInfo>& ToolDefine() {
    static const std::map<std::string, ToolInfo> table{
        {"kill", {"100001", "必杀", "map/tool1.png", "run/tool_kill.png", "必杀"}},
        {"protect", {"100002", "护盾", "map/tool2.png", "run/tool_protect.png", "护盾"}},
        {"upgrade", {"100003", "火力提升", "", "run/tool_upgrade.png", "火力提升"}},
        {"jewel_yellow", {"100004", "黄色钻石", "", "run/jewel_yellow.png", "黄色钻石"}},
        {"jewel_blue", {"100005", "蓝色钻石", "", "run/jewel_blue.png", "蓝色钻石"}},
        {"jewel_green", {"100006", "绿色钻石", "", "run/jewel_green.png", "绿色钻石"}},
    };
    return table;
}
