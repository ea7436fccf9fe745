// The mail popup: the oldest mail's amounts, the claim that pays gold and power once in one
// save (also when the menu is left at once), closing without a claim, the badge, and records
// whose mail list names nothing to claim.
#include "tests/game/menu/TaskFixture.h"
#include "ui/EmailPop.h"

using namespace menu_test;

namespace {

struct MailFixture : TaskFixture {
    EmailPop* openMail() {
        MainScene* s =
            g_MainScene && h().director().runningScene() == g_MainScene ? g_MainScene : enterMenu();
        h().tap(centre(s->MainLayer->letterBtn));
        h().runFor(0.3);  // popped in
        auto pops = childrenOf<EmailPop>(s);
        return pops.size() == 1 ? pops[0] : nullptr;
    }
    void queueMails(std::vector<int> ids) {
        g_data->emailRewardList = ids;
        g_data->emailNum = static_cast<int>(ids.size());
    }
};

}  // namespace

TEST_F(MailFixture, ClaimPaysGoldAndPowerOnceInOneSave) {
    queueMails({100005, 100002, 100003});
    const std::int64_t gold = g_data->gold;
    const int power = g_data->power;
    EmailPop* pop = openMail();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->localZOrder(), 10);
    EXPECT_EQ(pop->Label_Goldnum->string(), "x100");
    EXPECT_EQ(pop->Label_Jewelnum->string(), "x3");
    UIMainLayer* bar = g_MainScene->MainLayer;
    EXPECT_EQ(bar->AtlasLabel_letter->string(), "3");

    h().log().clear();
    analytics->clear();
    h().tap(centre(pop->Panel_receive));
    // Everything is in the record at once: the mail gone, both amounts paid.
    EXPECT_EQ(g_data->gold, gold + 100);
    EXPECT_EQ(g_data->power, power + 3);  // above the cap of 60
    EXPECT_EQ(g_data->emailNum, 2);
    EXPECT_EQ(g_data->emailRewardList, (std::vector<int>{100002, 100003}));
    EXPECT_EQ(bar->AtlasLabel_letter->string(), "2");
    EXPECT_EQ(bar->Label_gold->string(), std::to_string(gold + 100));
    ASSERT_EQ(analytics->records().size(), 1u);
    EXPECT_EQ(analytics->records()[0].kind, engine::Analytics::Kind::CurrencyGranted);
    EXPECT_EQ(analytics->records()[0].amount, 100);
    EXPECT_EQ(analytics->records()[0].source, 5);
    EXPECT_FALSE(pop->isVisible());

    // The power's fly-up rises now, the gold's 0.3 s later, and the popup goes then.
    auto ups = flyUps(50);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(shows(ups[0], "map/power.png"));
    EXPECT_TRUE(shows(ups[1], "map/Gold.png"));
    EXPECT_TRUE(hasText(ups[0], "x3"));
    EXPECT_TRUE(hasText(ups[1], "x100"));
    h().runFor(0.25);
    EXPECT_FLOAT_EQ(ups[0]->scaleX(), 1);
    EXPECT_LT(ups[1]->scaleX(), 0.5f);
    h().runFor(0.1);
    EXPECT_TRUE(childrenOf<EmailPop>(g_MainScene).empty());
    h().runFor(1.0);
    EXPECT_EQ(h().log().count(kWrite), 1);
    PlayerRecord saved = onDisk();
    EXPECT_EQ(saved.gold, gold + 100);
    EXPECT_EQ(saved.power, power + 3);
    EXPECT_EQ(saved.emailRewardList, (std::vector<int>{100002, 100003}));
    EXPECT_EQ(g_data->gold, gold + 100);  // paid once

    // The next press shows the next mail.
    pop = openMail();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->Label_Goldnum->string(), "x150");
    EXPECT_EQ(pop->Label_Jewelnum->string(), "x1");
}

TEST_F(MailFixture, LeavingTheMenuRightAfterTheClaimKeepsTheGold) {
    queueMails({100004});
    const std::int64_t gold = g_data->gold;
    EmailPop* pop = openMail();
    ASSERT_NE(pop, nullptr);
    h().tap(centre(pop->Panel_receive));
    h().runScene();  // the menu is gone within the 0.3 s
    h().runFor(1.1);
    EXPECT_EQ(g_data->gold, gold + 200);
    EXPECT_EQ(onDisk().gold, gold + 200);
    EXPECT_EQ(onDisk().emailNum, 0);
    EXPECT_TRUE(onDisk().emailRewardList.empty());
}

TEST_F(MailFixture, ClosingLeavesTheMailPendingAndTheLastClaimHidesTheBadge) {
    queueMails({100001});
    const PlayerRecord before = *g_data;
    // The close button, and a tap on the dim mask outside the panel.
    EmailPop* pop = openMail();
    ASSERT_NE(pop, nullptr);
    h().tap(centre(pop->Button_close));
    EXPECT_TRUE(childrenOf<EmailPop>(g_MainScene).empty());
    pop = openMail();
    ASSERT_NE(pop, nullptr);
    h().tap({20, 20});
    EXPECT_TRUE(childrenOf<EmailPop>(g_MainScene).empty());
    EXPECT_EQ(*g_data, before);

    UIMainLayer* bar = g_MainScene->MainLayer;
    EXPECT_TRUE(bar->Image_tishi->isVisible());
    pop = openMail();
    ASSERT_NE(pop, nullptr);
    h().tap(centre(pop->Panel_receive));
    EXPECT_FALSE(bar->Image_tishi->isVisible());
    EXPECT_FALSE(bar->letterBtn->isTouchEnabled());
}

TEST_F(MailFixture, AMailListWithNothingToClaim) {
    const struct {
        const char* what;
        int emailNum;
        std::vector<int> list;
        const char* line;
    } cases[] = {
        {"a count without mails", 1, {}, "[EmailPop]: 没有邮件可领取"},
        {"an award the table lacks", 1, {123}, "[EmailPop]: 未知的邮件奖励\t123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_data->emailNum = c.emailNum;
        g_data->emailRewardList = c.list;
        const PlayerRecord before = *g_data;
        h().log().clear();
        auto pop = EmailPop::create();
        EXPECT_TRUE(h().log().contains(c.line));
        EXPECT_FALSE(pop->canClaim());
        EXPECT_FALSE(pop->Panel_receive->isVisible());
        EXPECT_EQ(pop->Label_Goldnum->string(), "x0");
        EXPECT_EQ(pop->Label_Jewelnum->string(), "x0");
        EXPECT_FALSE(pop->onReceive());
        EXPECT_EQ(*g_data, before);
    }
}
