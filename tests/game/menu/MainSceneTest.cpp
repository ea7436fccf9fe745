// The menu scene: its global, its layers, what entering does, and the back key on Android
// with the exit dialog.
#include "tests/game/menu/MenuFixture.h"
#include "tests/game/offers/OfferProbe.h"
#include "ui/GiftPop.h"
#include "ui/GoldPop.h"
#include "ui/UIGiftLayer.h"
#include "ui/UIMainLayer.h"
#include "ui/UIMapLayer.h"
#include "ui/UISettingLayer.h"
#include "ui/UIShopLayer.h"
#include "ui/UITaskLayer.h"

using namespace menu_test;
using engine::RecordingAudio;

namespace {

constexpr const char* kOffer5 = "[ShowGiftPackage]: 弹出礼包\t5";

struct MainSceneFixture : MenuFixture {
    std::vector<GoldPop*> dialogs(MainScene* s) { return childrenOf<GoldPop>(s); }
};

}  // namespace

TEST_F(MainSceneFixture, PublishedFromConstructionUntilExit) {
    EXPECT_EQ(g_MainScene, nullptr);
    auto scene = MainScene::create();
    EXPECT_EQ(g_MainScene, scene.get());  // before it runs
    ASSERT_NE(scene->MainLayer, nullptr);
    // The map was shown while the scene was being built: it found the top bar through the
    // global and hid its back button.
    EXPECT_EQ(scene->MainLayer->CurLayer, scene->MapLayer);
    ASSERT_NE(scene->MainLayer->backBtn, nullptr);
    EXPECT_FALSE(scene->MainLayer->backBtn->isVisible());

    h().runScene(scene);
    EXPECT_EQ(g_MainScene, scene.get());
    h().runScene();
    EXPECT_EQ(g_MainScene, nullptr);

    // A menu made while another runs (the battle's home button does so from its scene) keeps
    // the global when the old one leaves.
    MainScene* first = enterMenu();
    auto second = MainScene::create();
    h().runScene(second);
    EXPECT_NE(first, second.get());
    EXPECT_EQ(g_MainScene, second.get());
}

TEST_F(MainSceneFixture, LayersInOrderAtOneZOrder) {
    // Every layout, sheet, frame, strip and animation the menu names is there: locked levels
    // and the glow with level 1, numbers, bosses and the star total with level 21.
    for (int unlock : {21, 1}) {
        g_data->unlockLevel = unlock;
        enterMenu();
        h().runFor(0.5);
        for (const std::string& line : h().log().lines()) {
            for (const char* bad : {"missing", "not found", "LayoutReader", "失败", "没有"})
                EXPECT_EQ(line.find(bad), std::string::npos) << line;
        }
    }
    MainScene* s = g_MainScene;
    std::vector<engine::Node*> expected = {s->MainLayer, s->MapLayer,  s->TaskLayer,   s->ShopLayer,
                                           s->RoleLayer, s->GiftLayer, s->SettingLayer};
    ASSERT_EQ(s->childCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(s->children()[i].get(), expected[i]) << i;
        EXPECT_EQ(expected[i]->localZOrder(), s->MainLayer->localZOrder()) << i;
    }
    EXPECT_TRUE(s->MapLayer->isVisible());
    EXPECT_FALSE(s->TaskLayer->isVisible());
    EXPECT_FALSE(s->ShopLayer->isVisible());
    EXPECT_FALSE(s->RoleLayer->isVisible());
    EXPECT_TRUE(s->GiftLayer->isVisible());
    EXPECT_TRUE(s->SettingLayer->isVisible());
}

TEST_F(MainSceneFixture, EnteringResetsTimeScaleAndPlaysMenuMusic) {
    h().runScene();
    h().director().setTimeScale(0.2f);  // a boss died in the battle before
    enterMenu();
    EXPECT_FLOAT_EQ(h().director().timeScale(), 1.0f);
    EXPECT_EQ(audio->currentMusic(), "res/sound/bgm_menu.ogg");
    EXPECT_EQ(audio->count(RecordingAudio::Op::PlayMusic), 1);
}

