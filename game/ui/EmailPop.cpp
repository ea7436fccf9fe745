// The mail popup: the oldest mail's award, the claim and the fly-ups of what it pays.
#include "ui/EmailPop.h"

#include <sstream>

#include "DataManager.h"
#include "Global.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "scenes/MainScene.h"
#include "ui/UIMainLayer.h"
#include "util/RewardFlyUp.h"

namespace {

// Above the popup itself, which sits at 10 on the same scene.
constexpr int kFlyUpZ = 50;
// Used both for the gold's fly-up and for the popup's removal, so the two fall together.
constexpr double kGoldDelay = 0.3;
constexpr int kCurrencySourceMail = 5;

// Joins the ids for the log: 3 and 7 give "3,7", an empty list gives an empty string.
std::string listText(const std::vector<int>& ids) {
    std::ostringstream out;
    for (size_t i = 0; i < ids.size(); ++i) out << (i ? "," : "") << ids[i];
    return out.str();
}

}  // namespace

EmailPop::EmailPop() {
    // Must run before init(), which reads the claim state and both amounts to set up the button
    // and labels.
    initData();
    init();
}

void EmailPop::initData() {
    if (!g_data) return;
    engine::log("[EmailPop]: 邮件列表", listText(g_data->emailRewardList));
    if (g_data->emailRewardList.empty()) {
        engine::log("[EmailPop]: 没有邮件可领取");
        return;
    }
    // The same front entry that onReceive() later erases, so the list must keep its head while the
    // popup is open.
    int id = g_data->emailRewardList.front();
    // A null result leaves canClaim() false, which is the one test that both the button's
    // visibility and the claim rely on.
    _award = findMailAward(id);
    if (!_award) {
        engine::log("[EmailPop]: 未知的邮件奖励", id);
        return;
    }
    reward = _award->reward;
    // A kind the award does not contain keeps its amount at 0, and its label then reads "x0".
    for (const MailReward& r : reward) {
        if (r.GoodType == kGold) gold = r.num;
        if (r.GoodType == kPower) power = r.num;
    }
}

void EmailPop::init() {
    m_widget = addLayout("res/ui/EmailPop.ExportJson", 2, "[EmailPop]");
    // Without a layout there is no claim button and no close button; a tap on the mask is then the
    // way out.
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    Panel_1 = engine::findWidget(root, "Panel_1");
    Panel_receive = engine::findWidget(root, "Panel_receive");
    Button_close = engine::findWidget(root, "Button_close");
    Label_Goldnum = engine::findWidget<engine::Text>(root, "Label_Goldnum");
    Label_Jewelnum = engine::findWidget<engine::Text>(root, "Label_Jewelnum");

    engine::WeakPtr<EmailPop> self(this);
    if (Panel_receive) {
        Panel_receive->setTouchEnabled(true);
        // Decided once, at construction; after a claim the whole popup is hidden, so the button
        // needs no update.
        Panel_receive->setVisible(canClaim());
        Panel_receive->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            EmailPop* p = self.get();
            // Hidden, not closed: the delayed Close() that onReceive() started runs as an action
            // of this popup and needs it to stay in the scene.
            if (p && p->onReceive()) p->Show(false);
        });
    }
    if (Button_close) {
        Button_close->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (EmailPop* p = self.get()) p->Close();
        });
    }
    if (Label_Goldnum) Label_Goldnum->setString("x" + std::to_string(gold));
    if (Label_Jewelnum) Label_Jewelnum->setString("x" + std::to_string(power));
}

void EmailPop::showModal(bool isColor, bool disclick) {
    Base::showModal(isColor, disclick);
    // Panel_1 is null when the layout failed to load, which popIn() accepts.
    popIn(Panel_1);
}

bool EmailPop::onReceive() {
    engine::log("[EmailPop:onReceive]: 领取邮件");
    // Every refusal happens here, before the first change, so a false return leaves the record as
    // it was.
    if (!canClaim() || !g_data || !g_dm) {
        engine::log("[EmailPop:onReceive]: 没有可领取的奖励");
        return false;
    }
    // Set before anything is paid, so a second call during the 0.3 s before removal is refused.
    _claimed = true;
    PlayerRecord& d = *g_data;
    // Clamped, so a count of 0 stays 0 instead of becoming -1.
    d.emailNum = d.emailNum > 0 ? d.emailNum - 1 : 0;
    d.emailRewardList.erase(d.emailRewardList.begin());
    // Comes after the count and the list have changed, so that the badge is refreshed from the new
    // state.
    if (g_MainScene && g_MainScene->MainLayer) g_MainScene->MainLayer->setLetter();
    // Both amounts go into the record with the mail's removal, before the one save below.
    getReward(kPower, power);
    getReward(kGold, gold, kGoldDelay);
    g_dm->saveData();
    engine::WeakPtr<EmailPop> self(this);
    // The popup owns this action, hence the weak reference; if it was closed in the meantime,
    // nothing is left to do.
    runAction(engine::sequence({engine::delay(kGoldDelay), engine::call([self] {
                                    if (EmailPop* p = self.get()) p->Close();
                                })}));
    return true;
}

// Credits the amount but does not save; the caller does that once for all its rewards.
void EmailPop::getReward(int kind, int amount, double flyUpDelay) {
    if (!g_dm) return;
    const char* picture = nullptr;
    if (kind == kGold) {
        picture = "map/Gold.png";
        g_dm->addGold(amount);
        // Only gold is reported to analytics; power is not.
        engine::analytics().currencyGranted(amount, kCurrencySourceMail);
    } else if (kind == kPower) {
        picture = "map/power.png";
        g_dm->addPower(amount);
    } else {
        // An unknown kind leaves before the fly-up, so no picture appears for something that was
        // not paid.
        return;
    }
    // flyUpDelay holds back the picture alone; the amount has been credited by now. It goes on
    // g_MainScene, so it outlives the popup.
    RewardFlyUp(g_MainScene, kFlyUpZ, picture, amount, flyUpDelay);
}
