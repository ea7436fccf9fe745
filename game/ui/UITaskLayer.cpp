// The task screen's rows, its go-to and claim buttons, and the fly-ups of paid rewards.
#include "ui/UITaskLayer.h"

#include "DataManager.h"
#include "Global.h"
#include "TaskManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "engine/ui/TextWidgets.h"
#include "scenes/MainScene.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UIRoleLayer.h"
#include "util/RewardFlyUp.h"

namespace {

// Fills the task rows from g_tm's curTasklist and acts on their buttons. The constructor fixes the
// number of rows, and initTasklistView refills them in place whenever the tasks change. Each
// button carries its chain index as a tag, and a tap uses that tag to look up the chain's current
// row, so no handler holds a task itself. A claim pays the rewards, moves the chain on in g_data,
// saves, and then has the list rebuilt and the rows refilled.
constexpr float kRowsMargin = 15;
constexpr int kFlyUpZ = 100;
constexpr double kFlyUpStep = 0.3;  // seconds between the fly-ups of one claim
constexpr int kCurrencySourceTask = 4;
constexpr engine::Rgb8 kGotoColor{1, 142, 167};
constexpr engine::Rgb8 kRewardColor{255, 255, 0};
constexpr auto kEnded = engine::TouchPhase::Ended;

// The hangar's tab of a task type: 1 fighters, 2 weapons, 3 armour.
void openHangarTab(int tasktype) {
    if (!g_MainScene) return;
    g_MainScene->openHangar();
    auto* hangar = g_MainScene->RoleLayer;
    if (!hangar) return;
    switch (tasktype) {
        case 1:
            // The tab's own widget and the ended phase are passed, so the hangar's handler runs as
            // it would for a finished tap.
            hangar->onJitiBtnClicked(engine::findWidget(hangar, "Panel_jiti"), kEnded);
            break;
        case 2:
            hangar->onWuqiBtnClicked(engine::findWidget(hangar, "Panel_wuqi"), kEnded);
            break;
        // Stands for type 3, as the caller lets only 1 to 3 through.
        default:
            hangar->onHujiaBtnClicked(engine::findWidget(hangar, "Panel_hujia"), kEnded);
            break;
    }
}

// Pays one reward; false for a kind the game does not know (nothing is paid).
bool payReward(const TaskReward& r) {
    // Uses g_dm unchecked, so the caller has to test it first, as onRewardBtnClicked does. Of the
    // currencies only gold is reported to analytics, and a tool's event is sent once per reward,
    // whatever its amount.
    if (r.type == "gold") {
        g_dm->addGold(r.num);
        engine::analytics().currencyGranted(r.num, kCurrencySourceTask);
    } else if (r.type == "jewel") {
        g_dm->addJewel(r.num);
    } else if (r.type == "power") {
        g_dm->addPower(r.num);
    } else if (r.type == "tool") {
        g_dm->addTool(r.id, r.num);
        if (r.id == "kill") engine::analytics().event("get_bisha");
        if (r.id == "protect") engine::analytics().event("get_hudun");
    } else {
        engine::log("[TaskLayer]: 未知的奖励", r.type);
        return false;
    }
    return true;
}

}  // namespace

UITaskLayer::UITaskLayer() {
    m_widget = addLayout("res/ui/TaskLayer.ExportJson", 0, "[TaskLayer]");
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    Panel_2 = engine::findWidget(root, "Panel_2");
    ListView_task = engine::findWidget<engine::ListView>(root, "ListView_task");
    if (auto* item = engine::findWidget(root, "Panel_item")) {
        // Referenced before the removal, so the template survives leaving its parent.
        Panel_item = engine::RefPtr<engine::Widget>(item);
        item->removeFromParent();
    }
    if (!ListView_task || !Panel_item) {
        engine::log("[TaskLayer]: 布局缺少任务列表");
        return;
    }
    ListView_task->setItemsMargin(kRowsMargin);
    // Made visible before it becomes the model, so that the rows cloned from it are visible too.
    Panel_item->setVisible(true);
    ListView_task->setItemModel(Panel_item);
    size_t rows = g_tm ? g_tm->curTasklist.size() : 0;
    for (size_t i = 0; i < rows; ++i) ListView_task->pushBackDefaultItem();
    initTasklistView();
}

