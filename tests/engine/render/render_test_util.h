// Shared by the drawing tests: a temporary resource root with pictures and sheets written on
// the fly, and clean caches before and after each test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform_test_util.h"
#include "engine/core/MainQueue.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "tests/support/Pictures.h"

namespace render_test {

// One frame of a sheet written by SheetWriter.
struct FrameSpec {
    // Used only as the frame's key in the sheet list; writePng ignores it.
    std::string name;
    // Pixels from the top left corner of the image, as SDL counts them.
    int x, y, w, h;
    engine::Rgba8 color;
};

// Writes a PNG of the given size: transparent, each frame's rectangle filled with its colour.
inline bool writePng(const std::string& path, int w, int h, const std::vector<FrameSpec>& fills) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    // Pixels outside every frame keep alpha 0, so a frame cut out at the wrong place shows up as
    // missing colour.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const FrameSpec& f : fills) {
        SDL_Rect r{f.x, f.y, f.w, f.h};
        // SDL_FillRect writes without blending and clips to the surface: alpha is stored as given,
        // and where frames overlap the later one wins.
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Builds a format 2 frame list with no trimming or rotation. A frame at 2,3 of size 4x5 gets frame
// {{2,3},{4,5}}, offset {0,0} and sourceSize {4,5}. Names are inserted verbatim, so they must hold
// no XML markup characters.
inline std::string sheetXml(const std::string& image, int w, int h,
                            const std::vector<FrameSpec>& frames) {
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>frames</key><dict>\n";
    for (const FrameSpec& f : frames) {
        x += "<key>" + f.name + "</key><dict><key>frame</key><string>{{" + std::to_string(f.x) +
             "," + std::to_string(f.y) + "},{" + std::to_string(f.w) + "," + std::to_string(f.h) +
             "}}</string><key>offset</key><string>{0,0}</string>" +
             "<key>rotated</key><false/><key>sourceSize</key><string>{" + std::to_string(f.w) +
             "," + std::to_string(f.h) + "}</string></dict>\n";
    }
    x += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>" +
         image + "</string><key>size</key><string>{" + std::to_string(w) + "," + std::to_string(h) +
         "}</string></dict>\n</dict></plist>\n";
    return x;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileSystem::instance().setResourceRoots({root.path()});
        resetCaches();
    }
    void TearDown() override {
        engine::Renderer::setCurrent(nullptr);
        resetCaches();
        engine::FileSystem::instance().resetResourceRoots();
    }
    // The order matters: running loads finish first, then the drain runs what is queued for the
    // main thread, and the clears come last so that nothing those callbacks store is left behind.
    static void resetCaches() {
        engine::TextureStore::instance().waitForAsyncLoads();
        engine::drainMainQueue();
        engine::AnimationStore::instance().clear();
        engine::FrameCache::instance().clear();
        engine::TextureStore::instance().clear();
    }

    // A sheet "<name>.plist" + "<name>.png" below the root (name without "res/").
    void putSheet(const std::string& name, int w, int h, const std::vector<FrameSpec>& frames) {
        // "image/map/1" gives "1". Without a slash, npos + 1 wraps to 0 and the whole name is
        // kept.
        std::string base = name.substr(name.find_last_of('/') + 1);
        root.put(name + ".plist", sheetXml(base + ".png", w, h, frames));
        // A failed ASSERT here returns from this helper only; the calling test runs on, already
        // marked as failed.
        ASSERT_TRUE(writePng(root.file(name + ".png"), w, h, frames));
    }
    void putPng(const std::string& name, int w, int h, const std::vector<FrameSpec>& fills) {
        // IMG_SavePNG creates no folders, so root.put goes first; its empty file is then
        // overwritten.
        root.put(name, "");
        ASSERT_TRUE(writePng(root.file(name), w, h, fills));
    }

    platform_test::TempDir root;
};

using engine::test::pixelAt;

}  // namespace render_test
