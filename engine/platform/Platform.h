// The name of the platform the game runs on.
#pragma once

#include <optional>
#include <string>

namespace engine {

// "android" on Android, else "windows", "mac" or "linux" (any other system says "linux"),
// unless a test has set another name.
const std::string& platformName();
// Sets the name platformName() answers; nothing goes back to the one of the build.
void setPlatformName(std::optional<std::string> name);

}  // namespace engine
