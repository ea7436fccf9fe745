// A small state machine over integer states with registered transitions. Nothing in the game
// creates one yet; it stands ready with its log lines.
#pragma once

#include <map>
#include <set>

struct StateMachineParam {
    int startState = 0;
};

class StateMachine {
public:
    // Registers the path from the initial state 0 to param.startState.
    explicit StateMachine(const StateMachineParam& param = {});
    virtual ~StateMachine() = default;

    void initState(const StateMachineParam& param);
    void registerStatePath(int from, int to);
    bool checkPath(int from, int to) const;
    // Moves to newState when it differs from the current one and the path is registered,
    // then runs onStateChange(last, current); otherwise logs the refusal and changes nothing.
    void changeState(int newState);
    virtual void onStateChange(int lastState, int curState);

    int curState() const { return _curState; }
    int lastState() const { return _lastState; }

private:
    int _curState = 0;
    int _lastState = 0;
    std::map<int, std::set<int>> _paths;
};
