// The crash-reporter slot.
#include "engine/platform/CrashReporter.h"

namespace engine {
namespace {
CrashReporter& hook() {
    static CrashReporter h;
    return h;
}
}  // namespace

void setCrashReporter(CrashReporter reporter) { hook() = std::move(reporter); }

bool hasCrashReporter() { return static_cast<bool>(hook()); }

bool reportCrash(const std::string& error, const std::string& trace) {
    if (!hook()) return false;
    // A hook that replaces itself while it runs must not destroy the function being called.
    CrashReporter running = hook();
    running(error, trace);
    return true;
}

}  // namespace engine
