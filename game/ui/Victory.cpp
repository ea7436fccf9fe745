// The result popup: its layout, the stars and gold of the result, the record written at once,
// and its two ways on.
#include "ui/Victory.h"

#include <cmath>
#include <string>

#include "DataManager.h"
#include "Global.h"
#include "config/PlayerRecord.h"
#include "data/LevelDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Panel.h"
#include "layers/GameLayer.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "util/LevelQuestions.h"
#include "util/ShowGiftPackage.h"

namespace {

// Turns a finished battle into a shown and stored result, then leads to the menu or another level.
// The constructor copies the run's figures, and initTask counts the goal stars before initSuccess
// or initFailed sets the gold, which saveData then books. changeSuccess runs the same steps again
// for a loss turned into a win. On the way out, onContinue writes the target level into the
// run-time record, which askRating and onPlay read back. Widget pointers may be null, so the
// result is still counted and saved when the layout fails to load.
constexpr int CURRENCY_SOURCE_BATTLE = 2;  // the gold of a battle result
constexpr double kOfferDelay = 0.8;
constexpr int kWinOfferPack = 17;
constexpr int kMailAwardBase = 100000;
constexpr float kRowX = 120, kKillRowY = 149, kTimeRowY = 106;

std::string levelName(int level) { return "level" + std::to_string(level); }

// An unlit star keeps the picture it has: nothing here turns a star off again.
void lightStar(engine::Picture* star, bool lit) {
    if (star && lit) star->loadTexture("frame/star02.png");
}

}  // namespace

Victory::Victory(const engine::Json& param) {
    // A missing or non-boolean "success" leaves the default, so the result counts as a loss.
    if (param.is_object() && param.contains("success") && param["success"].is_boolean())
        success = param["success"].get<bool>();
    maxLevel = LevelDefine::count();
    if (g_dm) {
        level = g_dm->_runTime.curLevel;
        real_num = g_dm->_runTime.enemy;
        const double t = g_dm->_runTime.time;
        // Fractions are cut, so 61.9 s counts as 61 and meets a limit of 61. The finite test comes
        // first because casting NaN or infinity to int is undefined.
        real_time = std::isfinite(t) && t > 0 ? static_cast<int>(t) : 0;
    }
    if (const LevelGoal* goal = TaskDefine::goal(level)) task_tbl = *goal;

    m_widget = addLayout("res/ui/Victory.ExportJson", 2, "[Victory]");
    if (m_widget) {
        centreOnWideScreen(m_widget.get());
        engine::Widget* root = m_widget.get();
        Panel_1 = engine::findWidget(root, "Panel_1");
        Image_title = engine::findWidget<engine::Picture>(root, "Image_title");
        Label_gold = engine::findWidget<engine::Text>(root, "Label_gold");
        Panel_home = engine::findWidget(root, "Panel_home");
        Panel_continue = engine::findWidget(root, "Panel_continue");
        Image_25 = engine::findWidget<engine::Picture>(root, "Image_25");
        Panel_frame = engine::findWidget(root, "Panel_frame");
        Panel_task1 = engine::findWidget(root, "Panel_task1");
        Panel_task2 = engine::findWidget(root, "Panel_task2");
        Image_star1 = engine::findWidget<engine::Picture>(root, "Image_star1");
        Image_star2 = engine::findWidget<engine::Picture>(root, "Image_star2");
        Image_star3 = engine::findWidget<engine::Picture>(root, "Image_star3");
        Image_halo = engine::findWidget(root, "Image_halo");
        bindButtons();
    } else {
        engine::log("[Victory]: 布局加载失败");
    }

    // The order matters: initTask raises starNum, the success or failure step derives rewardGold
    // from the result, and saveData books that gold.
    initTask();
    if (success) {
        engine::analytics().levelFinish(levelName(level));
        initSuccess();
    } else {
        engine::analytics().levelFail(levelName(level));
        initFailed();
    }
    saveData();
}

void Victory::bindButtons() {
    bindTap(this, Panel_home, &Victory::onHome);
    bindTap(this, Panel_continue, &Victory::onContinue);
}

