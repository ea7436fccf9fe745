// Every font name maps to the one installed CJK font, opened once per size.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"

using namespace engine;

namespace {

TEST(FontLibrary, EveryNameMapsToOneCjkFont) {
    FontLibrary& fonts = FontLibrary::instance();
    if (fonts.fontFile().empty()) GTEST_SKIP() << "no CJK font installed";
    TTF_Font* a = fonts.font("微软雅黑", 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(fonts.font("Arial", 24), a);
    EXPECT_EQ(fonts.font("", 24), a);
    EXPECT_NE(fonts.font("", 22), a);
    EXPECT_EQ(fonts.font("", 0), nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(a, 0x91D1));  // 金
}

}  // namespace
