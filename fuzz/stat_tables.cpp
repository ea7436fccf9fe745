// Fuzzes the statistics-table loaders: any text gives tables or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/StatisticsTables.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MonsterTable monsters;
    RoleTable roles;
    EquipmentTable weapons, protects;
    parseMonsterTable(text, monsters);
    parseRoleTable(text, roles);
    parseEquipmentTable(text, weapons, protects);
    return 0;
}