void Victory::showModal(bool isColor, bool disclick) {
    Base::showModal(isColor, disclick);
    popIn(Panel_1, 1.1f, 0.2, 0.2);
}

void Victory::onEnter() {
    if (success) return;
    runAction(engine::sequence(
        {engine::delay(kOfferDelay), engine::call([] { ShowGiftPackage(kWinOfferPack); })}));
}

// ---- The result ---------------------------------------------------------------------------

engine::Widget* Victory::addTaskRow(bool met, float y, const std::string& text,
                                    engine::Text*& label) {
    // Cleared first, so an early return cannot leave the caller's label pointing into a row that
    // initTask has just removed.
    label = nullptr;
    engine::Widget* model = met ? Panel_task1 : Panel_task2;
    if (!model || !Panel_frame) return nullptr;
    engine::RefPtr<engine::Widget> row = model->clone();
    // The templates are hidden by initTask before they are cloned, so the copy has to be shown
    // explicitly.
    row->setVisible(true);
    row->setPosition(kRowX, y);
    label = engine::findWidget<engine::Text>(row.get(), "Label_task");
    if (label) label->setString(text);
    // From here the frame keeps the row alive. The local reference ends on return, and the caller
    // gets a plain pointer that is valid only while the row stays a child.
    Panel_frame->addChild(row);
    return row.get();
}

void Victory::initTask() {
    if (Panel_task1) Panel_task1->setVisible(false);
    if (Panel_task2) Panel_task2->setVisible(false);
    // The loop goes over the addresses of the two fields, so the old rows leave the frame and the
    // fields themselves become null before new rows are built.
    for (engine::Widget** row : {&Panel_num, &Panel_time}) {
        if (*row) (*row)->removeFromParent();
        *row = nullptr;
    }

    // This goal can be met in a lost battle too, while the time goal below also needs the win.
    const bool killMet = real_num >= task_tbl.task_num;
    if (killMet) ++starNum;
    Panel_num = addTaskRow(
        killMet, kKillRowY,
        "消灭" + std::to_string(real_num) + "/" + std::to_string(task_tbl.task_num) + "台敌机",
        Label_num);

    const bool timeMet = success && real_time <= task_tbl.task_time;
    if (timeMet) ++starNum;
    Panel_time = addTaskRow(
        timeMet, kTimeRowY,
        std::to_string(real_time) + "/" + std::to_string(task_tbl.task_time) + "秒内通关",
        Label_time);
}

void Victory::initSuccess() {
    if (Image_title) Image_title->loadTexture("frame/victoryTitle.png");
    if (Image_25) Image_25->loadTexture("frame/nextLevel.png");
    // Added to the goals initTask has counted, this gives 1 to 3 stars: a win with only the kill
    // goal met has 2, which lights the first two pictures.
    ++starNum;  // the win itself
    lightStar(Image_star1, true);
    lightStar(Image_star2, starNum > 1);
    lightStar(Image_star3, starNum > 2);
    if (Image_halo) Image_halo->setVisible(true);
    if (g_data) {
        // A reference into the record, so the assignment below changes the stored value directly,
        // and a weaker replay leaves it alone.
        int& best = g_data->MapStarLevel[std::to_string(level)];
        if (best < starNum) best = starNum;
    }
    // For example, a reward of 200 with 40 kills and 3 stars pays 200 + 40 + 300 = 540.
    rewardGold = task_tbl.reward + real_num + 100 * starNum;
    if (Label_gold) {
        Label_gold->setString(std::to_string(rewardGold));
        if (auto* row = dynamic_cast<engine::Panel*>(Label_gold->parent())) row->requestDoLayout();
    }
}

void Victory::initFailed() {
    if (Image_title) Image_title->loadTexture("frame/failedTitle.png");
    if (Image_25) Image_25->loadTexture("frame/restart.png");
    if (Image_halo) Image_halo->setVisible(false);
    // One gold per kill and nothing for stars: 37 kills pay 37, even when the kill goal was met.
    rewardGold = real_num;
    if (Label_gold) {
        Label_gold->setString(std::to_string(rewardGold));
        if (auto* row = dynamic_cast<engine::Panel*>(Label_gold->parent())) row->requestDoLayout();
    }
}

