// Frame animations and their cache.
#include "engine/render/Animation.h"

#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"

namespace engine {

// Builds animations from ready frames or from numbered frame names, and keeps them by name.
// fromPattern has formatFrameName spell each name, takes the frames it finds in FrameCache and
// passes them to create, so a sheet's frames must be cached before the call. AnimationStore only
// shares references: removing or replacing an entry leaves other holders' animations untouched.
RefPtr<Animation> Animation::create(std::vector<RefPtr<Frame>> frames, float delayPerFrame) {
    RefPtr<Animation> a(new Animation());
    a->_frames = std::move(frames);
    // A negative or NaN delay becomes 0, which makes duration() 0 too.
    a->_delay = delayPerFrame > 0 ? delayPerFrame : 0;
    return a;
}

RefPtr<Animation> Animation::fromPattern(std::string_view pattern, int first, int count,
                                         float delayPerFrame) {
    std::vector<RefPtr<Frame>> frames;
    for (int i = 0; i < count; ++i) {
        std::string name = formatFrameName(pattern, first + i);
        RefPtr<Frame> f = FrameCache::instance().frame(name);
        if (f)
            frames.push_back(std::move(f));
        else
            log("[Animation]: frame not found", name);
    }
    return create(std::move(frames), delayPerFrame);
}

std::string formatFrameName(std::string_view pattern, int number) {
    // Our own tiny formatter: the pattern is data, never a printf format.
    std::string out;
    bool used = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool zero = j < pattern.size() && pattern[j] == '0';
        if (zero) ++j;
        int width = 0;
        // Reading stops once the width reaches 100, so "%1234d" is read up to 123, finds '4'
        // instead of 'd' and is copied out as plain text.
        while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) &&
               width < 100)
            width = width * 10 + (pattern[j++] - '0');
        // A second number field, or a '%' that begins no valid one, stays in the name as written.
        if (used || j >= pattern.size() || pattern[j] != 'd') {
            out += c;
            continue;
        }
        // Widened before negating, since the lowest int has no positive int counterpart.
        std::string digits = std::to_string(number < 0 ? -static_cast<long long>(number)
                                                       : static_cast<long long>(number));
        std::string sign = number < 0 ? "-" : "";
        int pad = width - int(digits.size() + sign.size());
        if (pad > 0) {
            // Zeros go after the sign and spaces before it: -42 gives "-0042" for "%05d" and "
            // -42" for "%5d".
            if (zero)
                digits.insert(0, size_t(pad), '0');
            else
                sign.insert(0, size_t(pad), ' ');
        }
        out += sign + digits;
        used = true;
        // Leaves i on the 'd'; the loop's own step then passes it.
        i = j;
    }
    return out;
}

AnimationStore& AnimationStore::instance() {
    static AnimationStore cache;
    return cache;
}

void AnimationStore::add(std::string_view name, RefPtr<Animation> animation) {
    _animations[std::string(name)] = std::move(animation);
}

RefPtr<Animation> AnimationStore::get(std::string_view name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

void AnimationStore::remove(std::string_view name) {
    auto it = _animations.find(name);
    if (it != _animations.end()) _animations.erase(it);
}

void AnimationStore::clear() { _animations.clear(); }

}  // namespace engine
