// The base of timed node actions, and of the interval actions that map elapsed time to a
// progress from 0 to 1.
//
// Contract:
// - An action runs on one node at a time (Node::runAction clones one that is in use). The
//   node starts it with start(target), which takes the start state, and then steps it once
//   per action tick with the scaled frame time.
// - step(dt) consumes time and returns what it did not use: 0 while the action runs, and the
//   time left over in the step where it finishes (a sequence hands that to its next step).
//   A zero-length action finishes in its first step, returning all of dt.
// - stop() ends an action early (stop by handle or tag, cleanup); composites pass it on, and
//   a stopped or halted composite steps nothing more. Actions whose visible state must not
//   stick (blink) restore it there.
// - Durations within a microsecond of the elapsed time count as reached, so frame-aligned
//   durations finish in the frame they should.
#pragma once

#include <limits>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    // Times this close count as equal.
    static constexpr double kTolerance = 1e-6;

    // A fresh copy in its unstarted state (callbacks and children copied).
    virtual RefPtr<Action> clone() const = 0;
    // Takes the start state from the target and resets progress; restarting is allowed.
    virtual void start(Node* target);
    virtual double step(double dt) = 0;
    virtual void stop();
    // Total length in seconds; kForever for actions that never end.
    virtual double duration() const = 0;

    bool isDone() const { return _done; }
    bool isStarted() const { return _target != nullptr; }
    // Held by a node's action list (running, or waiting for its node to run): running it
    // again now would run a copy.
    bool inUse() const { return _inUse; }
    Node* target() const { return _target; }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    friend class Node;
    Action() = default;
    // Stopped, or the target has left the running scene: a composite steps no further.
    bool halted() const;

    Node* _target = nullptr;
    bool _inUse = false;  // held by a node's action list
    bool _done = false;
    bool _stopped = false;
    int _tag = kNoTag;
};

// An action of fixed length whose effect is a function of progress t in [0, 1].
class IntervalAction : public Action {
public:
    double duration() const override { return _duration; }
    void start(Node* target) override;
    double step(double dt) override;
    // Applies progress t (eases may pass values outside [0, 1]).
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(double duration) : _duration(duration < 0 ? 0 : duration) {}

    double _duration;
    double _elapsed = 0;
};

}  // namespace engine
