// Every sheet the resource generator writes reads without a log line, and each frame lies
// inside its sheet's picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/FrameCache.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureStore.h"

using namespace engine;

namespace {

// Walks the generated resource folder, parses each sheet plist directly and loads it again through
// the frame cache, then compares every frame's area with the size of its picture. The direct parse
// supplies the frame list and the rotated flag, the cache supplies the texture. The test is
// skipped when the folder is absent.
TEST(GeneratedSheets, ReadCleanlyWithFramesInsideTheirPictures) {
    namespace fs = std::filesystem;
    const fs::path root = SHOOTER_GEN_RES_DIR;
    if (!fs::exists(root)) GTEST_SKIP() << "no generated resources";
    FileSystem::instance().resetResourceRoots();
    int sheets = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".plist") continue;
        std::string name = "res/" + fs::relative(e.path(), root).generic_string();
        auto text = FileSystem::instance().readResource(name);
        ASSERT_TRUE(text) << name;
        if (text->find("<key>frames</key>") == std::string::npos) continue;  // particles
        LogCapture logs;
        auto sheet = parseSpriteSheet(*text, name);
        ASSERT_TRUE(sheet) << name;
        ASSERT_TRUE(FrameCache::instance().addSheet(name)) << name;
        // Covers both the parse and the load; the message with front() is built only on failure,
        // when a line exists.
        EXPECT_TRUE(logs.lines().empty()) << name << ": " << logs.lines().front();
        ASSERT_FALSE(sheet->frames.empty()) << name;
        for (const SheetFrame& f : sheet->frames) {
            RefPtr<Frame> frame = FrameCache::instance().frame(f.name);
            ASSERT_TRUE(frame) << name << " " << f.name;
            Size pic = frame->texture()->size();
            // A rotated frame lies on its side in the picture: 40 x 20 takes up 20 x 40.
            float w = f.rotated ? f.rect.size.height : f.rect.size.width;
            float h = f.rotated ? f.rect.size.width : f.rect.size.height;
            EXPECT_LE(f.rect.minX() + w, pic.width) << name << " " << f.name;
            EXPECT_LE(f.rect.minY() + h, pic.height) << name << " " << f.name;
        }
        // Dropped before the next sheet, so a frame name shared by two sheets is not answered by
        // the wrong one.
        FrameCache::instance().removeSheet(name);
        ++sheets;
    }
    // A folder without a single frame sheet fails here instead of passing unchecked.
    EXPECT_GT(sheets, 0);
    FrameCache::instance().clear();
    TextureStore::instance().clear();
}

}  // namespace
