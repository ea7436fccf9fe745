// Fuzz target for the layout reader: any bytes give a description tree or one log line and
// nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/LayoutReader.h"

namespace {

int depthOf(const engine::WidgetDesc& w) {
    int deepest = 0;
    for (const engine::WidgetDesc& c : w.children) {
        int d = depthOf(c);
        if (d > deepest) deepest = d;
    }
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto layout = engine::parseLayout(text, "fuzz.ExportJson");
    if (!layout) return 0;
    if (depthOf(layout->root) > engine::kMaxLayoutDepth) std::abort();
    return 0;
}
