// The platform name, fixed at build time and replaceable by tests.
#include "engine/platform/Platform.h"

namespace engine {
namespace {

const std::string& builtName() {
#if defined(__ANDROID__)
    static const std::string name = "android";
#elif defined(_WIN32)
    static const std::string name = "windows";
#elif defined(__APPLE__)
    static const std::string name = "mac";
#else
    static const std::string name = "linux";
#endif
    return name;
}

std::optional<std::string>& overrideName() {
    static std::optional<std::string> name;
    return name;
}

}  // namespace

const std::string& platformName() { return overrideName() ? *overrideName() : builtName(); }

void setPlatformName(std::optional<std::string> name) { overrideName() = std::move(name); }

}  // namespace engine
