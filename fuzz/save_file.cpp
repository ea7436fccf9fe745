// Fuzzes the save-file reader: any content gives a record or nothing, never a crash or a hang,
// and every number of a record read is inside its range, every star under a level and every
// mail of a known award, as many as emailNum says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"
#include "data/EmailAward.h"
#include "data/LevelDefine.h"
#include "engine/core/Log.h"

namespace {

bool inRange(const PlayerRecord& r) {
    auto count = [](std::int64_t v) { return v >= 0 && v <= kMaxRecordCount; };
    auto amount = [](std::int64_t v) { return v >= 0 && v <= kMaxRecordAmount; };
    bool ok = amount(r.gold) && amount(r.jewel) && amount(r.oldTime) && count(r.power) &&
              count(r.maxPower) && r.powerRecoverTime >= 1 && count(r.emailNum) &&
              r.unlockLevel >= 1 && r.unlockLevel <= 21 && count(r.gameCount.enterGameTime);
    for (const auto& [level, stars] : r.MapStarLevel)
        ok = ok && stars >= 0 && stars <= 3 && LevelDefine::find(level);
    for (int id : r.emailRewardList) ok = ok && findMailAward(id);
    ok = ok && r.emailNum == static_cast<int>(r.emailRewardList.size());
    for (const auto& [key, stock] : r.toolOwnedList) ok = ok && count(stock.num);
    for (const auto* list : {&r.roleOwnedList, &r.weaponOwnedList, &r.protectOwnedList})
        for (const auto& [id, owned] : *list) ok = ok && owned.level >= 1 && count(owned.level);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only; the comma expression makes the call and
    // then yields true.
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view content(reinterpret_cast<const char*>(data), size);
    auto record = SignedSaveFile::decode(content, SAVE_DIGEST_KEY);
    if (record) {
        PlayerRecord r = recordFromJson(*record);
        // Writing the record back is tried only for one that passed the range check.
        if (!inRange(r)) std::abort();
        (void)recordToJson(r);
    }
    return 0;
}
