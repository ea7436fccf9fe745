// The revive-for-gold popup.
#include "ui/Revive.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "config/PlayerRecord.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/Panel.h"
#include "layers/GameLayer.h"
#include "util/ShowTip.h"

namespace {

// Both times are in seconds; together they make the 1.1 s between the failed revive and the end of
// the battle.
constexpr double kNoticeIn = 0.3;
constexpr double kNoticeStay = 0.8;

// The notice over the battle that the revive failed; the battle ends as lost when it is gone.
void showNotEnoughGold(GameLayer* layer) {
    auto notice = engine::Panel::create();
    dressAsTip(*notice, "金币不够，复活失败!", 24);
    layer->addChild(notice, 10);
    // The battle layer may be gone before the notice has run its course, so it is held weakly and
    // looked up when the time is up.
    engine::WeakPtr<GameLayer> weak(layer);
    notice->runAction(engine::sequence({engine::scaleTo(kNoticeIn, 1), engine::delay(kNoticeStay),
                                        engine::call([weak] {
                                            if (GameLayer* l = weak.get()) l->gameOver(false);
                                        }),
                                        engine::removeFromParent()}));
}

}  // namespace

// The parameter is ignored. When the layout is missing, the widget pointers stay null and no
// button is bound.
Revive::Revive(const engine::Json&) {
    m_widget = addLayout("res/ui/Revive.ExportJson", 2, "[Revive]");
    if (!m_widget) return;
    centreOnWideScreen(m_widget.get());
    engine::Widget* root = m_widget.get();
    Label_3 = engine::findWidget<engine::Text>(root, "Label_3");
    Label_num = engine::findWidget<engine::Text>(root, "Label_num");
    Image_xinpian = engine::findWidget<engine::Picture>(root, "Image_xinpian");
    Panel_confirm = engine::findWidget(root, "Panel_confirm");
    Panel_cancel = engine::findWidget(root, "Panel_cancel");
    if (Label_3) Label_3->setString("是否选择消耗金币复活");
    if (Image_xinpian) Image_xinpian->loadTexture("map/Gold.png");
    setGoldNum(kDefaultPrice);

    bindTap(this, Panel_confirm, &Revive::onConfirm);
    bindTap(this, Panel_cancel, &Revive::onCancel);
}

void Revive::setGoldNum(int gold) {
    // The price is stored before the label is checked, so onConfirm charges the right amount even
    // without a label.
    goldNum = gold;
    if (!Label_num) return;
    Label_num->setString(std::to_string(gold));
    // A new number can change the label's width, as from 500 to 1000, so the row has to place its
    // children again.
    if (auto* row = dynamic_cast<engine::Panel*>(Label_num->parent())) row->requestDoLayout();
}

void Revive::onConfirm() {
    // The layer is copied to a local and the price is settled before Close(), which may release
    // this popup; after it only locals are used.
    GameLayer* layer = g_gameLayer;
    // Gold equal to the price is enough: 500 against 500 leaves 0 and passes, 499 does not.
    const bool enough = g_data && g_data->gold - goldNum >= 0;
    if (enough && g_dm) {
        g_data->gold -= goldNum;
        g_dm->saveData();
    }
    Close();
    if (!layer) return;
    // The battle must run again before the hero is revived or the notice starts, as the notice
    // ends the battle through a timed action.
    layer->Resume();
    if (enough)
        layer->onHeroRevive();
    else
        showNotEnoughGold(layer);
}

void Revive::onCancel() {
    // Same order as in onConfirm: take the layer, close, resume, and only then end the battle.
    GameLayer* layer = g_gameLayer;
    Close();
    if (!layer) return;
    layer->Resume();
    layer->gameOver(false);
}
