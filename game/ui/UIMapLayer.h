// The level map: the 21 levels on pages of seven buttons, stars per level, locks, the glow on
// the next level to play, the last level's 60-star gate, the page arrows and the two buttons
// that open the hangar and the task screen.
//
// Contract:
// - Construction loads "res/ui/MapLayer.ExportJson" (and the sheet "res/ui/img/frame.plist"),
//   builds every button from g_data (initMapPageView) and turns the page view to the page of
//   unlockLevel; the page label is written by the turn event that scroll ends with, once the
//   layer runs. totalMapStars is read once, here.
// - initMapPageView() may run again (the unlock-all pack): it first removes the stars, the star
//   total and the glow the previous build added, then builds every button from g_data.
// - A level up to unlockLevel is live: its tap opens the level-start popup, except the last
//   level while fewer than 60 stars are collected, which shows the notice
//   "收集60颗星星开启最后关卡！" (one at a time, 0.7 s) on g_MainScene. A locked level's tap
//   offers the unlock-all pack (18).
// - An arrow turns one page; both arrows are ignored from a press until the page view reports
//   the end of that turn.
// - Show(isShow) sets visibility and touch only (not the enabled flag) and shows the top
//   bar's back button exactly while the map is hidden.
#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/render/Frame.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class UIMapLayer : public Base {
public:
    // The stars in total that open the last level.
    static constexpr int kLastLevelStars = 60;
    static constexpr int kLevelsPerPage = 7;

    UIMapLayer();
    static engine::RefPtr<UIMapLayer> create() { return engine::makeRef<UIMapLayer>(); }

    void initMapPageView();
    void OpenRoleLayerBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void OpenTaskLayerBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onGameStart(int level);
    void TasktitleDes(bool isShow);
    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;

    void pageViewEvent();
    void showMapButton();
    void initMapPageViewnum();
    void addStar(engine::Widget* button, int n);
    void addUnLockStar(engine::Widget* button);
    void levelSelectArmature();
    void onLeftBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onRightBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);

    void onEnter() override;
    void onExit() override;

    engine::RefPtr<engine::Widget> m_widget;
    int curPage = 0;
    int maxLevel = 0;
    int maxPage = 0;
    bool isMapBtnClick = false;
    std::map<int, engine::Button*> Buttonlevel;
    int level = 1;
    int totalMapStars = 0;
    engine::Node* tasktitle = nullptr;
    engine::WeakPtr<engine::Panel> mask;  // the last level's notice while it shows

    engine::Panel* roleBtn = nullptr;
    engine::Panel* taskBtn = nullptr;
    engine::DigitText* Label_page = nullptr;
    engine::DigitText* Label_level = nullptr;
    engine::PageView* PageView_map = nullptr;
    engine::RefPtr<engine::Widget> Panel_level;  // the page template, out of the layout
    engine::Button* leftBtn = nullptr;
    engine::Button* rightBtn = nullptr;

private:
    void init();

    // The stars, the star total and the glow the last build added to the buttons.
    std::vector<engine::WeakPtr<engine::Node>> _decorations;
};
