// Fuzz target for the sprite-sheet reader: any bytes give a frame list or nothing (with one
// log line), never a crash; every frame read has a finite, non-negative rectangle, and adding
// the text to the frame cache headless gives exactly the frames read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture logs;
    auto sheet = engine::parseSpriteSheet(text, "fuzz.plist");
    if (!sheet) {
        if (logs.lines().size() != 1) std::abort();
        return 0;
    }
    for (const engine::SheetFrame& f : sheet->frames) {
        const engine::Rect& r = f.rect;
        if (!std::isfinite(r.origin.x) || !std::isfinite(r.origin.y) ||
            !std::isfinite(r.size.width) || !std::isfinite(r.size.height) || r.size.width < 0 ||
            r.size.height < 0 || f.name.empty())
            std::abort();
    }
    engine::FrameCache& cache = engine::FrameCache::instance();
    cache.clear();
    // Without a resource root the image is missing: frames are added all the same.
    if (!cache.addSheetText(text, "fuzz.plist", "fuzz-missing-image.png")) std::abort();
    for (const engine::SheetFrame& f : sheet->frames)
        if (!cache.frame(f.name)) std::abort();
    cache.clear();
    return 0;
}
