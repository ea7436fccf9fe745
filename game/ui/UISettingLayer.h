// The menu's settings button with its small panel: the music switch, the sound-effect switch
// and the about entry.
//
// Contract: construction loads "res/ui/SettingLayer.ExportJson" at z-order 2 with the panel
// closed; the switches show isPlaySound and isPlayEffect of g_data. The settings button opens
// the panel over a dim mask (entries fade in one after another) and closes it again; a tap on
// the mask closes it too. Ticking the music switch sets isPlaySound and starts "bgm_menu",
// unticking clears it and stops the music; the effect switch sets isPlayEffect. Each change is
// saved with the delayed save.
#pragma once

#include "engine/render/Frame.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PictureWidget.h"
#include "ui/Base.h"

class UISettingLayer : public Base {
public:
    UISettingLayer();
    static engine::RefPtr<UISettingLayer> create() { return engine::makeRef<UISettingLayer>(); }

    void onShowSettingLayer();
    void popAction(engine::Node* node, double after);
    void onAboutClick();
    // Closes the panel and drops the mask (the settings button's second press, a mask tap).
    void closeSettingLayer();

    engine::RefPtr<engine::Widget> m_widget;
    engine::Panel* Panel_setting = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Panel* Panel_music = nullptr;
    engine::Panel* Panel_sound = nullptr;
    engine::Panel* Panel_about = nullptr;
    engine::CheckBox* CheckBox_music = nullptr;
    engine::CheckBox* CheckBox_effect = nullptr;
};
