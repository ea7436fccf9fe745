// The mail popup: the oldest pending mail's gold and power, and the claim that pays both.
//
// Contract:
// - Construction reads the first id of the record's emailRewardList and the award of that id
//   (EmailAward), and loads "res/ui/EmailPop.ExportJson" at z-order 2 above the mask. An empty
//   list or an id the table lacks logs one line: the popup shows nothing to claim (no claim
//   button) and the record is never touched.
// - The top bar adds it to g_MainScene at z-order 10 and calls showModal(true): a dim mask
//   whose tap closes it with the mail still pending, then the pop-in of "Panel_1". The close
//   button does the same.
// - The claim ("Panel_receive") takes the mail, pays its power and its gold and asks for one
//   save, all at once, and refreshes the top bar's badge; the popup hides and removes itself
//   0.3 s later. The power's fly-up starts at once, the gold's 0.3 s later, so leaving the
//   menu in between loses only a picture. A popup claims at most once.
#pragma once

#include <vector>

#include "data/EmailAward.h"
#include "engine/input/Touch.h"
#include "engine/ui/TextWidgets.h"
#include "ui/Base.h"

class EmailPop : public Base {
public:
    static constexpr int kGold = 1;
    static constexpr int kPower = 2;

    EmailPop();
    static engine::RefPtr<EmailPop> create() { return engine::makeRef<EmailPop>(); }

    void initData();
    void init();
    void showModal(bool isColor = false, bool disclick = false) override;
    // Takes and pays the mail; false (nothing changes) when there is nothing to claim.
    bool onReceive();
    // Grants one reward (kind kGold or kPower) now; its fly-up starts after `flyUpDelay`.
    void getReward(int kind, int amount, double flyUpDelay = 0);

    bool canClaim() const { return _award != nullptr && !_claimed; }

    std::vector<MailReward> reward;
    int gold = 0;
    int power = 0;

    engine::RefPtr<engine::Widget> m_widget;
    engine::Widget* Panel_1 = nullptr;
    engine::Widget* Panel_receive = nullptr;
    engine::Widget* Button_close = nullptr;
    engine::Text* Label_Goldnum = nullptr;
    engine::Text* Label_Jewelnum = nullptr;

private:
    const MailAward* _award = nullptr;
    bool _claimed = false;
};
