// The stand-ins' log lines.
#include "ui/MenuStubs.h"

#include "engine/core/Log.h"

// Logs in place of real work; Show alone has an effect, driving visibility and touch together from
// its first flag.
MenuLayerStub::MenuLayerStub(std::string what) : _what(std::move(what)) {
    engine::log("[MenuStub] layer", _what);
}

void MenuLayerStub::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
}

void stubOpenEmailPop() { engine::log("[MenuStub] EmailPop"); }

int stubTaskCountNum() {
    engine::log("[MenuStub] CountNum");
    return 0;
}
