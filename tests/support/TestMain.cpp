// The test programs' main: the file system set up over this build's resources (the generated
// res/, then the source tree's), the way an application sets it up, then every test.
#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::FileSystemSetup setup;
    setup.resourceRoots = {SHOOTER_GEN_RES_DIR, SHOOTER_SOURCE_RES_DIR};
    engine::FileSystem::instance().setUp(std::move(setup));
    return RUN_ALL_TESTS();
}
