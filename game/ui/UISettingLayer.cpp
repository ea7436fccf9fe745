// The settings panel and its two switches.
#include "ui/UISettingLayer.h"

#include "DataManager.h"
#include "Global.h"
#include "SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"

// Builds the settings button and its panel from the layout, then ties the two switches to the
// flags in g_data. `_mask` doubles as the open or closed state: the button's handler opens the
// panel while it is null and closes it otherwise. onShowSettingLayer sets it and closeSettingLayer
// clears it, so both have to keep it in step with the panel's visibility. A changed switch writes
// its flag first and then asks g_dm to save.
UISettingLayer::UISettingLayer() {
    _mask = nullptr;
    _widget = nullptr;

    m_widget = addLayout("res/ui/SettingLayer.ExportJson", 2, "[UISettingLayer:ctor]");
    if (!m_widget) return;
    engine::Widget* root = m_widget.get();
    Panel_setting = engine::findWidget<engine::Panel>(root, "Panel_setting_0");
    settingBtn = engine::findWidget<engine::Button>(root, "Button_setting");
    Panel_music = engine::findWidget<engine::Panel>(root, "Panel_music");
    Panel_sound = engine::findWidget<engine::Panel>(root, "Panel_sound");
    Panel_about = engine::findWidget<engine::Panel>(root, "Panel_about");
    CheckBox_music = engine::findWidget<engine::CheckBox>(Panel_music, "CheckBox_music");
    CheckBox_effect = engine::findWidget<engine::CheckBox>(Panel_sound, "CheckBox_sound");
    if (Panel_setting) Panel_setting->setVisible(false);

    // The handlers are stored on widgets this layer holds, so a strong reference in them would
    // form a cycle; the weak one is resolved at each tap.
    engine::WeakPtr<UISettingLayer> self(this);
    if (settingBtn) {
        settingBtn->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            UISettingLayer* l = self.get();
            if (!l) return;
            if (!l->_mask)
                l->onShowSettingLayer();
            else
                l->closeSettingLayer();
        });
    }
    if (CheckBox_music) {
        // The stored value is shown before the handler is attached, so filling the box cannot run
        // it. Without g_data the box shows as off.
        CheckBox_music->setSelected(g_data && g_data->isPlaySound);
        CheckBox_music->setCheckHandler([](engine::CheckBox*, engine::CheckBox::Event event) {
            if (!g_data) return;
            bool on = event == engine::CheckBox::Event::Selected;
            g_data->isPlaySound = on;
            if (g_sm) {
                if (on)
                    g_sm->playBackgroundMusic("bgm_menu");
                else
                    g_sm->stopBackgroundMusic();
            }
            if (g_dm) g_dm->saveData();
        });
    }
    if (CheckBox_effect) {
        CheckBox_effect->setSelected(g_data && g_data->isPlayEffect);
        CheckBox_effect->setCheckHandler([](engine::CheckBox*, engine::CheckBox::Event event) {
            if (!g_data) return;
            g_data->isPlayEffect = event == engine::CheckBox::Event::Selected;
            if (g_dm) g_dm->saveData();
        });
    }
    if (Panel_about) {
        Panel_about->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (UISettingLayer* l = self.get()) l->onAboutClick();
        });
    }
}

// Hides the node, waits `after` seconds and fades it in over 0.1 s; cascading makes the children
// fade along. With delays of 0, 0.05 and 0.1 the fades overlap and the last one ends at 0.2 s.
void UISettingLayer::popAction(engine::Node* node, double after) {
    if (!node) return;
    node->setCascadeOpacity(true);
    node->setOpacity(0);
    node->runAction(engine::sequence({engine::delay(after), engine::fadeIn(0.1)}));
}

void UISettingLayer::onShowSettingLayer() {
    popAction(Panel_music, 0);
    popAction(Panel_sound, 0.05);
    popAction(Panel_about, 0.1);
    // A second call while the panel is open replays the fades but must not stack another mask.
    if (!_mask) {
        auto mask = screenMask(100);
        engine::WeakPtr<UISettingLayer> self(this);
        mask->setTouchHandler([self](engine::Widget*, engine::TouchPhase phase) {
            if (phase != engine::TouchPhase::Ended) return;
            if (UISettingLayer* l = self.get()) l->closeSettingLayer();
        });
        // Order 1 lies below the layout's 2, so the panel and the settings button stay above the
        // mask.
        addChild(mask, 1);
        _mask = mask.get();
    }
    if (Panel_setting) Panel_setting->setVisible(true);
}

void UISettingLayer::closeSettingLayer() {
    if (_mask) _mask->removeFromParent();
    // Clearing the pointer lets the next button press open the panel again, and makes a repeated
    // close harmless.
    _mask = nullptr;
    if (Panel_setting) Panel_setting->setVisible(false);
}

void UISettingLayer::onAboutClick() { engine::log("关于..."); }
