// An enemy fighter: configured per wave entry, removed when a contact kills it (bosses die
// through the director instead), and announced to the director when it returns to the pool.
#pragma once

#include "objects/Fighter.h"

class Enemy : public Fighter {
public:
    Enemy();

    void initEnemy();
    void init(const FighterInitParam& param) override;
    bool update(double dt) override;
    bool onCollision(Object* other) override;
    void onRecycle() override;
    // The boss's anger at half health (once per life).
    virtual void onAngry();
    // The enemy's own HP bar.
    void setHpPercent(double percent);

    bool _angry = false;
    std::string _drop;
    int _level = 0;
    double _hpPercent = 100;
};
