// Frame animation and radial progress actions.
#include "engine/action/FrameActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RadialProgress.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The duration is read in the base initialiser, before the animation is moved into the member.
FrameAnimate::FrameAnimate(RefPtr<Animation> animation)
    : IntervalAction(animation ? animation->duration() : 0), _animation(std::move(animation)) {}

RefPtr<Action> FrameAnimate::clone() const { return makeRef<FrameAnimate>(_animation); }

void FrameAnimate::start(Node* target) {
    IntervalAction::start(target);
    // No index matches -1, so each new run sets its first frame even if that index was the last
    // one shown.
    _shown = -1;
    update(0);
}

void FrameAnimate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite || !_animation || _animation->frames().empty()) return;
    const int n = int(_animation->frames().size());
    // A hair of slack so that t = k / n lands on frame k despite rounding.
    int i = t >= 1 ? n - 1 : int(std::floor(double(t) * n + 1e-4));
    // The slack can push a t just under 1 to n, and eased progress can fall below 0; the clamp
    // keeps the index valid. With 4 frames, t = 0.5 shows frame 2.
    i = std::clamp(i, 0, n - 1);
    if (i == _shown) return;
    _shown = i;
    sprite->setFrame(_animation->frames()[size_t(i)]);
}

RefPtr<Action> SweepTo::clone() const { return makeRef<SweepTo>(_duration, _from, _to); }

void SweepTo::start(Node* target) {
    IntervalAction::start(target);
    // Shows the starting percentage at once instead of leaving the old value until the first step.
    update(0);
}

void SweepTo::update(float t) {
    if (auto* p = dynamic_cast<RadialProgress*>(_target))
        p->setPercentage(_from + (_to - _from) * t);
}

RefPtr<FrameAnimate> animate(RefPtr<Animation> animation) {
    return makeRef<FrameAnimate>(std::move(animation));
}

RefPtr<SweepTo> sweepTo(double duration, float fromPercent, float toPercent) {
    return makeRef<SweepTo>(duration, fromPercent, toPercent);
}

}  // namespace engine
