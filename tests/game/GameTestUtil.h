// Helpers shared by the game tests: a temporary folder that removes itself, file reads, and a
// second process holding the save file's lock.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/LockHolder.h"
#include "tests/support/TempDir.h"

namespace game_test {

using test_support::LockHolder;
using test_support::slurp;
using test_support::TempDir;

// A file of the test data folder: SHOOTER_TEST_DATA, else tests/data beside the source res/.
inline std::string testData(const std::string& name) {
    const char* dir = std::getenv("SHOOTER_TEST_DATA");
    std::string base = dir ? dir : std::string(SHOOTER_SOURCE_RES_DIR) + "/../tests/data";
    return base + "/" + name;
}

}  // namespace game_test
