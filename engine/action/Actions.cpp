// The action kinds.
#include "engine/action/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// ---- moves

RefPtr<Action> MoveTo::clone() const { return makeRef<MoveTo>(_duration, _to); }
void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    _from = target->position();
}
// Writes an absolute position on each update, so anything else that moves the node between steps
// is overwritten; MoveBy is the one that blends.
void MoveTo::update(float t) { _target->setPosition(_from + (_to - _from) * t); }

RefPtr<Action> MoveBy::clone() const { return makeRef<MoveBy>(_duration, _delta); }
void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    // Needed for restarts: a repeat starts the same object again, and a leftover 1 would make the
    // next run's first update at t = 0.25 move the node back by 0.75 of the delta.
    _applied = 0;
}
void MoveBy::update(float t) {
    // Updates at 0.25 and then 0.6 add 0.25 and then 0.35 of the delta. If an ease overshoots past
    // 1, the next difference is negative and takes the excess back, so a full run still sums to
    // one delta.
    _target->setPosition(_target->position() + _delta * (t - _applied));
    _applied = t;
}

RefPtr<Action> SplineBy::clone() const { return makeRef<SplineBy>(_duration, _points, _tension); }
void SplineBy::start(Node* target) {
    IntervalAction::start(target);
    _start = target->position();
}
// At t <= 0 this gives the first control point, not a zero offset, so a list whose first point is
// not zero makes the node jump there at once. A single point gives the same offset for the whole
// run.
Vec2 SplineBy::pointAt(float t) const {
    if (_points.empty()) return {};
    const int last = static_cast<int>(_points.size()) - 1;
    if (last == 0 || t <= 0) return _points.front();
    if (t >= 1) return _points.back();
    float scaled = t * static_cast<float>(last);
    // With 5 points, t = 0.6 gives scaled = 2.4, so segment 2 at u = 0.4. The min covers a t just
    // below 1 whose product rounds up to `last`: it stays in the final segment with u = 1.
    int i = std::min(static_cast<int>(scaled), last - 1);
    float u = scaled - static_cast<float>(i);
    // Clamping the index lets the first and last segments ask for neighbours at -1 and last + 1
    // and get the end points.
    auto at = [&](int k) { return _points[static_cast<size_t>(std::clamp(k, 0, last))]; };
    const float s = (1.0f - _tension) * 0.5f;
    Vec2 p0 = at(i), p1 = at(i + 1);
    Vec2 m0 = (p1 - at(i - 1)) * s;
    Vec2 m1 = (at(i + 2) - p0) * s;
    float u2 = u * u, u3 = u2 * u;
    // The weights give exactly p0 at u = 0 and p1 at u = 1, so neighbouring segments meet at their
    // shared point. At u = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}
void SplineBy::update(float t) { _target->setPosition(_start + pointAt(t)); }

// ---- scale, rotation, opacity, visibility

RefPtr<Action> ScaleTo::clone() const { return makeRef<ScaleTo>(_duration, _toX, _toY); }
void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    _fromX = target->scaleX();
    _fromY = target->scaleY();
}
void ScaleTo::update(float t) {
    _target->setScale(_fromX + (_toX - _fromX) * t, _fromY + (_toY - _fromY) * t);
}

// Copies the factors, not _toX and _toY, which start() overwrites with absolute targets.
RefPtr<Action> ScaleBy::clone() const { return makeRef<ScaleBy>(_duration, _byX, _byY); }
void ScaleBy::start(Node* target) {
    // Must come first: it records the current scale that the targets below are computed from.
    // Repeated runs therefore compound, so a factor of 2 takes scale 1 to 2 and then to 4.
    ScaleTo::start(target);
    _toX = _fromX * _byX;
    _toY = _fromY * _byY;
}

RefPtr<Action> RotateBy::clone() const { return makeRef<RotateBy>(_duration, _by); }
void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    // Read again at each start, so repeating a 90 degree turn goes on from where the last one
    // ended.
    _from = target->rotation();
}
void RotateBy::update(float t) { _target->setRotation(_from + _by * t); }

