// The level-goal tip's panel.
#include "ui/TaskTip.h"

#include <cmath>
#include <string>

#include "DataManager.h"
#include "Global.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Panel.h"

namespace {

// Makes one left-aligned, vertically centred text line for the goal panel. The constructor copies
// the run-time figures, looks up the level's goals and lays out three such lines, choosing the
// colours as it creates them. The panel holds the labels; the members only point at them.
engine::RefPtr<engine::Label> line(const std::string& text, engine::Rgb8 color) {
    auto label = engine::Label::create(text, "微软雅黑", 18);
    label->setAnchorPoint({0, 0.5f});
    label->setColor(color);
    return label;
}

}  // namespace

TaskTip::TaskTip() {
    if (g_dm) {
        level = g_dm->_runTime.curLevel;
        real_num = g_dm->_runTime.enemy;
        double t = g_dm->_runTime.time;
        // Converting an infinite or NaN time to int is undefined, so such a time counts as 0.
        // Otherwise 59.9 becomes 59, which is still green against a goal of 60.
        real_time = std::isfinite(t) ? static_cast<int>(std::floor(t)) : 0;
    }
    if (const LevelGoal* goal = TaskDefine::goal(level)) task_tbl = *goal;

    constexpr float kW = 165, kH = 55;
    engine::Size screen = engine::Director::get().visibleSize();
    auto panel = engine::Panel::create();
    panel->setContentSize({kW, kH});
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition(screen.width / 2, screen.height / 6);
    panel->setBackgroundColor({0, 0, 0});
    panel->setBackgroundColorOpacity(120);
    addChild(panel, 10);

    auto title = line("关卡任务：", {200, 200, 20});
    // The anchor is at half height, so the title's lower edge lies 5 above the panel's top.
    title->setPosition(0, kH + 5 + title->contentSize().height / 2);
    panel->addChild(title);

    const engine::Rgb8 white{250, 250, 250}, green{20, 250, 20}, red{250, 20, 20};
    auto kill =
        line("消灭" + std::to_string(real_num) + "/" + std::to_string(task_tbl.task_num) + "台敌机",
             real_num >= task_tbl.task_num ? green : white);
    // The kill line rests on the panel's middle, and the time line hangs just below it.
    kill->setPosition(0, kH / 2 + kill->contentSize().height / 2);
    panel->addChild(kill);

    auto time =
        line("通关时间 " + std::to_string(real_time) + "/" + std::to_string(task_tbl.task_time),
             real_time >= task_tbl.task_time ? red : green);
    time->setPosition(0, kH / 2 - time->contentSize().height / 2);
    panel->addChild(time);

    _labelTitle = title.get();
    _labelKill = kill.get();
    _labelTime = time.get();
}
