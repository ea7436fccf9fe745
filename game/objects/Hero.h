// The player's fighter. Its update never moves it by speed nor removes it, and collisions never
// remove it: its death is reported to the director instead.
#pragma once

#include "objects/Fighter.h"

class Hero : public Fighter {
public:
    Hero();

    void initHero();
    void init(const FighterInitParam& param) override;
    bool update(double dt) override;
    bool onCollision(Object* other) override;

    engine::Vec2 _gunOffset{0, 0};

protected:
    engine::Vec2 gunOffset() const override { return _gunOffset; }
};
