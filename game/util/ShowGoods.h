// The reward toast: an icon with "恭喜您获得：" and a name, and "x" with a count, that pops
// up, rises and fades, then removes itself (0.9 s in all, scaled time).
//
// Contract: ShowGoods(info, delay) waits `delay` seconds as an action of the scene running at
// the call, then adds a Congrats at the screen centre at z-order 100; when that scene is
// replaced first, nothing shows. With no running scene it does nothing. The toasts of one
// grant are shown with delays 0, 0.5, 1.0 ... and overlap.
#pragma once

#include <string>

#include "ui/Base.h"

struct CongratsInfo {
    std::string icon;   // a sprite-frame name ("map/Gold.png")
    std::string name;   // the text after "恭喜您获得："
    long long num = 0;  // the count after "x"
};

void ShowGoods(const CongratsInfo& info, double delay);

class Congrats : public Base {
public:
    explicit Congrats(const CongratsInfo& info);
    // The pop-and-rise, then the toast removes itself.
    void onEnter() override;

    engine::Node* image() const { return _image; }

private:
    engine::Node* _image = nullptr;
};
