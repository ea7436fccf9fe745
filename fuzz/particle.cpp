// Fuzz target for the particle file reader: any bytes give a usable definition or one log
// line and nothing, never a crash; a definition read can be simulated within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/particle/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto config = engine::parseParticleFile(text, "fuzz.plist");
    if (!config) return 0;
    if (config->maxParticles < 1 || !(config->life > 0) || config->emissionRate < 0) std::abort();
    engine::ParticleEmitter emitter(config);
    for (int i = 0; i < 8; ++i) {
        emitter.update(0.1, {0, 0});
        if (emitter.particles().size() > static_cast<size_t>(config->maxParticles)) std::abort();
    }
    return 0;
}