void Victory::saveData() {
    if (!g_dm || !g_data) return;
    PlayerRecord& data = *g_data;
    if (success) {
        // Only a win on the highest unlocked level moves the limit: with 8 unlocked, winning 5
        // changes nothing and winning 8 gives 9. The second test keeps the limit from passing the
        // last level.
        if (data.unlockLevel == level && data.unlockLevel < maxLevel) ++data.unlockLevel;
        if (data.emailNum < kMaxMails) {
            ++data.emailNum;
            data.emailRewardList.push_back(kMailAwardBase + engine::Random::shared().nextInt(1, 5));
        }
    }
    g_dm->addGold(rewardGold);
    engine::analytics().currencyGranted(static_cast<double>(rewardGold), CURRENCY_SOURCE_BATTLE);
    // Comes last, so that the stars, unlock and mail edited directly in the record are included in
    // the save.
    g_dm->saveData();
}

// Kills are set to exactly the goal and time to 0, so the new gold uses the goal's number and not
// the real kills. starNum must restart at 0, because initTask and initSuccess only add to it.
void Victory::changeSuccess() {
    success = true;
    real_num = task_tbl.task_num;
    real_time = 0;
    starNum = 0;
    initTask();
    initSuccess();
    saveData();
}

// ---- The two buttons ----------------------------------------------------------------------

void Victory::onHome() {
    if (g_gameLayer) g_gameLayer->Resume();
    engine::Director::get().replaceScene(MainScene::create());
}

void Victory::onContinue() {
    if (!g_dm || !g_data) return;
    const int target = success ? level + 1 : level;
    // Set before the checks because askRating and onPlay take the level from here. It stays at the
    // target even when the player is sent home.
    g_dm->_runTime.curLevel = target;
    // Winning the last level ends here as well, since the target is then one above the highest
    // level that a win can unlock.
    if (target > g_data->unlockLevel) {
        engine::log("[Victory:onContinue]: 未解锁该关卡");
        onHome();
        return;
    }
    if (target == maxLevel) {
        engine::log("[Victory:onContinue]: 最后一关");
        onHome();
        return;
    }
    if (g_data->power < kLevelCost) {
        askBuyPower(engine::Director::get().runningScene(),
                    [self = engine::WeakPtr<Victory>(this)] {
                        if (Victory* v = self.get()) v->onHome();
                    });
        return;
    }
    // True means the question is up and its callbacks decide what follows, so the level must not
    // start yet.
    if (askRating()) return;
    onPlay();
}

// Needs g_dm, which onContinue has checked.
bool Victory::askRating() {
    evaluate = g_dm->getCurEvaluate();
    const LevelInfo* row = LevelDefine::find(g_dm->_runTime.curLevel);
    // A level without a row advises 0, so a rating of 0 or more starts it unasked. An equal rating
    // does not ask either.
    adviceEvaluate = row ? row->evaluate : 0;
    if (adviceEvaluate <= evaluate) return false;
    Show(false);
    engine::WeakPtr<Victory> self(this);
    // Dismissed without an answer, the question would leave the battle with no way on: the
    // result popup comes back. After an answer the scene is being replaced and this is moot.
    askStrengthen(
        engine::Director::get().runningScene(),
        [self] {
            if (Victory* v = self.get()) v->onPlay();
        },
        [self] {
            if (Victory* v = self.get()) v->onHome();
        },
        [self] {
            if (Victory* v = self.get()) v->Show(true);
        });
    return true;
}

void Victory::onPlay() {
    if (!g_dm || !g_data) return;
    // Power is spent only here, once the level really starts, so going home from a question costs
    // nothing.
    if (!g_data->UnPower) g_dm->addPower(-kLevelCost);  // a delayed save
    engine::log("[Victory]: 开始关卡", g_dm->_runTime.curLevel);
    engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
}