TEST_F(MainSceneFixture, MusicSwitchedOffKeepsTheMenuSilent) {
    g_data->isPlaySound = false;
    MainScene* s = enterMenu();
    EXPECT_EQ(audio->count(RecordingAudio::Op::PlayMusic), 0);
    ASSERT_NE(s->SettingLayer->CheckBox_music, nullptr);
    EXPECT_FALSE(s->SettingLayer->CheckBox_music->isSelected());
}

TEST_F(MainSceneFixture, PackFiveOfferedOnEnteringFromLevelThree) {
    const struct {
        int unlock;
        int offers;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {21, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlock);
        h().log().clear();
        g_data->unlockLevel = c.unlock;
        enterMenu();
        h().runFor(0.3);
        EXPECT_EQ(h().log().count(kOffer5), 0);
        h().runFor(0.2);
        EXPECT_EQ(h().log().count(kOffer5), c.offers);
    }
    // Leaving within 0.4 seconds cancels it.
    h().log().clear();
    enterMenu();
    h().runScene();
    h().runFor(1);
    EXPECT_EQ(h().log().count(kOffer5), 0);
}

TEST_F(MainSceneFixture, BackKeyOpensOneExitDialogAtATime) {
    engine::setPlatformName("android");
    bridge->answer(kActivity, "onBackKey", false);
    g_data->gameCount.enterGameTime = 1;
    MainScene* s = enterMenu();

    h().key(engine::keys::Back);
    ASSERT_EQ(dialogs(s).size(), 1u);
    EXPECT_TRUE(s->isPopExitLayer);
    EXPECT_EQ(dialogs(s)[0]->localZOrder(), 10);
    EXPECT_TRUE(hasText(dialogs(s)[0], "是否退出游戏?"));
    EXPECT_EQ(h().log().count(kOffer5), 0);  // first launch: no offer
    EXPECT_EQ(bridge->count("onBackKey"), 1);

    h().key(engine::keys::Back);
    EXPECT_EQ(dialogs(s).size(), 1u);  // no second one

    // A tap on the dim area closes it without an answer; the key opens it again.
    h().tap({20, 20});
    EXPECT_TRUE(dialogs(s).empty());
    EXPECT_FALSE(s->isPopExitLayer);
    h().key(engine::keys::Back);
    ASSERT_EQ(dialogs(s).size(), 1u);

    // "取消" closes it as well.
    h().tap(centre(dialogs(s)[0]->leftButton()));
    EXPECT_TRUE(dialogs(s).empty());
    EXPECT_FALSE(s->isPopExitLayer);

    // "确定" ends the application.
    h().key(engine::keys::Back);
    ASSERT_EQ(dialogs(s).size(), 1u);
    EXPECT_FALSE(h().director().endRequested());
    h().tap(centre(dialogs(s)[0]->rightButton()));
    EXPECT_TRUE(h().director().endRequested());
}

TEST_F(MainSceneFixture, FailedBridgeCallCountsAsNotTakenAndOffersFromSecondLaunch) {
    engine::setPlatformName("android");  // the bridge answers nothing: every call fails
    g_data->gameCount.enterGameTime = 2;
    MainScene* s = enterMenu();
    h().key(engine::keys::Back);
    EXPECT_EQ(dialogs(s).size(), 1u);
    EXPECT_EQ(h().log().count(kOffer5), 1);
}

