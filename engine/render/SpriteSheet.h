// The frame list of a sprite sheet: an Apple property list whose "frames" dictionary maps
// frame names to { "frame" "{{x,y},{w,h}}" (pixels, top-left origin), optional "offset"
// "{x,y}", "rotated" and "sourceSize" "{w,h}" }, and whose "metadata" dictionary names the
// sheet's image ("textureFileName", beside the list) and its "size".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct SheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;  // zero when the list gives none
};

struct SheetData {
    std::string textureFileName;  // as written; empty when the list names none
    Size size;
    std::vector<SheetFrame> frames;
};

// Reads a frame list. Malformed text gives nothing and one log line naming `sourceName`; a
// single malformed frame is left out with one log line and the rest are kept.
std::optional<SheetData> parseSpriteSheet(std::string_view xml, std::string_view sourceName);

// "{a,b}" and "{{a,b},{c,d}}" as used in the lists; false when the text is not of that form.
bool parsePlistPoint(std::string_view text, float& a, float& b);
bool parsePlistRect(std::string_view text, Rect& rect);

}  // namespace engine
