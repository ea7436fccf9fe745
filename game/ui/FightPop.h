// The level-start popup that a level button of the map opens: the level number, the player's
// rating and the level's advised rating, an offer shortly after it opens, and the start button
// with its two checks (power, rating) before the level is paid for and loaded.
//
// Contract:
// - Construction reads `level` from the parameter record (0 when absent), the player's rating
//   (getCurEvaluate) and the level's advised rating (its row's `evaluate`, 0 without a row),
//   and loads "res/ui/FightPop.ExportJson" at z-order 2 above the mask. Both ratings are the
//   ones compared at start, however the record changes meanwhile.
// - The caller adds the popup to g_MainScene (z-order 10) and calls showModal(true): a dim mask
//   whose tap closes the popup, then the pop-in of "Panel_2".
// - onEnter offers pack 14 after 0.4 s when power < 10, else pack 1 after 0.4 s from unlocked
//   level 3; the delay runs on the popup, so closing it earlier cancels the offer.
// - onGameStart: power < 3 asks "体力不足，是否前去购买？" (OK opens the shop's power page);
//   else an advised rating above the player's hides the popup and asks "战力不足，是否前往强化？"
//   (cancel starts anyway, OK opens the hangar); else onPlay. The questions go on g_MainScene
//   at z-order 100 and change nothing in the record.
// - onPlay takes 3 power unless UnPower (delayed save), sets curLevel and replaces the running
//   scene with a new LoadingScene.
#pragma once

#include "engine/input/Touch.h"
#include "engine/platform/Json.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class FightPop : public Base {
public:
    // The power one level start costs.
    static constexpr int kLevelCost = 3;

    explicit FightPop(const engine::Json& param = {});
    static engine::RefPtr<FightPop> create(const engine::Json& param = {}) {
        return engine::makeRef<FightPop>(param);
    }

    void showModal(bool isColor = false, bool disclick = false) override;
    void onEnter() override;
    void onGameStart();
    void onPlay();

    int level = 0;
    int evaluate = 0;
    int adviceEvaluate = 0;

    engine::RefPtr<engine::Widget> m_widget;
    engine::Widget* Panel_2 = nullptr;
    engine::Widget* startBtn = nullptr;
    engine::Widget* closeBtn = nullptr;
    engine::DigitText* AtlasLabel_level = nullptr;
    engine::Text* Label_fightNum = nullptr;
    engine::Text* Label_AdviceNum = nullptr;
};
