// The wall clock in whole seconds (Unix time), which the global time scale never slows.
//
// Contract: wallSeconds() reads the system clock unless a test has pinned it with
// setWallSeconds(); advanceWallSeconds() moves a pinned clock on; clearWallSeconds() goes
// back to the system clock. The main loop never reads it.
#pragma once

#include <cstdint>

namespace engine {

int64_t wallSeconds();
void setWallSeconds(int64_t seconds);
void advanceWallSeconds(int64_t seconds);
void clearWallSeconds();

}  // namespace engine
