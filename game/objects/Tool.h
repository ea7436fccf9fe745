// A dropped power-up (kill bomb, shield or fire-power upgrade): drifts at TOOL_MOVE_SPEED,
// bounces off the screen's edges, and vanishes after TOOL_LIFE_TIME seconds of battle time.
//
// Contract:
// - Taken from the pool, placed, started by init() with a tool key ("kill", "protect",
//   "upgrade") and appended to the director's tool list. Always ready; collides once started.
// - The picture is the key's frame animation of the battle animation set (the engine's named
//   animation cache), looped for ever; the boxes are the picture's size. A key without an
//   animation logs one line and leaves an empty picture.
// - update() answers true when the lifetime is over or the tool was forced out; never by a
//   screen edge. onCollision() always answers true (the hero picked it up).
// - onRecycle() stops the node's actions and removes the picture.
#pragma once

#include <numbers>
#include <string>

#include "objects/Object.h"

struct ToolInitParam {
    std::string type;  // tool key
};

class Tool : public Object {
public:
    static constexpr double RADIAN_LEFT_TOP = 3 * std::numbers::pi / 4;     // 135 degrees
    static constexpr double RADIAN_LEFT_BOTTOM = 5 * std::numbers::pi / 4;  // 225 degrees

    Tool();

    void initTool();
    void init(const ToolInitParam& param);
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;

    double _lifeTime = 0;  // seconds left
};
