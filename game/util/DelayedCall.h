// A wait and then one call, timed as sequence(delay(d), call(fn)) times it, as a single action
// that its owner makes once and runs again and again with a new wait: what battle objects set
// off at every spawn (an enemy's set-up, a jewel's start) then allocates nothing.
//
// Contract:
// - setDelay() before runAction() gives the next run's wait (negative counts as 0).
// - The call comes once per run, at the step that reaches the end of the wait; a run stopped
//   before (stopAllActions, the node's recycling) never calls.
// - Running it while a node still holds it runs a copy, like any action.
#pragma once

#include <functional>

#include "engine/action/Action.h"

class DelayedCall : public engine::IntervalAction {
public:
    static engine::RefPtr<DelayedCall> create(std::function<void()> fn);

    void setDelay(double seconds) { _duration = seconds < 0 ? 0 : seconds; }
    engine::RefPtr<engine::Action> clone() const override;
    void update(float t) override;

    explicit DelayedCall(std::function<void()> fn) : IntervalAction(0), _fn(std::move(fn)) {}

private:
    std::function<void()> _fn;
};