RefPtr<Action> FadeTo::clone() const { return makeRef<FadeTo>(_duration, _to); }
void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    _from = target->opacity();
}
void FadeTo::update(float t) {
    float v = static_cast<float>(_from) + (static_cast<float>(_to) - _from) * t;
    // An ease can push t past 1: fading 0 to 255 at t = 1.2 gives 306, which would wrap to 50 as a
    // uint8_t without the clamp.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

RefPtr<Action> Blink::clone() const { return makeRef<Blink>(_duration, _count); }
void Blink::start(Node* target) {
    IntervalAction::start(target);
    _wasVisible = target->isVisible();
}
void Blink::update(float t) {
    if (t >= 1.0f) {
        _target->setVisible(_wasVisible);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With a count of 2, t = 0.1
    // gives 0.2 (hidden), t = 0.3 gives 0.6 (shown) and t = 0.6 gives 1.2, whose fraction 0.2 is
    // hidden again.
    float slice = t * static_cast<float>(_count);
    _target->setVisible(slice - std::floor(slice) >= 0.5f);
}
void Blink::stop() {
    // A finished blink has already restored the visibility; the _done test keeps a late stop,
    // which Repeat::stop can pass on, from undoing changes made since.
    if (_target && !_done) _target->setVisible(_wasVisible);
    IntervalAction::stop();
}

RefPtr<Action> Delay::clone() const { return makeRef<Delay>(_duration); }

RefPtr<Action> Call::clone() const { return makeRef<Call>(_fn, _duration); }
// IntervalAction::step sets _done just before its last update, which is how that update is told
// from the earlier ones.
void Call::update(float) {
    // Only the end of the wait calls: progress that rounds to 1 early does not.
    if (isDone() && _fn) _fn();
}

RefPtr<Action> RemoveFromParent::clone() const { return makeRef<RemoveFromParent>(); }
// The node may leave the scene inside this call, which is why composites test halted() right after
// stepping a child.
void RemoveFromParent::update(float) { _target->removeFromParent(true); }

// ---- eases

namespace {
// clone() returns a plain Action pointer, but the ease constructors need an IntervalAction; a null
// inner stays null.
RefPtr<IntervalAction> cloneInterval(const RefPtr<IntervalAction>& a) {
    return a ? refCast<IntervalAction>(a->clone()) : RefPtr<IntervalAction>();
}
}  // namespace

// The base is initialised before _inner, so the duration is read before the pointer is moved from.
// A null inner gives length 0 and an ease that does nothing.
EaseAction::EaseAction(RefPtr<IntervalAction> inner)
    : IntervalAction(inner ? inner->duration() : 0), _inner(std::move(inner)) {}
void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    if (_inner) _inner->start(target);
}
void EaseAction::stop() {
    if (_inner) _inner->stop();
    IntervalAction::stop();
}
// Only this wrapper keeps time: the inner action is started and updated, but its own step() is not
// called.
void EaseAction::update(float t) {
    if (_inner) _inner->update(ease(t));
}

RefPtr<Action> EaseIn::clone() const { return makeRef<EaseIn>(cloneInterval(_inner), _rate); }
// With rate 2, t = 0.5 gives 0.25, a slow beginning; EaseOut gives about 0.71 for the same input.
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

RefPtr<Action> EaseOut::clone() const { return makeRef<EaseOut>(cloneInterval(_inner), _rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }

RefPtr<Action> ElasticOut::clone() const {
    return makeRef<ElasticOut>(cloneInterval(_inner), _period);
}
float ElasticOut::ease(float t) const {
    // The formula at t = 1 can miss 1 by up to about 0.001, so the ends are returned directly. In
    // between it overshoots: with period 0.3, t = 0.15 gives about 1.35.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float kTwoPi = 6.28318530717958647692f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - _period / 4) * kTwoPi / _period) + 1.0f;
}

// ---- composites

namespace {
// Composites filter their children here once, so their loops and cloneAll can dereference them
// without null checks.
std::vector<RefPtr<Action>> withoutNulls(std::vector<RefPtr<Action>> v) {
    std::erase_if(v, [](const RefPtr<Action>& a) { return !a; });
    return v;
}
std::vector<RefPtr<Action>> cloneAll(const std::vector<RefPtr<Action>>& v) {
    std::vector<RefPtr<Action>> out;
    out.reserve(v.size());
    for (auto& a : v) out.push_back(a->clone());
    return out;
}
}  // namespace

Sequence::Sequence(std::vector<RefPtr<Action>> steps) : _steps(withoutNulls(std::move(steps))) {}
RefPtr<Action> Sequence::clone() const { return makeRef<Sequence>(cloneAll(_steps)); }
double Sequence::duration() const {
    double d = 0;
    for (auto& a : _steps) d += a->duration();
    return d;
}
void Sequence::start(Node* target) {
    Action::start(target);
    _index = 0;
    // Later steps are started only when reached, so each takes its start state from what the
    // previous ones left behind.
    if (!_steps.empty()) _steps[0]->start(target);
}
// For delays of 0.1 and 0.25, a dt of 0.3 finishes the first and puts 0.2 into the second; a
// further 0.1 then finishes the sequence and returns 0.05. An empty sequence finishes at once and
// returns all of dt.
double Sequence::step(double dt) {
    if (_done) return dt;
    double left = dt;
    while (_index < _steps.size()) {
        // Held so a step that stops the whole sequence is not freed while it runs.
        RefPtr<Action> current = _steps[_index];
        double rest = current->step(left);
        // Returning without setting _done keeps an enclosing composite from moving on after a
        // halt.
        if (halted() || !current->isDone()) return 0;
        left = rest;
        // The loop goes on even when `left` is 0, so a zero-length step such as a call runs in the
        // same tick as the end of the delay before it.
        if (++_index < _steps.size()) {
            _steps[_index]->start(_target);
            if (halted()) return 0;
        }
    }
    _done = true;
    return left;
}
void Sequence::stop() {
    // Once the sequence has finished, _index equals the size and there is no step left to stop.
    if (_index < _steps.size() && _steps[_index]->isStarted()) _steps[_index]->stop();
    Action::stop();
}

Parallel::Parallel(std::vector<RefPtr<Action>> parts) : _parts(withoutNulls(std::move(parts))) {}
RefPtr<Action> Parallel::clone() const { return makeRef<Parallel>(cloneAll(_parts)); }
double Parallel::duration() const {
    double d = 0;
    for (auto& a : _parts) d = std::max(d, a->duration());
    return d;
}
void Parallel::start(Node* target) {
    Action::start(target);
    for (auto& a : _parts) {
        a->start(target);
        if (halted()) return;
    }
}
// Every unfinished part gets the full dt, and the smallest remainder is returned because the part
// that ends last decides when the group ends. Parts of 0.1 and 0.25 with a dt of 0.3 leave 0.2 and
// 0.05, so 0.05 is returned.
double Parallel::step(double dt) {
    if (_done) return dt;
    bool allDone = true;
    double left = dt;
    for (size_t i = 0; i < _parts.size(); ++i) {
        RefPtr<Action> part = _parts[i];
        if (part->isDone()) continue;
        double rest = part->step(dt);
        if (halted()) return 0;
        if (part->isDone()) {
            left = std::min(left, rest);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    _done = true;
    return left;
}
void Parallel::stop() {
    for (auto& a : _parts) {
        if (a->isStarted() && !a->isDone()) a->stop();
    }
    Action::stop();
}

Repeat::Repeat(RefPtr<Action> inner, int times) : _inner(std::move(inner)), _times(times) {}
RefPtr<Action> Repeat::clone() const {
    return makeRef<Repeat>(_inner ? _inner->clone() : RefPtr<Action>(), _times);
}
double Repeat::duration() const {
    if (_times < 0) return kForever;
    return _inner ? _inner->duration() * _times : 0;
}
void Repeat::start(Node* target) {
    Action::start(target);
    _count = 0;
    // With zero times the inner action is never started; step() then finishes at once and stop()
    // skips it.
    if (_inner && _times != 0) _inner->start(target);
}
// Leftover time flows into the next pass: a 0.1 delay repeated 3 times with a dt of 0.25 completes
// two passes and puts 0.05 into the third.
double Repeat::step(double dt) {
    if (_done) return dt;
    if (!_inner || _times == 0) {
        _done = true;
        return dt;
    }
    double left = dt;
    RefPtr<Action> inner = _inner;
    while (true) {
        double rest = inner->step(left);
        if (halted() || !inner->isDone()) return 0;
        ++_count;
        // Checked before the restart below, so after the last pass the inner action stays
        // finished. A counted repeat of a zero-length action runs all its passes in one step.
        if (_times >= 0 && _count >= _times) {
            _done = true;
            return rest;
        }
        // Compared before `left` is overwritten; a pass that hands back all its time had no
        // length.
        bool consumedNothing = rest >= left;
        inner->start(_target);
        if (halted()) return 0;
        // An endless repeat of a zero-length action would never leave this loop.
        if (_times < 0 && consumedNothing) return 0;
        left = rest;
    }
}
void Repeat::stop() {
    if (_inner && _inner->isStarted()) _inner->stop();
    Action::stop();
}

// ---- factories

RefPtr<MoveTo> moveTo(double d, Vec2 to) { return makeRef<MoveTo>(d, to); }
RefPtr<MoveBy> moveBy(double d, Vec2 delta) { return makeRef<MoveBy>(d, delta); }
RefPtr<SplineBy> splineBy(double d, std::vector<Vec2> points, float tension) {
    return makeRef<SplineBy>(d, std::move(points), tension);
}
RefPtr<ScaleTo> scaleTo(double d, float s) { return makeRef<ScaleTo>(d, s, s); }
RefPtr<ScaleTo> scaleTo(double d, float sx, float sy) { return makeRef<ScaleTo>(d, sx, sy); }
RefPtr<ScaleBy> scaleBy(double d, float s) { return makeRef<ScaleBy>(d, s, s); }
RefPtr<ScaleBy> scaleBy(double d, float sx, float sy) { return makeRef<ScaleBy>(d, sx, sy); }
RefPtr<RotateBy> rotateBy(double d, float degrees) { return makeRef<RotateBy>(d, degrees); }
// Fades from the opacity the node has at start, not from 0.
RefPtr<FadeTo> fadeIn(double d) { return makeRef<FadeTo>(d, uint8_t{255}); }
RefPtr<FadeTo> fadeOut(double d) { return makeRef<FadeTo>(d, uint8_t{0}); }
RefPtr<FadeTo> fadeTo(double d, uint8_t opacity) { return makeRef<FadeTo>(d, opacity); }
RefPtr<Blink> blink(double d, int count) { return makeRef<Blink>(d, count); }
RefPtr<Delay> delay(double d) { return makeRef<Delay>(d); }
RefPtr<Call> call(std::function<void()> fn) { return makeRef<Call>(std::move(fn)); }
RefPtr<RemoveFromParent> removeFromParent() { return makeRef<RemoveFromParent>(); }
RefPtr<EaseIn> easeIn(RefPtr<IntervalAction> inner, float rate) {
    return makeRef<EaseIn>(std::move(inner), rate);
}
RefPtr<EaseOut> easeOut(RefPtr<IntervalAction> inner, float rate) {
    return makeRef<EaseOut>(std::move(inner), rate);
}
RefPtr<ElasticOut> elasticOut(RefPtr<IntervalAction> inner, float period) {
    return makeRef<ElasticOut>(std::move(inner), period);
}
RefPtr<Sequence> sequence(std::vector<RefPtr<Action>> steps) {
    return makeRef<Sequence>(std::move(steps));
}
RefPtr<Parallel> parallel(std::vector<RefPtr<Action>> parts) {
    return makeRef<Parallel>(std::move(parts));
}
RefPtr<Repeat> repeat(RefPtr<Action> inner, int times) {
    // The constructor reads a negative count as endless, so a negative argument is turned into
    // zero runs here; only repeatForever passes -1.
    return makeRef<Repeat>(std::move(inner), times < 0 ? 0 : times);
}
RefPtr<Repeat> repeatForever(RefPtr<Action> inner) { return makeRef<Repeat>(std::move(inner), -1); }

}  // namespace engine
