// The scripted finger of the battle benchmarks: it keeps the hero left of the screen at the
// height of the leftmost enemy it can hit, so that its bullets meet the waves.
#pragma once

#include <algorithm>

#include "engine/core/Geometry.h"
#include "layers/GameLayer.h"
#include "objects/Hero.h"

// Where the finger moves this frame from `finger`, at most 10 points on each axis.
inline engine::Vec2 steerTowardEnemies(GameLayer& gl, const Hero& hero, engine::Vec2 finger) {
    const Object* target = nullptr;
    gl._enemyList.forEach([&](Object* e) {
        if (e->canCollide() && !e->outOfScreen() && (!target || e->_x < target->_x)) target = e;
    });
    const double ty = std::clamp(target ? target->_y : 320.0, 60.0, 580.0);
    finger.x += static_cast<float>(std::clamp(180 - hero._x, -10.0, 10.0));
    finger.y += static_cast<float>(std::clamp(ty - hero._y, -10.0, 10.0));
    return finger;
}
