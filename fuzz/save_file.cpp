// Fuzzes the save-file reader: any content gives a record or nothing, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "SignedSaveFile.h"
#include "config/Config.h"
#include "config/PlayerRecord.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view content(reinterpret_cast<const char*>(data), size);
    auto record = SignedSaveFile::decode(content, SAVE_DIGEST_KEY);
    if (record) {
        PlayerRecord r = recordFromJson(*record);
        (void)recordToJson(r);
    }
    return 0;
}
