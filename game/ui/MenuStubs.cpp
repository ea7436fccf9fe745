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

void MenuLayerStub::ChooseTpyeBtnClicked(engine::Widget*, engine::TouchPhase eventType, int type) {
    if (eventType != engine::TouchPhase::Ended) return;
    curType = type;
    engine::log("[MenuStub] ChooseTpyeBtnClicked", _what, type);
}

void MenuLayerStub::onJitiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    ChooseTpyeBtnClicked(sender, eventType, 1);
}

void MenuLayerStub::onWuqiBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    ChooseTpyeBtnClicked(sender, eventType, 2);
}

void MenuLayerStub::onHujiaBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    ChooseTpyeBtnClicked(sender, eventType, 3);
}