void UITaskLayer::initTasklistView() {
    size_t rows = ListView_task ? ListView_task->itemCount() : 0;
    engine::log("TaskLayer==========", rows);
    if (!g_tm) return;
    // Both limits are needed: the row count dates from construction, while curTasklist can be
    // rebuilt with another length.
    for (size_t i = 0; i < rows && i < g_tm->curTasklist.size(); ++i) {
        const TaskManager::Row& row = g_tm->curTasklist[i];
        initOnceTaskData(ListView_task->item(i), *row.task, row.tag);
    }
}

// An empty result means no picture: a row then leaves its image as it was, and getReward shows no
// fly-up.
std::string UITaskLayer::rewardPicture(const std::string& kind, const std::string& toolKey) {
    if (kind == "gold") return "map/Gold.png";
    if (kind == "power") return "map/power.png";
    if (kind == "jewel") return "task/jewel.png";
    if (kind == "tool") {
        const ToolInfo* tool = g_dm ? g_dm->getToolData(toolKey) : nullptr;
        return tool ? tool->icon : "";
    }
    return "";
}

void UITaskLayer::initOnceTaskData(engine::Widget* row, const TaskEntry& e, int chain) {
    if (!row || !g_tm) return;
    if (auto* des = engine::findWidget<engine::Text>(row, "Label_des")) des->setString(e.des);
    for (size_t k = 1; k <= 2; ++k) {
        auto* image = engine::findWidget<engine::Picture>(row, "Image_item" + std::to_string(k));
        auto* label = engine::findWidget<engine::Text>(row, "Label_item" + std::to_string(k));
        // With one reward, k = 2 fails 2 <= 1 and the second picture and label are hidden. A row
        // shows two rewards at most, although a claim pays every entry.
        bool shown = k <= e.reward.size();
        if (image) image->setVisible(shown);
        if (label) label->setVisible(shown);
        if (!shown) continue;
        const TaskReward& r = e.reward[k - 1];
        if (label) label->setString("x" + std::to_string(r.num));
        std::string picture = rewardPicture(r.type, r.id);
        if (image && !picture.empty()) image->loadTexture(picture);
    }

    auto* button = engine::findWidget<engine::Panel>(row, "Panel_goto");
    if (!button) return;
    // The handlers find their task through this tag alone, so it is set again at each fill.
    button->setTag(chain);
    auto* caption = engine::findWidget<engine::Picture>(button, "Image_text");
    engine::WeakPtr<UITaskLayer> self(this);
    // This helper captures by reference and is used only inside this call. The handler it stores
    // copies what it needs, since these locals are gone when a tap arrives.
    auto bind = [&](void (UITaskLayer::*fn)(engine::Widget*, engine::TouchPhase)) {
        // The handler lives on the button, so the button outlives every call of it.
        button->setTouchHandler([self, button, fn](engine::Widget*, engine::TouchPhase phase) {
            if (UITaskLayer* l = self.get()) (l->*fn)(button, phase);
        });
    };
    switch (g_tm->isFinishTask(e, chain)) {
        case TaskManager::kOpen:
            // Rows are reused, so visibility is set in every case; an earlier fill may have hidden
            // the button.
            button->setVisible(true);
            button->setBackgroundColor(kGotoColor);
            if (caption) caption->loadTexture("task/Goto.png");
            bind(&UITaskLayer::onGotoBtnClicked);
            break;
        case TaskManager::kClaimable:
            button->setVisible(true);
            button->setBackgroundColor(kRewardColor);
            if (caption) caption->loadTexture("task/reward.png");
            bind(&UITaskLayer::onRewardBtnClicked);
            break;
        default:
            button->setVisible(false);
            break;
    }
}

