// The menu's frame: the animated backdrop, the top bar (power, jewel and gold counters, back,
// add and mail buttons) and the navigation between the content layers; it also brings power
// back by the wall clock.
//
// Contract:
// - Construction loads "res/ui/MainLayer.ExportJson", fills the counters from g_data,
//   registers the counters with g_dm (addGold, addJewel and addPower refresh them while this
//   layer lives) and runs Timing() once. CurLayer is empty until MainScene sets it to the map.
// - Power recovery: cap = maxPower + AddmaxPower, P = powerRecoverTime seconds. Power comes
//   back one point per P seconds of wall-clock time since oldTime, never above the cap. While
//   power is below the cap a repeating one-second global timer (SchTime) keeps counting and a
//   countdown "hh:mm:ss" to the next point shows under the power counter; the timer stops at
//   full power and when the layer exits. A wall clock found before oldTime (set back) counts
//   a full period from now.
// - Navigation acts on the ended phase only; code calls the handlers with a null sender and
//   TouchPhase::Ended. The handlers reach the other layers through g_MainScene.
#pragma once

#include <cstdint>

#include "engine/input/Touch.h"
#include "engine/render/Frame.h"
#include "engine/scene/Label.h"
#include "engine/sched/Scheduler.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class UIMainLayer : public Base {
public:
    UIMainLayer();
    static engine::RefPtr<UIMainLayer> create() { return engine::makeRef<UIMainLayer>(); }

    void setGold(std::int64_t gold);
    void setJewel(std::int64_t jewel);
    // "无限体力" with unlimited power, else "power/cap" (57/60).
    void setPower(std::int64_t power);
    void setLetter();

    void onbackBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    // tab: 1 gold, 2 power, 3 tools.
    void onaddBtnClicked(engine::Widget* sender, engine::TouchPhase eventType, int tab);
    void onEmailBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);

    // The power recovery when the bar is built and on each tick of its timer; both run
    // recoverPower().
    void Timing();
    void SchTime();

    void onEnter() override;
    void onExit() override;

    // The countdown text "%.2d:%.2d:%.2d" of seconds.
    static std::string countdownText(std::int64_t seconds);
    bool isRecovering() const { return timecount != 0; }

    engine::RefPtr<engine::Widget> m_widget;
    Base* CurLayer = nullptr;
    engine::Button* backBtn = nullptr;
    engine::Button* addBtn = nullptr;
    engine::Button* letterBtn = nullptr;
    engine::Picture* Image_tishi = nullptr;
    engine::DigitText* AtlasLabel_letter = nullptr;
    engine::Picture* Image_N = nullptr;
    engine::Panel* Panel_gold1 = nullptr;
    engine::Panel* Panel_gold2 = nullptr;
    engine::Panel* Panel_gold3 = nullptr;
    engine::Text* Label_power = nullptr;
    engine::Text* Label_jewel = nullptr;
    engine::Text* Label_gold = nullptr;
    engine::Label* lableLevel = nullptr;  // the countdown, made on demand
    engine::SchedulerHandle timecount = 0;

private:
    void init();
    // Power back by the wall clock since oldTime, never above the cap; the countdown and the
    // one-second timer run exactly while power is below the cap. A clock set back before
    // oldTime restarts the count from now.
    void recoverPower();
    void showCountdown(std::int64_t seconds);
    void hideCountdown();
    void stopTimer();
    void startTimer();
};
