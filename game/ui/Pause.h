// The pause dialog over a paused battle: "是否继续游戏" with a button that goes on and one that
// abandons the battle for the menu, the level's goals (showBaseTaskUI), and from the third
// unlocked level on the offer of gift pack 8 half a second after it opens.
//
// Contract: the opener pauses the director, adds the dialog to the running scene (z-order 10)
// and calls showModal(true, true) and showBaseTaskUI(). Both buttons resume the director:
// onConfirm() closes the dialog first; onCancel() then leaves for the menu, so the battle
// gives no result, stars or gold. The layout "res/ui/GoldPop.ExportJson" is added at z-order 2
// above the mask; a missing layout logs and leaves an empty dialog that only the mask covers.
#pragma once

#include "engine/ui/Widget.h"
#include "ui/Base.h"

class Pause : public Base {
public:
    Pause();

    void onConfirm();
    void onCancel();
    // Base's mask, then Panel_1 pops in (0.1 -> 1.1 in 0.15 s -> 1 in 0.1 s).
    void showModal(bool isColor = false, bool disclick = false) override;
    // In place of Base's: schedules the pack-8 offer from unlocked level 3 on.
    void onEnter() override;
    // Adds a level-goal tip to the dialog at z-order 10.
    void showBaseTaskUI();

    engine::RefPtr<engine::Widget> m_widget;
};