TEST_F(MainSceneFixture, BackKeyTakenByTheActivity) {
    engine::setPlatformName("android");
    bridge->answer(kActivity, "onBackKey", true);
    g_data->gameCount.enterGameTime = 3;
    const struct {
        const char* what;
        bool answered, sdkShowing;
        int offers;
    } cases[] = {{"exit screen not showing", true, false, 1},
                 {"exit screen showing", true, true, 0},
                 {"isSDKExitShow fails", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answered)
            bridge->answer(kActivity, "isSDKExitShow", c.sdkShowing);
        else
            bridge->fail(kActivity, "isSDKExitShow");
        MainScene* s = enterMenu();
        h().log().clear();
        h().key(engine::keys::Back);
        EXPECT_TRUE(dialogs(s).empty());
        EXPECT_FALSE(s->isPopExitLayer);
        EXPECT_EQ(h().log().count(kOffer5), c.offers);
    }
    EXPECT_EQ(bridge->calls().back().signature, "()Z");
}

TEST_F(MainSceneFixture, BackKeyOffersNoSecondPackFiveWhileOneShows) {
    engine::setPlatformName("android");
    g_data->gameCount.enterGameTime = 2;
    auto packFiveOffers = [](MainScene* s) {
        int n = 0;
        for (GiftPop* pop : childrenOf<GiftPop>(s)) n += pop->id == 5 ? 1 : 0;
        return n;
    };
    // Taken by the activity, whose exit screen is not showing: each key would offer.
    bridge->answer(kActivity, "onBackKey", true);
    bridge->answer(kActivity, "isSDKExitShow", false);
    MainScene* s = enterMenu();
    h().key(engine::keys::Back);
    h().key(engine::keys::Back);
    EXPECT_EQ(packFiveOffers(s), 1);
    ASSERT_TRUE(offers_test::closeOffer(s));
    h().key(engine::keys::Back);
    EXPECT_EQ(packFiveOffers(s), 1);  // once declined, the key offers it again

    // The game's own exit dialog: cancelled and opened again over the offer still showing.
    bridge->answer(kActivity, "onBackKey", false);
    s = enterMenu();
    h().key(engine::keys::Back);
    ASSERT_EQ(dialogs(s).size(), 1u);
    dialogs(s)[0]->leftButton()->touchHandler()(nullptr, engine::TouchPhase::Ended);
    h().key(engine::keys::Back);
    EXPECT_EQ(dialogs(s).size(), 1u);
    EXPECT_EQ(packFiveOffers(s), 1);
}

TEST_F(MainSceneFixture, BackKeyIgnoredOffAndroidAndOtherKeysIgnored) {
    MainScene* s = enterMenu();
    h().key(engine::keys::Back);  // the desktop's Escape
    EXPECT_TRUE(dialogs(s).empty());
    EXPECT_TRUE(bridge->calls().empty());

    engine::setPlatformName("android");
    h().key(engine::keys::Return);
    EXPECT_TRUE(dialogs(s).empty());
    EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(MainSceneFixture, PlaceholderScenesGoToTheMenu) {
    h().runScene(engine::makeRef<GameOverScene>());
    EXPECT_TRUE(hasText(h().director().runningScene(), "游戏结束场景"));
    h().runFor(0.9);
    EXPECT_EQ(g_MainScene, nullptr);
    audio->clear();
    h().runFor(0.2);
    EXPECT_NE(g_MainScene, nullptr);
    EXPECT_EQ(h().director().runningScene(), g_MainScene);
    EXPECT_EQ(audio->count(RecordingAudio::Op::StopMusic), 1);

    h().runScene(engine::makeRef<LogoScene>());
    EXPECT_EQ(g_MainScene, nullptr);
    EXPECT_TRUE(hasText(h().director().runningScene(), "开场场景"));
    h().runFor(2.9);
    EXPECT_EQ(g_MainScene, nullptr);
    h().runFor(0.2);
    EXPECT_EQ(h().director().runningScene(), g_MainScene);
}

TEST_F(MainSceneFixture, AMenuThatNeverRanIsNotLeftPublished) {
    // The start-up's menu, replaced before its first frame, must not stay behind as g_MainScene
    // for whatever runs later (a pack granted in battle refreshes the menu through it).
    MainScene::create();
    EXPECT_EQ(g_MainScene, nullptr);
}
