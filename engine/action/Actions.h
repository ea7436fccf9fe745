// Every kind of node action, and the factory functions that make them.
//
// Semantics callers rely on:
// - moveTo: a straight line from the position at start. moveBy is incremental: each step adds
//   its share of the delta to the current position, so concurrent moves on one node add up.
// - splineBy: through control points relative to the start position, equal time per
//   segment, Hermite segments with tangents (1 - tension) * (p[i+1] - p[i-1]) / 2 and the end
//   points repeated; ends at start + the last point.
// - scaleTo: both axes go from their own start values to the target; scaleBy multiplies the
//   start values. rotateBy adds degrees (clockwise). fadeIn/fadeOut/fadeTo move opacity.
// - blink(d, n): with slice = d / n the node is shown while (elapsed mod slice) >= slice / 2;
//   at the end, or when stopped, it gets back the visibility it had at start.
// - call runs its function once (it may remove nodes, replace the scene, start timers), at
//   the end of its wait (0 unless set): the step that reaches it, never a stopped run's. A
//   Call kept by its owner and rerun with setDelay() is a wait and a call that allocates
//   nothing per run, timed as sequence(delay(d), call(fn)).
//   removeFromParent removes the target from its parent with cleanup, which also ends the action.
// - easeIn(a, rate): progress t^rate; easeOut(a, rate): t^(1/rate); elasticOut(a, p):
//   2^(-10t) * sin((t - p/4) * 2pi / p) + 1, with 0 and 1 exact at the ends.
// - sequence: one after another; the time a finished step leaves over goes to the next, so
//   chains of delays do not drift with the frame rate. parallel: together, done when all are.
// - repeat(a, n) runs a n times; repeatForever never ends (an inner action of zero length
//   runs once per tick).
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public IntervalAction {
public:
    MoveTo(double duration, Vec2 to) : IntervalAction(duration), _to(to) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 _to, _from;
};

class MoveBy : public IntervalAction {
public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), _delta(delta) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    Vec2 _delta;
    float _applied = 0;  // progress already added to the position
};

class SplineBy : public IntervalAction {
public:
    SplineBy(double duration, std::vector<Vec2> points, float tension)
        : IntervalAction(duration), _points(std::move(points)), _tension(tension) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;
    // The curve's offset from the start at progress t.
    Vec2 pointAt(float t) const;

private:
    std::vector<Vec2> _points;
    float _tension;
    Vec2 _start;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), _toX(sx), _toY(sy) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    float _toX, _toY;
    float _fromX = 1, _fromY = 1;
};

class ScaleBy : public ScaleTo {
public:
    ScaleBy(double duration, float sx, float sy) : ScaleTo(duration, sx, sy), _byX(sx), _byY(sy) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;

private:
    float _byX, _byY;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(double duration, float degrees) : IntervalAction(duration), _by(degrees) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    float _by;
    float _from = 0;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double duration, uint8_t to) : IntervalAction(duration), _to(to) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;

private:
    uint8_t _to;
    uint8_t _from = 255;
};

class Blink : public IntervalAction {
public:
    Blink(double duration, int count) : IntervalAction(duration), _count(count < 1 ? 1 : count) {}
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int _count;
    bool _wasVisible = true;
};

class Delay : public IntervalAction {
public:
    explicit Delay(double duration) : IntervalAction(duration) {}
    RefPtr<Action> clone() const override;
    void update(float) override {}
};

class Call : public IntervalAction {
public:
    explicit Call(std::function<void()> fn, double wait = 0)
        : IntervalAction(wait), _fn(std::move(fn)) {}
    // The next run's wait (negative counts as 0).
    void setDelay(double seconds) { _duration = seconds < 0 ? 0 : seconds; }
    RefPtr<Action> clone() const override;
    void update(float t) override;

private:
    std::function<void()> _fn;
};

class RemoveFromParent : public IntervalAction {
public:
    RemoveFromParent() : IntervalAction(0) {}
    RefPtr<Action> clone() const override;
    void update(float t) override;
};

// Eases wrap an interval action and feed it a warped progress.
class EaseAction : public IntervalAction {
public:
    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual float ease(float t) const = 0;

protected:
    explicit EaseAction(RefPtr<IntervalAction> inner);
    RefPtr<IntervalAction> _inner;
};

class EaseIn : public EaseAction {
public:
    EaseIn(RefPtr<IntervalAction> inner, float rate) : EaseAction(std::move(inner)), _rate(rate) {}
    RefPtr<Action> clone() const override;
    float ease(float t) const override;

private:
    float _rate;
};

class EaseOut : public EaseAction {
public:
    EaseOut(RefPtr<IntervalAction> inner, float rate) : EaseAction(std::move(inner)), _rate(rate) {}
    RefPtr<Action> clone() const override;
    float ease(float t) const override;

private:
    float _rate;
};

class ElasticOut : public EaseAction {
public:
    ElasticOut(RefPtr<IntervalAction> inner, float period)
        : EaseAction(std::move(inner)), _period(period > 0 ? period : 0.3f) {}
    RefPtr<Action> clone() const override;
    float ease(float t) const override;

private:
    float _period;
};

class Sequence : public Action {
public:
    explicit Sequence(std::vector<RefPtr<Action>> steps);
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

private:
    std::vector<RefPtr<Action>> _steps;
    size_t _index = 0;
};

class Parallel : public Action {
public:
    explicit Parallel(std::vector<RefPtr<Action>> parts);
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

private:
    std::vector<RefPtr<Action>> _parts;
};

class Repeat : public Action {
public:
    // times < 0 repeats for ever.
    Repeat(RefPtr<Action> inner, int times);
    RefPtr<Action> clone() const override;
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

private:
    RefPtr<Action> _inner;
    int _times;
    int _count = 0;
};

// ---- factories
RefPtr<MoveTo> moveTo(double duration, Vec2 to);
RefPtr<MoveBy> moveBy(double duration, Vec2 delta);
RefPtr<SplineBy> splineBy(double duration, std::vector<Vec2> points, float tension);
RefPtr<ScaleTo> scaleTo(double duration, float s);
RefPtr<ScaleTo> scaleTo(double duration, float sx, float sy);
RefPtr<ScaleBy> scaleBy(double duration, float s);
RefPtr<ScaleBy> scaleBy(double duration, float sx, float sy);
RefPtr<RotateBy> rotateBy(double duration, float degreesClockwise);
RefPtr<FadeTo> fadeIn(double duration);
RefPtr<FadeTo> fadeOut(double duration);
RefPtr<FadeTo> fadeTo(double duration, uint8_t opacity);
RefPtr<Blink> blink(double duration, int count);
RefPtr<Delay> delay(double duration);
RefPtr<Call> call(std::function<void()> fn);
RefPtr<RemoveFromParent> removeFromParent();
RefPtr<EaseIn> easeIn(RefPtr<IntervalAction> inner, float rate);
RefPtr<EaseOut> easeOut(RefPtr<IntervalAction> inner, float rate = 2.0f);
RefPtr<ElasticOut> elasticOut(RefPtr<IntervalAction> inner, float period = 0.3f);
RefPtr<Sequence> sequence(std::vector<RefPtr<Action>> steps);
RefPtr<Parallel> parallel(std::vector<RefPtr<Action>> parts);
RefPtr<Repeat> repeat(RefPtr<Action> inner, int times);
RefPtr<Repeat> repeatForever(RefPtr<Action> inner);

}  // namespace engine
