// A jewel pickup: moves by its speed and leaves by the off-screen rule.
#pragma once

#include "objects/Object.h"

class Item : public Object {
public:
    Item();

    void initItem();
    bool update(double dt) override;
    void onRecycle() override;
};
