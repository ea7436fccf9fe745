// A popup that offers to revive the dead hero for gold. Nothing opens it: the director offers
// the revive pack instead. It is finished so that a paused battle could open it.
//
// Contract:
// - Construction loads "res/ui/Revive.ExportJson" at z-order 2 above the mask, sets the title
//   and shows the price, 500 gold.
// - onConfirm with enough gold takes the price (a delayed save), closes, resumes the battle
//   and revives the hero; without enough it closes, resumes, shows "金币不够，复活失败!" on the
//   director for 1.1 s and then ends the battle as lost, taking nothing. onCancel closes,
//   resumes and ends the battle as lost. Both expect g_gameLayer; without it they only close.
#pragma once

#include "engine/platform/Json.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class Revive : public Base {
public:
    static constexpr int kDefaultPrice = 500;

    explicit Revive(const engine::Json& param = {});
    static engine::RefPtr<Revive> create() { return engine::makeRef<Revive>(); }

    void setGoldNum(int gold);
    void onConfirm();
    void onCancel();

    int goldNum = kDefaultPrice;

    engine::RefPtr<engine::Widget> m_widget;
    engine::Text* Label_3 = nullptr;
    engine::Text* Label_num = nullptr;
    engine::Picture* Image_xinpian = nullptr;
    engine::Widget* Panel_confirm = nullptr;
    engine::Widget* Panel_cancel = nullptr;
};
