// The reusable wait-then-call action.
#include "util/DelayedCall.h"

engine::RefPtr<DelayedCall> DelayedCall::create(std::function<void()> fn) {
    return engine::makeRef<DelayedCall>(std::move(fn));
}

engine::RefPtr<engine::Action> DelayedCall::clone() const {
    auto copy = create(_fn);
    copy->setDelay(_duration);
    return copy;
}

void DelayedCall::update(float) {
    // Only the end of the wait calls: progress that rounds to 1 early does not.
    if (isDone() && _fn) _fn();
}
