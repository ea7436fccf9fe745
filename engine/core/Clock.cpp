// System wall clock with a test override.
#include "engine/core/Clock.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {
// Readings come from the system clock until an optional override holds a value, which then stays
// frozen.
std::optional<int64_t> g_pinned;
}

int64_t wallSeconds() {
    if (g_pinned) return *g_pinned;
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void setWallSeconds(int64_t seconds) { g_pinned = seconds; }

// Also pins a clock that was running, at now plus `seconds`.
void advanceWallSeconds(int64_t seconds) { g_pinned = wallSeconds() + seconds; }

void clearWallSeconds() { g_pinned.reset(); }

}  // namespace engine
