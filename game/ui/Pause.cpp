// The pause dialog.
#include "ui/Pause.h"

#include "Global.h"
#include "config/PlayerRecord.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextWidgets.h"
#include "layers/GameLayer.h"
#include "scenes/MainScene.h"
#include "ui/TaskTip.h"
#include "util/ShowGiftPackage.h"

Pause::Pause() {
    m_widget = addLayout("res/ui/GoldPop.ExportJson", 2, "[Pause]");
    if (!m_widget) return;
    centreOnWideScreen(m_widget.get());

    // Each widget is looked up by name and skipped when the layout lacks it, so one absent button
    // leaves the other working.
    if (auto* title = engine::findWidget<engine::Text>(m_widget.get(), "Label_title"))
        title->setString("是否继续游戏");
    // Both handlers sit on widgets that m_widget keeps alive, so they hold the dialog weakly to
    // avoid a reference cycle.
    engine::WeakPtr<Pause> self(this);
    if (auto* confirm = engine::findWidget(m_widget.get(), "Panel_confirm")) {
        confirm->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (Pause* p = self.get()) p->onConfirm();
        });
    }
    if (auto* cancel = engine::findWidget(m_widget.get(), "Panel_cancel")) {
        cancel->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (Pause* p = self.get()) p->onCancel();
        });
    }
}

void Pause::onConfirm() {
    engine::log("[Pause]：确定");
    Close();
    if (g_gameLayer) g_gameLayer->Resume();
}

void Pause::onCancel() {
    engine::log("[Pause]：取消");
    // The battle resumes before the scene is replaced, so the menu does not start under a paused
    // director.
    if (g_gameLayer) g_gameLayer->Resume();
    engine::Director::get().replaceScene(MainScene::create());
}

void Pause::showModal(bool isColor, bool disclick) {
    Base::showModal(isColor, disclick);
    popIn(m_widget ? engine::findWidget(m_widget.get(), "Panel_1") : nullptr, 1.1f, 0.15, 0.1);
}

// The offer hangs on an action of the dialog itself and is scheduled again on each entry. Unlocked
// level 2 schedules nothing, level 3 does.
void Pause::onEnter() {
    if (g_data && g_data->unlockLevel > 2) {
        runAction(engine::sequence({engine::delay(0.5), engine::call([] { ShowGiftPackage(8); })}));
    }
}

// The tip reads its numbers when it is made, so it shows the progress at the time of this call.
// Each call adds another tip.
void Pause::showBaseTaskUI() { addChild(engine::makeRef<TaskTip>(), 10); }
