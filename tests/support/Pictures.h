// Pictures drawn by the tests: saving the harness's frame, with a copy kept for a person to look
// at, and reading one pixel of a PNG back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Geometry.h"
#include "tests/support/Harness.h"

namespace engine::test {

// Saves the harness's screen at `png`, and a copy under the same file name in
// SHOOTER_SCREENSHOT_DIR when that is set. False when the screen could not be saved.
inline bool saveScreenshot(Harness& h, const std::string& png) {
    const bool saved = h.app().saveScreenshot(png);
    if (const char* keep = std::getenv("SHOOTER_SCREENSHOT_DIR")) {
        std::error_code ec;
        std::filesystem::copy_file(
            png, std::string(keep) + "/" + std::filesystem::path(png).filename().string(),
            std::filesystem::copy_options::overwrite_existing, ec);
    }
    return saved;
}

// The colour of one pixel of a PNG file (x right, y down), or all zero when unreadable.
inline Rgba8 pixelAt(const std::string& png, int x, int y) {
    Rgba8 c{0, 0, 0, 0};
    SDL_Surface* s = IMG_Load(png.c_str());
    if (!s) return c;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) return c;
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        c = {p[0], p[1], p[2], p[3]};
    }
    SDL_FreeSurface(rgba);
    return c;
}

}  // namespace engine::test
