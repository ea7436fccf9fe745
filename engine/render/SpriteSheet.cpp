// Sprite sheet frame lists.
#include "engine/render/SpriteSheet.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Plist.h"

namespace engine {
namespace {

// Reads the numbers of a brace form such as "{{1,2},{3,4}}" into out[0..n), checking that
// the braces match `shape` ("{n,n}" or "{{n,n},{n,n}}") with blanks allowed anywhere.
bool readBraced(std::string_view text, std::string_view shape, float* out, int n) {
    size_t i = 0;
    int got = 0;
    auto skipBlanks = [&] {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
            ++i;
    };
    // The shape drives the scan: each 'n' takes one number, any other character must match
    // exactly. For "{ 1, -2 }" against "{n,n}", blanks are skipped before each shape character, so
    // 1 and -2 land in out[0] and out[1].
    for (char want : shape) {
        skipBlanks();
        if (want == 'n') {
            if (got >= n || i >= text.size()) return false;
            std::string num;
            // Gathers every character a number could hold and leaves the grammar to strtod, so
            // "1-2" is taken whole here and refused below because strtod stops at the '-'.
            while (i < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '-' ||
                    text[i] == '+' || text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
                num += text[i++];
            if (num.empty() || num.size() > 40) return false;
            char* end = nullptr;
            double v = std::strtod(num.c_str(), &end);
            // An unparsed tail, an overflow such as "1e999" (infinite) or a magnitude above 1e7
            // fails the whole text. Numbers already stored in `out` stay there.
            if (*end || !std::isfinite(v) || std::fabs(v) > 1e7) return false;
            out[got++] = float(v);
        } else {
            if (i >= text.size() || text[i] != want) return false;
            ++i;
        }
    }
    skipBlanks();
    // Text left over after the last brace, as in "{1,2}x", is a failure too.
    return i == text.size() && got == n;
}

}  // namespace

bool parsePlistPoint(std::string_view text, float& a, float& b) {
    // Read into a local first, so that a and b keep their old values when the text is malformed.
    float v[2];
    if (!readBraced(text, "{n,n}", v, 2)) return false;
    a = v[0];
    b = v[1];
    return true;
}

bool parsePlistRect(std::string_view text, Rect& rect) {
    float v[4];
    if (!readBraced(text, "{{n,n},{n,n}}", v, 4)) return false;
    rect = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

std::optional<SheetData> parseSpriteSheet(std::string_view xml, std::string_view sourceName) {
    std::string why;
    std::optional<PlistValue> root = parsePlist(xml, &why);
    const PlistValue* frames = nullptr;
    if (root) {
        frames = root->get("frames");
        if (!root->isDict())
            why = "the root is not a dictionary";
        else if (!frames || !frames->isDict())
            why = "no \"frames\" dictionary";
    }
    // One test covers both failures: parsePlist fills `why` when it gives nothing, and the checks
    // above fill it for a wrong layout. Past this point `root` and `frames` can be dereferenced.
    if (!why.empty()) {
        log("[SpriteSheet]: cannot read sheet", sourceName, why);
        return std::nullopt;
    }

    SheetData sheet;
    if (const PlistValue* meta = root->get("metadata")) {
        if (const PlistValue* t = meta->get("textureFileName"))
            sheet.textureFileName = std::string(t->str());
        // The result is ignored on purpose of tolerance: a malformed size leaves sheet.size as it
        // was and the sheet is still read.
        if (const PlistValue* s = meta->get("size"))
            parsePlistPoint(s->str(), sheet.size.width, sheet.size.height);
    }
    sheet.frames.reserve(frames->dict.size());
    for (const auto& [name, def] : frames->dict) {
        SheetFrame f;
        f.name = name;
        const PlistValue* rect = def.get("frame");
        // The rectangle is required and may not be negative; a zero width or height passes.
        bool ok = rect && parsePlistRect(rect->str(), f.rect) && f.rect.origin.x >= 0 &&
                  f.rect.origin.y >= 0 && f.rect.size.width >= 0 && f.rect.size.height >= 0;
        if (ok) {
            // An absent offset keeps its default, but one that is present and malformed rejects
            // the frame. Negative offsets are accepted.
            if (const PlistValue* o = def.get("offset"))
                ok = parsePlistPoint(o->str(), f.offset.x, f.offset.y);
        }
        if (ok) {
            if (const PlistValue* s = def.get("sourceSize"))
                ok = parsePlistPoint(s->str(), f.sourceSize.width, f.sourceSize.height) &&
                     f.sourceSize.width >= 0 && f.sourceSize.height >= 0;
        }
        if (const PlistValue* r = def.get("rotated")) f.rotated = r->flag();
        if (!ok || name.empty()) {
            log("[SpriteSheet]: bad frame", sourceName, name);
            // Skips only this entry, so `frames` can end up shorter than the dictionary, in file
            // order.
            continue;
        }
        sheet.frames.push_back(std::move(f));
    }
    return sheet;
}

}  // namespace engine
