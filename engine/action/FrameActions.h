// Actions on the picture kinds: a frame animation played on a sprite, and a radial
// progress moved from one percentage to another.
//
// - FrameAnimate shows the animation's frames one after another, each for its delay, on a
//   Sprite target (other targets are left alone): frame i from i x delay on, the first at
//   once when it starts, the last when it ends. It plays once; repeatForever(animate(a))
//   loops it. The sprite keeps the last frame shown (also when stopped). Its time is the
//   action tick's, so the global time scale slows it.
// - SweepTo sets a RadialProgress target's percentage from `from` to `to` linearly.
#pragma once

#include "engine/action/Action.h"
#include "engine/render/Animation.h"

namespace engine {

class FrameAnimate : public IntervalAction {
public:
    explicit FrameAnimate(RefPtr<Animation> animation);
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;
    const RefPtr<Animation>& animation() const { return _animation; }

private:
    RefPtr<Animation> _animation;
    int _shown = -1;
};

class SweepTo : public IntervalAction {
public:
    SweepTo(double duration, float from, float to)
        : IntervalAction(duration), _from(from), _to(to) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    float _from, _to;
};

RefPtr<FrameAnimate> animate(RefPtr<Animation> animation);
RefPtr<SweepTo> sweepTo(double duration, float fromPercent, float toPercent);

}  // namespace engine
