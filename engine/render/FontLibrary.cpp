// Font lookup with fontconfig, fonts opened with SDL_ttf.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool isTrueTypeFile(const std::string& f) {
    std::string ext = f.size() > 4 ? f.substr(f.size() - 4) : "";
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// The best installed font for Simplified Chinese that really has Chinese glyphs.
std::string lookUpCjkFont() {
    std::string found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
    if (set) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* file = nullptr;
            FcCharSet* chars = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
            // 中 and 金: a font without them cannot show the game's text.
            if (!FcCharSetHasChar(chars, 0x4E2D) || !FcCharSetHasChar(chars, 0x91D1)) continue;
            std::string f = reinterpret_cast<const char*>(file);
            if (isTrueTypeFile(f)) found = f;
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    return found;
}

// The lookup is the only use of fontconfig: its configuration and caches are freed right
// after, so that nothing of it is left at exit (leak checkers would report it).
std::string findCjkFont() {
    if (!FcInit()) return {};
    std::string found = lookUpCjkFont();
    FcFini();
    return found;
}

}  // namespace

FontLibrary& FontLibrary::instance() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { closeAll(); }

void FontLibrary::closeAll() {
    for (auto& [key, f] : _fonts) TTF_CloseFont(f);
    _fonts.clear();
}

const std::string& FontLibrary::fontFile() {
    if (!_looked) {
        _looked = true;
        _file = findCjkFont();
        if (_file.empty())
            log("[FontLibrary]: no CJK TrueType font installed; text will not show");
        else
            log("[FontLibrary]: system font", _file);
    }
    return _file;
}

void FontLibrary::setFontFile(std::string path) {
    closeAll();
    _looked = true;
    _file = std::move(path);
}

TTF_Font* FontLibrary::font(std::string_view, int size, int outline) {
    if (size <= 0) return nullptr;
    size = std::min(size, 512);
    outline = std::clamp(outline, 0, 64);
    auto it = _fonts.find({size, outline});
    if (it != _fonts.end()) return it->second;
    const std::string& file = fontFile();
    if (file.empty()) return nullptr;
    if (!_ttfReady) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            log("[FontLibrary]: cannot start SDL_ttf", TTF_GetError());
            _file.clear();
            return nullptr;
        }
        _ttfReady = true;
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        log("[FontLibrary]: cannot open font", file, TTF_GetError());
        _file.clear();
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    _fonts[{size, outline}] = f;
    return f;
}

}  // namespace engine
