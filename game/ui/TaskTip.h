// The level-goal tip: a small panel with the level's kill goal and time goal and the progress
// made so far, read once from the run-time record at construction (its texts never change).
// The kill line turns green when the kills reach the goal; the time line is green and turns
// red when the whole seconds reach the goal. Shown for a moment at a battle's start and inside
// the pause dialog; whoever adds it removes it.
#pragma once

#include "data/TaskDefine.h"
#include "ui/Base.h"

namespace engine {
class Label;
}

class TaskTip : public Base {
public:
    TaskTip();

    int level = 0;
    int real_num = 0;
    int real_time = 0;
    LevelGoal task_tbl;  // zero goals for a level the table lacks

    engine::Label* _labelTitle = nullptr;
    engine::Label* _labelKill = nullptr;
    engine::Label* _labelTime = nullptr;
};
