// The settings panel: opening and closing, and the music and sound-effect switches with their
// saves.
#include "tests/game/menu/MenuFixture.h"
#include "ui/UISettingLayer.h"

using namespace menu_test;
using Op = engine::RecordingAudio::Op;

namespace {

struct SettingsFixture : MenuFixture {
    UISettingLayer* open() {
        MainScene* s = enterMenu();
        return s->SettingLayer;
    }
};

}  // namespace

TEST_F(SettingsFixture, ButtonTogglesThePanelAndTheMaskClosesIt) {
    UISettingLayer* set = open();
    ASSERT_NE(set->Panel_setting, nullptr);
    EXPECT_FALSE(set->Panel_setting->isVisible());
    EXPECT_EQ(set->_mask, nullptr);

    h().tap(centre(set->settingBtn));
    EXPECT_TRUE(set->Panel_setting->isVisible());
    ASSERT_NE(set->_mask, nullptr);
    h().tap(centre(set->settingBtn));
    EXPECT_FALSE(set->Panel_setting->isVisible());
    EXPECT_EQ(set->_mask, nullptr);

    h().tap(centre(set->settingBtn));
    h().runFor(0.3);  // the entries have faded in
    EXPECT_EQ(set->Panel_about->displayedOpacity(), 255);
    // The mask swallows taps meant for the map below; the tap closes the panel.
    h().log().clear();
    h().tap({480, 330});
    EXPECT_FALSE(set->Panel_setting->isVisible());
    EXPECT_EQ(set->_mask, nullptr);
    EXPECT_EQ(countFightPops(), 0);

    h().tap(centre(set->settingBtn));
    h().tap(centre(set->Panel_about));
    EXPECT_TRUE(h().log().contains("关于..."));
    EXPECT_TRUE(set->Panel_setting->isVisible());  // a tap on the panel does not close it
}

TEST_F(SettingsFixture, SwitchesWriteTheRecordAndSave) {
    UISettingLayer* set = open();
    ASSERT_NE(set->CheckBox_music, nullptr);
    ASSERT_NE(set->CheckBox_effect, nullptr);
    EXPECT_TRUE(set->CheckBox_music->isSelected());
    EXPECT_TRUE(set->CheckBox_effect->isSelected());
    h().tap(centre(set->settingBtn));
    h().runFor(0.3);
    audio->clear();

    h().tap(centre(set->CheckBox_music));
    EXPECT_FALSE(g_data->isPlaySound);
    EXPECT_EQ(audio->count(Op::StopMusic), 1);
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(dm->savePending());
    g_sm->playBackgroundMusic("bgm_boss");  // a battle after it plays no music
    EXPECT_EQ(audio->count(Op::PlayMusic), 0);

    h().tap(centre(set->CheckBox_effect));
    EXPECT_FALSE(g_data->isPlayEffect);
    EXPECT_EQ(g_sm->playSound("sure"), 0);

    h().tap(centre(set->CheckBox_music));
    EXPECT_TRUE(g_data->isPlaySound);
    EXPECT_EQ(audio->currentMusic(), "res/sound/bgm_menu.ogg");
    h().tap(centre(set->CheckBox_effect));
    EXPECT_TRUE(g_data->isPlayEffect);

    h().runFor(1.1);  // the delayed save is written
    EXPECT_FALSE(dm->savePending());
}

TEST_F(SettingsFixture, SwitchesShowTheSavedSettings) {
    g_data->isPlaySound = false;
    g_data->isPlayEffect = false;
    UISettingLayer* set = open();
    EXPECT_FALSE(set->CheckBox_music->isSelected());
    EXPECT_FALSE(set->CheckBox_effect->isSelected());
}
