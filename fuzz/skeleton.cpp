// Fuzz target for the armature file reader: any bytes give a consistent armature or one log
// line and nothing, never a crash; what is read can be played.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace {

struct Quiet : engine::SkeletonPlayer::Listener {
    int calls = 0;
    void onFrameEvent(const std::string&, const std::string&, int) override { ++calls; }
    void onComplete(const std::string&) override { ++calls; }
};

// Draw order and tracks are matched to bones by position, so their sizes must equal the bone
// count.
void check(const engine::ArmatureData& arm) {
    const size_t bones = arm.bones.size();
    if (arm.drawOrder.size() != bones) std::abort();
    for (size_t i = 0; i < bones; ++i) {
        const engine::BoneData& b = arm.bones[i];
        // A parent must come before its child: bone 2 may name -1, 0 or 1. That rules out cycles
        // and lets one forward pass reach parents first. The cast keeps -1 from turning into a
        // huge unsigned number.
        if (b.parent >= static_cast<int>(i) || b.parent < -1) std::abort();
        if (b.display < -1 || b.display >= static_cast<int>(b.displays.size())) std::abort();
    }
    for (const engine::MovementData& m : arm.movements) {
        // The form !(fps > 0) also catches NaN, which fps <= 0 would let pass.
        if (m.frames < 1 || !(m.fps > 0) || m.tracks.size() != bones) std::abort();
        // Keys must strictly rise within 0 to frames, both ends included. With 10 frames, 0, 5, 10
        // passes and 0, 5, 5 aborts.
        for (const auto& keys : m.tracks)
            for (size_t k = 0; k < keys.size(); ++k)
                if (keys[k].frame < 0 || keys[k].frame > m.frames ||
                    (k > 0 && keys[k].frame <= keys[k - 1].frame))
                    std::abort();
        for (const engine::FrameEventData& e : m.events)
            if (e.frame < 0 || e.frame > m.frames) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto arm = engine::parseArmatureFile(text, "fuzz.ExportJson");
    if (!arm) return 0;
    check(*arm);
    engine::SkeletonPlayer anim(arm);
    Quiet listener;
    // One player serves every movement, so each play() after the first also tests switching away
    // from a movement already advanced.
    for (const engine::MovementData& m : arm->movements) {
        anim.play(m.name, engine::PlayMode::Looped);
        for (int i = 0; i < 4; ++i) {
            anim.advance(0.37, listener);
            for (size_t b = 0; b < arm->bones.size(); ++b) (void)anim.pose(static_cast<int>(b));
        }
    }
    return 0;
}
