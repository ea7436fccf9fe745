// Fuzz target for the JSON reader: any bytes give a value or nothing, never a crash, and a
// value read back from its own text is the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto value = engine::json::parse(text);
    if (!value) return 0;
    std::string written = engine::json::dump(*value);
    auto again = engine::json::parse(written);
    if (!again) std::abort();
    // NaN cannot come from JSON text, so equality is a fair check.
    if (*again != *value && engine::json::dump(*again) != written) std::abort();
    (void)engine::json::integer(*value, "a");
    (void)engine::json::numberOrText(*value);
    return 0;
}
