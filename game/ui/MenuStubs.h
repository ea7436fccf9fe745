// Stand-ins for the menu pieces that are not written yet: the hangar layer. Each logs one
// line starting with "[MenuStub]" so that a run (and a test) shows what would have happened.
// They go away one by one as the real classes land.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "ui/Base.h"

// A content layer that is not built yet: an empty Base that shows and hides like the real
// hangar (visibility and touch only), and answers the hangar's tab calls.
class MenuLayerStub : public Base {
public:
    explicit MenuLayerStub(std::string what);

    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;
    // The hangar's tabs: remember the tab (1 fighters, 2 weapons, 3 armour) in curType and log.
    void onJitiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onHujiaBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);

    const std::string& what() const { return _what; }
    int curType = 0;  // the hangar's current tab, 0 before any

private:
    void chooseTab(engine::TouchPhase eventType, int tab);

    std::string _what;
};
