// Stand-ins for the menu pieces that are not written yet: the task, shop and gift-box
// layers, the mail popup and the task recount. Each logs one
// line starting with "[MenuStub]" so that a run (and a test) shows what would have happened.
// They go away one by one as the real classes land.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "ui/Base.h"

// A content layer that is not built yet: an empty Base that shows and hides like the real
// hangar, task and shop layers (visibility and touch only), and answers the shop's tab calls.
class MenuLayerStub : public Base {
public:
    explicit MenuLayerStub(std::string what);

    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;
    // The shop's tab switch: remembers the tab (1 gold, 2 power, 3 tools) and logs.
    void ChooseTpyeBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int type);

    const std::string& what() const { return _what; }
    int curType = 0;  // the shop's current tab, 0 before any

private:
    std::string _what;
};

// The mail popup: logs "[MenuStub] EmailPop".
void stubOpenEmailPop();
// The task manager's recount: logs "[MenuStub] CountNum" and answers 0 tasks to claim.
int stubTaskCountNum();
