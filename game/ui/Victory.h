// The result popup that ends every battle, won or lost: the outcome, the two level goals with
// the player's results, the stars of a win and the gold earned, and the two ways on (home, or
// the next level after a win and the same level after a loss).
//
// Contract:
// - Construction reads `success` from the parameter record (false when absent), the level,
//   kills and run time of the run-time record and the level's goals, loads
//   "res/ui/Victory.ExportJson" at z-order 2, reports the level as finished or failed and writes
//   the outcome into the record at once: the best stars of the level (never lowered), the
//   gold, after a win the next level's unlock (from the highest unlocked level below the last)
//   and a mail while fewer than three wait; then a delayed save.
// - The director adds it to the running scene at z-order 100 and calls showModal(true, true):
//   a dim mask that ignores taps, then "Panel_1" pops in.
// - onEnter offers pack 17 0.8 s after a lost result (a delay on the popup, so leaving earlier
//   drops it); its grant calls changeSuccess, which turns the result into a three-star win and
//   writes that too (the loss's gold stays granted).
// - onHome resumes the director and replaces the scene with a new menu. onContinue plays the
//   target level (next after a win, same after a loss) with the level start's checks; a level
//   above the unlocked one, or the last level (started only from the map), goes home instead.
//   Its questions go on the running scene at z-order 100. The rating question hides the popup;
//   when it goes away without an answer (a tap on its dim area) the popup shows again.
#pragma once

#include <string>

#include "data/TaskDefine.h"
#include "engine/platform/Json.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class Victory : public Base {
public:
    // The power one level start costs.
    static constexpr int kLevelCost = 3;
    // The most mails that wait at once.
    static constexpr int kMaxMails = 3;

    explicit Victory(const engine::Json& param = {});
    static engine::RefPtr<Victory> create(const engine::Json& param = {}) {
        return engine::makeRef<Victory>(param);
    }

    void showModal(bool isColor = false, bool disclick = false) override;
    void onEnter() override;
    // The grant of pack 17: the lost result becomes a win with both goals met.
    void changeSuccess();
    void onHome();
    void onContinue();
    void onPlay();
    // The goal rows (again after changeSuccess), counting their stars.
    void initTask();
    void initSuccess();
    void initFailed();
    void saveData();

    bool success = false;
    int maxLevel = 0;
    int level = 0;
    int real_num = 0;
    int real_time = 0;
    LevelGoal task_tbl;
    int starNum = 0;
    int rewardGold = 0;
    int evaluate = 0;
    int adviceEvaluate = 0;

    engine::RefPtr<engine::Widget> m_widget;
    engine::Widget* Panel_1 = nullptr;
    engine::Picture* Image_title = nullptr;
    engine::Text* Label_gold = nullptr;
    engine::Widget* Panel_home = nullptr;
    engine::Widget* Panel_continue = nullptr;
    engine::Picture* Image_25 = nullptr;
    engine::Widget* Panel_frame = nullptr;
    engine::Widget* Panel_task1 = nullptr;
    engine::Widget* Panel_task2 = nullptr;
    engine::Picture* Image_star1 = nullptr;
    engine::Picture* Image_star2 = nullptr;
    engine::Picture* Image_star3 = nullptr;
    engine::Widget* Image_halo = nullptr;
    // The goal rows now shown (copies of the templates, children of Panel_frame).
    engine::Widget* Panel_num = nullptr;
    engine::Widget* Panel_time = nullptr;
    engine::Text* Label_num = nullptr;
    engine::Text* Label_time = nullptr;

private:
    // A copy of the met or missed row template with its text, added to Panel_frame at y.
    engine::Widget* addTaskRow(bool met, float y, const std::string& text, engine::Text*& label);
    void bindButtons();
    // The rating question, when the player's rating is below the level's: true when asked.
    bool askRating();
};
