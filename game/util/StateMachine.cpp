// State transitions with their log lines.
#include "util/StateMachine.h"

#include "engine/core/Log.h"

// Keeps the allowed moves as a set of target states per source state, and changeState consults it
// before moving. Initialising only registers a path from the current state to the start state; the
// machine stays in state 0 until changeState is called.
StateMachine::StateMachine(const StateMachineParam& param) { initState(param); }

void StateMachine::initState(const StateMachineParam& param) {
    registerStatePath(_curState, param.startState);
}

void StateMachine::registerStatePath(int from, int to) { _paths[from].insert(to); }

bool StateMachine::checkPath(int from, int to) const {
    auto it = _paths.find(from);
    return it != _paths.end() && it->second.count(to) > 0;
}

void StateMachine::changeState(int newState) {
    if (newState != _curState && checkPath(_curState, newState)) {
        // Both fields are updated before the hook runs, so an override that reads curState() or
        // calls changeState again works from the new state.
        _lastState = _curState;
        _curState = newState;
        onStateChange(_lastState, _curState);
        return;
    }
    engine::log("[StateMachine:changeState]: 状态之间不能转化:", _curState, " => ", newState);
}

void StateMachine::onStateChange(int, int) {
    engine::log("[StateMachine:onStateChange]:---------------------");
}