// Types 1 to 3 open the matching hangar tab and type 4 starts a level; other types do nothing.
void UITaskLayer::onGotoBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    if (eventType != kEnded || !sender || !g_tm || !g_data) return;
    engine::log("------前往---------");
    const TaskManager::Row* row = g_tm->getcurTasklist(sender->tag());
    if (!row) return;
    const TaskEntry& e = *row->task;
    if (e.tasktype >= 1 && e.tasktype <= 3) {
        openHangarTab(e.tasktype);
        return;
    }
    if (e.tasktype != 4) return;
    // A level equal to unlockLevel is allowed: with 5 unlocked, a task for level 5 starts and one
    // for level 6 stops here.
    if (e.needLevel > g_data->unlockLevel) {
        engine::log("改关卡还未解锁");
        return;
    }
    if (!g_MainScene) return;
    if (UIMainLayer* bar = g_MainScene->MainLayer) bar->onbackBtnClicked(nullptr, kEnded);
    // The shared run state gets the level before onGameStart is called with it.
    if (g_dm) g_dm->_runTime.curLevel = e.needLevel;
    if (UIMapLayer* map = g_MainScene->MapLayer) map->onGameStart(e.needLevel);
}

void UITaskLayer::onRewardBtnClicked(engine::Widget* sender, engine::TouchPhase eventType) {
    if (eventType != kEnded || !sender || !g_tm || !g_dm || !g_data) return;
    engine::log("------领取---------");
    const TaskManager::Row* row = g_tm->getcurTasklist(sender->tag());
    if (!row) return;
    const TaskEntry& e = *row->task;  // an entry of the table: it outlives the rebuilds below
    // Copied out, so that the steps below do not depend on `row` once the list is rebuilt.
    const int chain = row->tag;
    // The button shows the state of the last fill, which may be out of date, so it is computed
    // again before anything is paid. If it no longer fits, the refill corrects the button.
    if (g_tm->isFinishTask(e, chain) != TaskManager::kClaimable) {
        engine::log("[TaskLayer]: 任务不能领取", chain, e.id);
        initTasklistView();
        return;
    }
    for (size_t k = 0; k < e.reward.size(); ++k) {
        const TaskReward& r = e.reward[k];
        // The position counts even when a reward has no fly-up: with a jewel first and a tool
        // second, the tool's fly-up still starts at 0.3 s.
        if (payReward(r)) getReward(r.type, r.num, static_cast<int>(k) + 1, r.id);
    }
    PlayerRecord& d = *g_data;
    const auto i = static_cast<size_t>(chain);
    if (e.nexttask) {
        d.CurTask[i] = *e.nexttask;
    } else {
        // The flags grow only when needed: for chain 4 and a size of 2 they are resized to 5, the
        // new ones start false, and then flag 4 is set.
        if (d.TaskStuta.size() <= i) d.TaskStuta.resize(i + 1, false);
        d.TaskStuta[i] = true;
    }
    g_dm->saveData();
    // With a task left to claim, the recount has rebuilt the list and the menu's rows already.
    if (g_tm->CountNum() > 0 && g_MainScene && g_MainScene->TaskLayer == this) return;
    // Reached when no task is left to claim or this is not the menu's own task screen. The list
    // has to be rebuilt first, because initTasklistView reads from it.
    g_tm->initTaskdatalist();
    initTasklistView();
}

void UITaskLayer::getReward(const std::string& kind, int amount, int k,
                            const std::string& toolKey) {
    // Jewels are paid and have a row picture, but get no fly-up.
    if (kind != "gold" && kind != "power" && kind != "tool") return;
    std::string picture = rewardPicture(kind, toolKey);
    if (picture.empty() || !g_MainScene) return;
    // `k` counts from 1, so the first fly-up starts at once and the third after 0.3 * 2 = 0.6 s.
    RewardFlyUp(g_MainScene, kFlyUpZ, picture, amount, kFlyUpStep * (k - 1));
}

void UITaskLayer::Show(bool isShow, bool, bool) {
    setVisible(isShow);
    setTouchEnabled(isShow);
    popIn(Panel_2);
}

void UITaskLayer::onEnter() { Base::onEnter(); }

void UITaskLayer::onExit() {
    engine::log("[TaskLayer:onExit]: ============");
    Base::onExit();
}
