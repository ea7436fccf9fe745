// A dropped power-up: moves by its speed, never leaves by the off-screen rule, and vanishes
// when its lifetime is over.
#pragma once

#include "objects/Object.h"

class Tool : public Object {
public:
    Tool();

    void initTool();
    bool update(double dt) override;
    void onRecycle() override;

    double _lifeTime = 0;  // seconds lived since init
};
