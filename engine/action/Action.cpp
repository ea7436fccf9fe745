// Base and interval stepping.
#include "engine/action/Action.h"

#include "engine/scene/Node.h"

namespace engine {

void Action::start(Node* target) {
    _target = target;
    _done = false;
    _stopped = false;
}

void Action::stop() { _stopped = true; }

bool Action::halted() const { return _stopped || !_target || !_target->isRunning(); }

void IntervalAction::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
}

double IntervalAction::step(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    if (_elapsed + kTolerance >= _duration) {
        double left = _elapsed - _duration;
        _elapsed = _duration;
        // Marked done before the last update: a call-back that fails is not run again.
        _done = true;
        update(1.0f);
        return left > 0 ? left : 0;
    }
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

}  // namespace engine
