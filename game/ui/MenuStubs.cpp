// The stand-ins' log lines.
#include "ui/MenuStubs.h"

#include "engine/core/Log.h"

MenuLayerStub::MenuLayerStub(std::string what) : _what(std::move(what)) {
    engine::log("[MenuStub] layer", _what);
}

void MenuLayerStub::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
}

void MenuLayerStub::chooseTab(engine::TouchPhase eventType, int tab) {
    if (eventType != engine::TouchPhase::Ended) return;
    curType = tab;
    engine::log("[MenuStub] tab", _what, tab);
}

void MenuLayerStub::onJitiBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    chooseTab(eventType, 1);
}

void MenuLayerStub::onWuqiBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    chooseTab(eventType, 2);
}

void MenuLayerStub::onHujiaBtnClicked(engine::Widget*, engine::TouchPhase eventType) {
    chooseTab(eventType, 3);
}
