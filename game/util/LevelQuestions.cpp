// The power and strength questions before a level.
#include "util/LevelQuestions.h"

#include <string>
#include <utility>
#include <vector>

#include "Global.h"
#include "SoundManager.h"
#include "scenes/MainScene.h"
#include "ui/GoldPop.h"
#include "ui/UIMainLayer.h"

namespace {

// A message box on parent (z-order 100), or nullptr without a parent.
GoldPop* addQuestion(engine::Node* parent, const std::string& title,
                     std::vector<GoldPopOption> options) {
    // Without a parent no box appears and none of the callbacks runs.
    if (!parent) return nullptr;
    engine::RefPtr<GoldPop> box = GoldPop::create(title, std::move(options));
    parent->addChild(box, 100);
    // The parent keeps the box after the local reference ends, so the plain pointer serves the
    // caller for attaching a callback right away.
    return box.get();
}

}  // namespace

// The answer comes long after this call has returned, so leave is moved into the button's
// callback. Cancelling carries no callback, so the owner's state stays as it was.
void askBuyPower(engine::Node* parent, std::function<void()> leave) {
    addQuestion(
        parent, "体力不足，是否前去购买？",
        {{"取消", nullptr}, {"确定", [leave = std::move(leave)] {
                                 if (leave) leave();
                                 // A menu made by leave is published while it is built.
                                 UIMainLayer* bar = g_MainScene ? g_MainScene->MainLayer : nullptr;
                                 if (!bar) return;
                                 // Both handlers are called as if a tap had just ended: first
                                 // back, then the add button with 2 for the power tab.
                                 bar->onbackBtnClicked(nullptr, engine::TouchPhase::Ended);
                                 bar->onaddBtnClicked(nullptr, engine::TouchPhase::Ended, 2);
                             }}});
}

void askStrengthen(engine::Node* parent, std::function<void()> play, std::function<void()> leave,
                   std::function<void()> closed) {
    GoldPop* box = addQuestion(parent, "战力不足，是否前往强化？",
                               {{"取消", std::move(play)}, {"确定", [leave = std::move(leave)] {
                                                                // leave has to come first: it may build the menu
                                                                // whose hangar is opened below.
                                                                if (leave) leave();
                                                                if (g_sm) g_sm->playSound("sure");
                                                                if (g_MainScene)
                                                                    g_MainScene->openHangar();
                                                            }}});
    // No box was made without a parent, so there is nothing to attach closed to.
    if (box) box->setOnClosed(std::move(closed));
}
