// Frame animations (frames shown one after another, each for the same time) and the named
// animation cache.
//
// Contract: an Animation is shared by RefPtr and does not change once made. The cache hands
// back the very object stored under a name until another is stored under it or it is
// removed; players that hold an animation keep it alive.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Frame.h"

namespace engine {

class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<Frame>> frames, float delayPerFrame);
    // Frames named by `pattern` with the numbers first .. first + count - 1, from the frame
    // cache. The pattern holds one "%d", optionally with a width and zero padding ("%05d");
    // "%%" is a percent sign. Frames missing from the cache are left out, one log line each.
    static RefPtr<Animation> fromPattern(std::string_view pattern, int first, int count,
                                         float delayPerFrame);

    const std::vector<RefPtr<Frame>>& frames() const { return _frames; }
    float delayPerFrame() const { return _delay; }
    float duration() const { return _delay * float(_frames.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<Frame>> _frames;
    float _delay = 0;
};

// One number put into a frame-name pattern as above; the pattern is taken as plain text
// where it does not hold such a field.
std::string formatFrameName(std::string_view pattern, int number);

class AnimationStore {
public:
    static AnimationStore& instance();

    // Stores (or replaces) the animation under a name.
    void add(std::string_view name, RefPtr<Animation> animation);
    // The stored object, or nullptr.
    RefPtr<Animation> get(std::string_view name) const;
    void remove(std::string_view name);
    void clear();

private:
    AnimationStore() = default;
    std::map<std::string, RefPtr<Animation>, std::less<>> _animations;
};

}  // namespace engine
