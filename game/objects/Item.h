// A jewel pickup (yellow, blue or green): bursts out of where it was started, slowing to rest
// within a short distance, then streams left at JEWEL_MOVE_SPEED and steers to the hero while
// the hero is within JEWEL_DRAG_DISTANCE on both axes.
//
// Contract:
// - Taken from the pool, placed and appended to the director's item list; started by init()
//   with a jewel kind ("jewel_yellow", "jewel_blue", "jewel_green"), possibly later by a
//   delayed node action on the jewel. Until then it has no picture, takes part in no collision
//   test and does not move.
// - The picture is the kind's frame animation of the battle animation set, looped for ever;
//   the boxes are the picture's size.
// - update() answers true when the jewel was forced out or, being always ready, lies more than
//   its own size off screen. onCollision() always answers true (the hero picked it up).
// - onRecycle() stops the node's actions, so a pending delayed start never reaches a jewel
//   lying in the pool, and removes the picture.
#pragma once

#include <string>

#include "engine/action/Actions.h"
#include "objects/Object.h"

struct ItemInitParam {
    std::string type;  // jewel kind
};

class Item : public Object {
public:
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_BREAK_UP = 1;     // the burst
    static constexpr int STATE_DISAPPEAR = 2;    // the drift to the left
    static constexpr double breakupTime = 0.3;   // seconds of burst
    static constexpr int breakupDistance = 100;  // the burst carries a jewel up to this far

    Item();

    void initItem();
    void init(const ItemInitParam& param);
    // init() with that kind after `delay` seconds, as a node action of the jewel (so recycling
    // drops it); it replaces a start still waiting.
    void startAfter(double delay, const std::string& type);
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;

    int _state = STATE_NONE;
    double _timer = 0;  // seconds of burst left
    double _as = 0;     // the burst's deceleration, units per second squared

private:
    // The pending start of startAfter, reused by every drop of this object.
    engine::RefPtr<engine::Call> _start;
    engine::ActionHandle _startHandle = 0;
    ItemInitParam _startParam;
};
