// The text toast and its busy flag.
#include "util/ShowTip.h"

#include "engine/action/Actions.h"
#include "engine/render/Frame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"

namespace {

// The toast clears the busy flag however it leaves the screen.
class TipToast : public engine::Panel {
public:
    // The flag is cleared here and not by a last step of the toast's sequence: a sequence dropped
    // midway would never reach that step, and each later ShowTip would return at its first check.
    void onExit() override {
        engine::Panel::onExit();
        isShowTip = false;
    }
};

}  // namespace

void dressAsTip(engine::Panel& box, const std::string& text, int fontSize) {
    const engine::Size screen = engine::Director::get().visibleSize();
    box.setContentSize({300, 50});
    box.setAnchorPoint({0.5f, 0.5f});
    box.setBackgroundColor({25, 25, 25});
    box.setBackgroundColorOpacity(100);
    box.setPosition(screen.width / 2, screen.height / 2);
    box.setCascadeOpacity(true);
    auto label = engine::Label::create(text, "微软雅黑", fontSize);
    label->setColor({250, 250, 250});
    // The middle of the 300 x 50 box.
    label->setPosition(150, 25);
    box.addChild(label);
    box.setScale(0);
}

void ShowTip(const std::string& text, double delay) {
    if (isShowTip) return;
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    // Set only once a scene is known to exist; set earlier, it would stay true with no toast to
    // clear it.
    isShowTip = true;

    auto tip = engine::makeRef<TipToast>();
    dressAsTip(*tip, text);
    scene->addChild(tip, 10);
    // With the default delay the toast lasts 0.1 + 0.6 = 0.7 s.
    tip->runAction(engine::makeRef<engine::Sequence>(std::vector<engine::RefPtr<engine::Action>>{
        engine::scaleTo(0.1, 1), engine::delay(delay), engine::removeFromParent()}));
}
