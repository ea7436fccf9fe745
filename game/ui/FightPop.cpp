// The level-start popup: its layout, its offer, the two start checks and the level start.
#include "ui/FightPop.h"

#include <string>

#include "DataManager.h"
#include "Global.h"
#include "data/LevelDefine.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "util/LevelQuestions.h"
#include "util/ShowGiftPackage.h"

namespace {

constexpr double kOfferDelay = 0.4;

}  // namespace

FightPop::FightPop(const engine::Json& param) {
    // The type is checked before the read, so a text "3" or a fraction 3.5 leaves level at 0 as if
    // it were absent.
    if (param.is_object() && param.contains("level") && param["level"].is_number_integer())
        level = param["level"].get<int>();
    evaluate = g_dm ? g_dm->getCurEvaluate() : 0;
    // Rows are looked up by the level as text, 12 as "12". Without a row the advised rating stays
    // 0 and does not hold back a player whose rating is 0 or more.
    if (const LevelInfo* row = LevelDefine::find(std::to_string(level)))
        adviceEvaluate = row->evaluate;

    m_widget = addLayout("res/ui/FightPop.ExportJson", 2, "[FightPop]");
    // The level and both ratings are already set at this point; only the widgets and their
    // handlers are left out.
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    Panel_2 = engine::findWidget(root, "Panel_2");
    startBtn = engine::findWidget(root, "Panel_start");
    closeBtn = engine::findWidget(root, "Button_close");
    AtlasLabel_level = engine::findWidget<engine::DigitText>(root, "AtlasLabel_level");
    Label_fightNum = engine::findWidget<engine::Text>(root, "Label_fightNum");
    Label_AdviceNum = engine::findWidget<engine::Text>(root, "Label_AdviceNum");
    if (AtlasLabel_level) AtlasLabel_level->setString(std::to_string(level));
    if (Label_fightNum) Label_fightNum->setString(std::to_string(evaluate));
    if (Label_AdviceNum) Label_AdviceNum->setString(std::to_string(adviceEvaluate));

    // The buttons belong to this popup's own tree, so their handlers hold it weakly to avoid a
    // reference cycle.
    engine::WeakPtr<FightPop> self(this);
    if (startBtn) {
        startBtn->setTouchEnabled(true);
        startBtn->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (FightPop* p = self.get()) p->onGameStart();
        });
    }
    if (closeBtn) {
        closeBtn->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (FightPop* p = self.get()) p->Close();
        });
    }
}

void FightPop::showModal(bool isColor, bool disclick) {
    Base::showModal(isColor, disclick);
    popIn(Panel_2);
}

// Replaces Base::onEnter(), which only logs, and so does not call it.
void FightPop::onEnter() {
    if (!g_data) return;
    int pack = 0;
    // Low power is tested first and wins: power 5 at unlocked level 4 offers pack 14, power 10 at
    // level 4 offers pack 1, power 10 at level 2 offers nothing. This limit is apart from
    // kLevelCost, so with power 5 the offer comes although a start is still affordable.
    if (g_data->power < 10) {
        pack = 14;
    } else if (g_data->unlockLevel >= 3) {
        pack = 1;
    }
    if (pack == 0) return;
    // pack is captured by value because this function has long returned when the call runs.
    runAction(engine::sequence(
        {engine::delay(kOfferDelay), engine::call([pack] { ShowGiftPackage(pack); })}));
}

void FightPop::onGameStart() {
    if (!g_data) return;
    engine::WeakPtr<FightPop> self(this);
    // Power comes before rating, so a player short of both sees only the power question.
    if (g_data->power < kLevelCost) {
        // The popup stays shown while this question is up, unlike in the rating case below; the
        // callback closes it.
        askBuyPower(g_MainScene, [self] {
            if (FightPop* p = self.get()) p->Close();
        });
        return;
    }
    // Strictly greater: a rating equal to the advised one starts without a question.
    if (adviceEvaluate > evaluate) {
        // Only hidden, since the callbacks below still act on this popup: one starts the level
        // from it, one closes it and one shows it again.
        Show(false);
        // Dismissed without an answer, the question would leave this popup hidden on the menu
        // for good: it comes back instead. After "确定" it has already left.
        askStrengthen(
            g_MainScene,
            [self] {
                if (FightPop* p = self.get()) p->onPlay();
            },
            [self] {
                if (FightPop* p = self.get()) p->Close();
            },
            [self] {
                // Being alive is not enough: Close() keeps the popup alive until the event has
                // been handled, so having a parent is what tells that it is still on the menu.
                if (FightPop* p = self.get(); p && p->parent()) p->Show(true);
            });
        return;
    }
    onPlay();
}

// Does not check power itself; both ways here, the direct one and the answer to the rating
// question, come after the check in onGameStart().
void FightPop::onPlay() {
    if (!g_data || !g_dm) return;
    if (!g_data->UnPower) g_dm->addPower(-kLevelCost);  // refreshes the top bar, delayed save
    // Set before the scene change, so the chosen level is in place when LoadingScene is
    // constructed.
    g_dm->_runTime.curLevel = level;
    engine::log("[FightPop]: 开始关卡", level);
    engine::Director::get().replaceScene(engine::makeRef<LoadingScene>());
}
