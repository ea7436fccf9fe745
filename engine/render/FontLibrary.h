// System fonts: every font name a layout or label asks for (the default "" included) maps to
// one installed CJK-capable TrueType font found with fontconfig.
//
// Contract: the font file is looked up once per run; when there is none, one log line says
// so and text renders as nothing (size 0). Open fonts are kept per pixel size and outline width
// for the run (an outlined face is a face of its own: changing a face's outline drops its
// glyph cache).
// Main thread only; works without a video driver.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    static FontLibrary& instance();

    // The font file every name maps to; "" when none is installed.
    const std::string& fontFile();
    // The font for `name` at `size` pixels, stroked `outline` pixels wide when that is above 0;
    // nullptr when there is no font.
    TTF_Font* font(std::string_view name, int size, int outline = 0);
    // Puts another font file in place of the one found (tests; an empty path means none).
    void setFontFile(std::string path);

    ~FontLibrary();

private:
    FontLibrary() = default;
    void closeAll();

    bool _looked = false;
    bool _ttfReady = false;
    std::string _file;
    std::map<std::pair<int, int>, TTF_Font*> _fonts;  // by (size, outline)
};

}  // namespace engine
