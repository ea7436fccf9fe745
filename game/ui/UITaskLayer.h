// The menu's task screen: one row per task chain with the chain's current task, its rewards and
// a button that leads to where the task is done (go-to) or pays its reward (claim).
//
// Contract:
// - Construction loads "res/ui/TaskLayer.ExportJson", takes the row template "Panel_item" out
//   of the layout as the list's item model, and makes one row per row of g_tm's curTasklist;
//   that number stays for the screen's life. Rows are filled from curTasklist in its order,
//   with states computed at the fill.
// - A row's button carries its chain's index as its tag. Open task: colour (1, 142, 167), the
//   caption "task/Goto.png", go-to. Claimable: colour (255, 255, 0), "task/reward.png", claim.
//   Finished chain: no button.
// - The claim pays every reward at once (each add refreshes the top bar and asks for a save;
//   the requests merge into one write), with a fly-up per gold, power or tool reward 0.3 s
//   apart, moves the chain on (its next task, or at its end TaskStuta true with CurTask kept),
//   recounts the tasks and refills the rows. A claim on a task that is not claimable pays
//   nothing.
// - Show(isShow) sets visibility and touch only, and pops "Panel_2" in on both.
#pragma once

#include <string>

#include "engine/input/Touch.h"
#include "engine/render/Frame.h"
#include "engine/ui/ListView.h"
#include "ui/Base.h"

struct TaskEntry;

class UITaskLayer : public Base {
public:
    UITaskLayer();
    static engine::RefPtr<UITaskLayer> create() { return engine::makeRef<UITaskLayer>(); }

    void initTasklistView();
    void initOnceTaskData(engine::Widget* row, const TaskEntry& e, int chain);
    void onGotoBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    void onRewardBtnClicked(engine::Widget* sender, engine::TouchPhase eventType);
    // The fly-up of the k-th claimed reward (k from 1): kind "gold", "power" or "tool" (with
    // its key); any other kind has none.
    void getReward(const std::string& kind, int amount, int k, const std::string& toolKey = "");

    void Show(bool isShow, bool unused1 = false, bool unused2 = false) override;
    void onEnter() override;
    void onExit() override;

    // The picture of a reward on a row and on its fly-up ("" when it has none).
    static std::string rewardPicture(const std::string& kind, const std::string& toolKey);

    engine::RefPtr<engine::Widget> m_widget;
    engine::ListView* ListView_task = nullptr;
    engine::RefPtr<engine::Widget> Panel_item;  // the row template, out of the layout
    engine::Widget* Panel_2 = nullptr;
};
