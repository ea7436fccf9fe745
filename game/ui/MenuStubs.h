// Stand-ins for the menu pieces that are not written yet: the task layer, the mail popup and
// the task recount. Each logs one
// line starting with "[MenuStub]" so that a run (and a test) shows what would have happened.
// They go away one by one as the real classes land.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "ui/Base.h"

// A content layer that is not built yet: an empty Base that shows and hides like the real
// hangar and task layers (visibility and touch only).
class MenuLayerStub : public Base {
public:
    explicit MenuLayerStub(std::string what);

    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;

    const std::string& what() const { return _what; }

private:
    std::string _what;
};

// The mail popup: logs "[MenuStub] EmailPop".
void stubOpenEmailPop();
// The task manager's recount: logs "[MenuStub] CountNum" and answers 0 tasks to claim.
int stubTaskCountNum();
